#pragma once
// The user's own working folder for an edition, as the desktop entry uses it:
// $XDG_DATA_HOME/glossomat/<edition> (XDG_DATA_HOME defaulting to ~/.local/share), made on
// the first start with the sample lessons (and keyboard map) in it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace glossomat {

// The folder; nullopt when neither an absolute XDG_DATA_HOME nor an absolute HOME is
// given (a relative XDG_DATA_HOME is ignored, as the base-directory rules ask).
std::optional<std::filesystem::path> userFolderPath(std::string_view edition, const char* xdgDataHome,
                                                    const char* home);

// Makes the folder when it does not exist yet, with copies of the sample files: every file
// of samples/lessons/<edition>/ and samples/<keyboardMap> when that is not empty. The folder
// appears complete or not at all (filled beside it, then renamed); an existing folder is
// left exactly as it is. Returns an empty string, or what went wrong.
std::string prepareUserFolder(const std::filesystem::path& folder, const std::filesystem::path& samples,
                              std::string_view edition, const std::string& keyboardMap);

}  // namespace glossomat
