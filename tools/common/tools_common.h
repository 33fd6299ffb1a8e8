#pragma once
// What the command-line tools share: errors with a place, whole-file reading, atomic
// writing, UTF-8 decoding and name helpers.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/cp437.h"

namespace glossomat::tools {

// An error a tool reports to its user and exits on. The message names the file, line,
// column or item where that helps.
class ToolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A command line the tool cannot take (unknown option, missing value): the message and the
// usage text go to stderr, exit code 2.
class UsageError : public ToolError {
 public:
  using ToolError::ToolError;
};

// No input of the tools comes near this size (a lesson of 1000 pairs of long lines does not).
constexpr std::size_t MaxInputBytes = 16 * 1024 * 1024;

// The whole file as bytes. ToolError when it cannot be read, is no regular file (a folder,
// a device, a pipe) or holds more than maxBytes.
std::string readFile(const std::filesystem::path& path, std::size_t maxBytes = MaxInputBytes);

// Replaces the file as the program replaces its files: the bytes go to a new file beside
// it (a unique hidden name, created exclusively, never through a link), which is renamed
// over the file only when complete, so a failure never leaves a partial or damaged output.
// A symbolic link stays and its target is replaced; a write-protected file is refused.
void writeFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// The extension in capitals, dot included ("" when none).
std::string upperExtension(const std::filesystem::path& path);

// Letters a-z turned into A-Z; every other byte unchanged.
std::string upperAscii(std::string_view text);

// One decoded character of UTF-8 text.
struct Utf8Char {
  char32_t codePoint;
  std::size_t bytes;  // length of its encoding
};

// Decodes the character at text[pos]; ToolError for a malformed sequence.
Utf8Char decodeUtf8(std::string_view text, std::size_t pos);

// The code points of UTF-8 text; ToolError naming the character position when malformed.
std::u32string decodeUtf8All(std::string_view text);

// "'x' (U+0078)" for messages.
std::string describeChar(char32_t codePoint);

// Splits text into lines at LF, dropping one CR before each LF; a last line without a line
// end counts, an empty text has no lines.
std::vector<std::string> splitLines(std::string_view text);

// "FILE:LINE:COLUMN: " for messages.
std::string where(const std::string& file, int line, int column = 0);

// Command-line arguments: options with a value ("-o OUT", "--sheet OUT.png"), flags
// ("--check") and the remaining inputs. UsageError for an unknown option or a missing value.
struct Arguments {
  std::vector<std::string> inputs;
  std::vector<std::pair<std::string, std::string>> options;
  std::vector<std::string> flags;

  const std::string* option(std::string_view name) const;
  bool flag(std::string_view name) const;
};

Arguments parseArguments(int argc, char** argv, const std::vector<std::string>& valueOptions,
                         const std::vector<std::string>& flagOptions);

// What a tool tells about itself: the usage lines (also shown on a usage error) and, for
// --help, its options and an example.
struct ToolHelp {
  const char* name;
  const char* usage;
  const char* details;
};

// Runs a tool's body. --help prints usage and details, --version the name and release
// number (exit code 0). ToolError and other failures become "NAME: message" on stderr and
// exit code 1; a UsageError or a ToolError with an empty message prints the usage text on
// stderr and gives exit code 2.
int runTool(const ToolHelp& help, int (*body)(int, char**), int argc, char** argv);

}  // namespace glossomat::tools
