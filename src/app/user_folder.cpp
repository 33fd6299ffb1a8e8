#include "app/user_folder.h"

#include <unistd.h>

#include <system_error>
#include <vector>

namespace glossomat {

namespace fs = std::filesystem;

std::optional<fs::path> userFolderPath(std::string_view edition, const char* xdgDataHome, const char* home) {
  fs::path base;
  if (xdgDataHome && fs::path(xdgDataHome).is_absolute())
    base = xdgDataHome;
  else if (home && fs::path(home).is_absolute())
    base = fs::path(home) / ".local" / "share";
  else
    return std::nullopt;
  return base / "glossomat" / edition;
}

std::string prepareUserFolder(const fs::path& folder, const fs::path& samples, std::string_view edition,
                              const std::string& keyboardMap) {
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return {};
  if (fs::exists(folder, ec)) return folder.string() + " is not a folder";
  fs::create_directories(folder.parent_path(), ec);
  if (ec) return folder.parent_path().string() + ": " + ec.message();

  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(samples / "lessons" / edition, ec))
    if (entry.is_regular_file()) files.push_back(entry.path());
  if (!keyboardMap.empty() && fs::is_regular_file(samples / keyboardMap))
    files.push_back(samples / keyboardMap);

  // Filled under a name of its own first, so that an interrupted first start leaves no
  // half-filled folder that later starts would take as the user's.
  fs::path staging = folder;
  staging += ".new-" + std::to_string(::getpid());
  fs::remove_all(staging, ec);
  fs::create_directory(staging, ec);
  if (ec) return staging.string() + ": " + ec.message();
  for (const fs::path& file : files) {
    fs::copy_file(file, staging / file.filename(), ec);
    // The copies are the user's to change, whatever the installed files' modes are.
    if (!ec)
      fs::permissions(staging / file.filename(), fs::perms::owner_read | fs::perms::owner_write,
                      fs::perm_options::add, ec);
    if (ec) {
      std::string error = (staging / file.filename()).string() + ": " + ec.message();
      fs::remove_all(staging, ec);
      return error;
    }
  }
  fs::rename(staging, folder, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove_all(staging, ignored);
    // Another start made the folder meanwhile: that one is the user's now.
    if (fs::is_directory(folder, ignored)) return {};
    return folder.string() + ": " + ec.message();
  }
  return {};
}

}  // namespace glossomat
