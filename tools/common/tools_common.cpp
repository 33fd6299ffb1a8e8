// What the command-line tools share.
#include "common/tools_common.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>

#include "glossomat/version.h"
#include "platform/file_replacement.h"

namespace glossomat::tools {

// The buffer size and read loop below bound memory by maxBytes even when the size from fstat is
// already out of date.
std::string readFile(const std::filesystem::path& path, std::size_t maxBytes) {
  // Not blocking on a pipe that nobody writes, so that the check below can refuse it.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) throw ToolError(path.string() + ": cannot be read: " + std::strerror(errno));
  // Closes the descriptor on every path out of the function, including each throw below.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};

  struct stat st {};
  if (::fstat(fd, &st) != 0) throw ToolError(path.string() + ": cannot be read: " + std::strerror(errno));
  if (S_ISDIR(st.st_mode)) throw ToolError(path.string() + ": is a folder, not a file");
  if (!S_ISREG(st.st_mode)) throw ToolError(path.string() + ": not a regular file (a device or a pipe)");
  // maxBytes >> 20 gives whole mebibytes, so the default bound reads "16 MB".
  const std::string tooLarge = path.string() + ": larger than " + std::to_string(maxBytes >> 20) +
                               " MB; no input of this tool is that large";
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) throw ToolError(tooLarge);

  // Read at most one byte past the bound, in case the file grows while it is read.
  std::string bytes(static_cast<std::size_t>(st.st_size) + 1, '\0');
  // The buffer is one byte larger than the reported size, so a file that has not changed fills it
  // short and the next read returns 0 without resizing; a 10-byte file reads into an 11-byte
  // buffer.
  std::size_t got = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (bytes.size() > maxBytes) throw ToolError(tooLarge);
      // Growth doubles but stops at maxBytes + 1, so a buffer already past the bound is refused on
      // the next pass instead of growing again.
      bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
    }
    auto n = ::read(fd, bytes.data() + got, bytes.size() - got);
    // A read cut short by a signal is simply retried.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw ToolError(path.string() + ": read error: " + std::strerror(errno));
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got > maxBytes) throw ToolError(tooLarge);
  bytes.resize(got);
  return bytes;
}

void writeFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
  // The program's own way of replacing a file: a unique temporary created exclusively
  // (never through a link planted there), a link's target replaced, a read-only file kept.
  FileReplacement replacement;
  // begin, write and commit run in this order, each returning 0 on success or an errno value that
  // becomes the message.
  if (int err = replacement.begin(path))
    throw ToolError(path.string() + ": cannot be written: " + std::strerror(err));
  if (int err = replacement.write(bytes))
    throw ToolError(path.string() + ": write error: " + std::strerror(err));
  if (int err = replacement.commit())
    throw ToolError(path.string() + ": cannot be replaced: " + std::strerror(err));
}

std::string upperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string upperExtension(const std::filesystem::path& path) {
  return upperAscii(path.extension().string());
}

Utf8Char decodeUtf8(std::string_view text, std::size_t pos) {
  std::size_t next = pos;
  // The library call advances next past the character, so its length in bytes is next - pos.
  std::optional<char32_t> cp = glossomat::decodeUtf8(text, next);
  if (!cp) throw ToolError("not UTF-8 text");
  return {*cp, next - pos};
}

std::u32string decodeUtf8All(std::string_view text) {
  std::u32string out;
  for (std::size_t pos = 0; pos < text.size();) {
    Utf8Char c{};
    try {
      c = decodeUtf8(text, pos);
    } catch (const ToolError& e) {
      // The position is a 1-based count of characters, not bytes: a bad third character gives "not
      // UTF-8 text at character 3".
      throw ToolError(std::string(e.what()) + " at character " + std::to_string(out.size() + 1));
    }
    out.push_back(c.codePoint);
    pos += c.bytes;
  }
  return out;
}

std::string describeChar(char32_t cp) {
  std::string out = "'";
  // Control characters below 32 show only their number, so a TAB gives "'' (U+0009)"; %04X pads to
  // at least four hex digits.
  if (cp >= 32) appendUtf8(out, cp);
  char hex[16];
  std::snprintf(hex, sizeof hex, "' (U+%04X)", static_cast<unsigned>(cp));
  return out + hex;
}

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    std::string_view line = text.substr(start, end - start);
    // Only a CR directly before the LF is dropped; "a\r\nb\n" gives "a" and "b", and the final
    // line end adds no empty line.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

std::string where(const std::string& file, int line, int column) {
  std::string out = file + ":" + std::to_string(line);
  // A column of 0 is left out: where("m.txt", 3) gives "m.txt:3: ".
  if (column > 0) out += ":" + std::to_string(column);
  return out + ": ";
}

const std::string* Arguments::option(std::string_view name) const {
  // Returns the first value given for a repeated option; the pointer stays valid only while this
  // Arguments lives unchanged.
  for (const auto& [key, value] : options)
    if (key == name) return &value;
  return nullptr;
}

bool Arguments::flag(std::string_view name) const {
  return std::find(flags.begin(), flags.end(), name) != flags.end();
}

Arguments parseArguments(int argc, char** argv, const std::vector<std::string>& valueOptions,
                         const std::vector<std::string>& flagOptions) {
  Arguments args;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // A lone "-" counts as an input, and an argument taken as an option's value is never itself
    // read as an option.
    if (a.size() > 1 && a[0] == '-') {
      if (std::find(flagOptions.begin(), flagOptions.end(), a) != flagOptions.end()) {
        args.flags.push_back(a);
      } else if (std::find(valueOptions.begin(), valueOptions.end(), a) != valueOptions.end()) {
        if (i + 1 >= argc) throw UsageError(a + " needs a value");
        args.options.emplace_back(a, argv[++i]);
      } else {
        throw UsageError("unknown option " + a);
      }
    } else {
      args.inputs.push_back(a);
    }
  }
  return args;
}

int runTool(const ToolHelp& help, int (*body)(int, char**), int argc, char** argv) {
  // --help and --version are looked for anywhere on the command line before the body runs, even
  // where they would be an option's value.
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a == "--help" || a == "-h") {
      std::cout << help.usage << "\n" << help.details;
      return 0;
    }
    if (a == "--version") {
      std::cout << help.name << " " << Version << "\n";
      return 0;
    }
  }
  try {
    return body(argc, argv);
  } catch (const UsageError& e) {
    std::cerr << help.name << ": " << e.what() << "\n" << help.usage << "Try '" << help.name << " --help'.\n";
    return 2;
  } catch (const ToolError& e) {
    // An empty message is how a body asks for the usage text alone, with the same exit code as a
    // usage error.
    if (std::string_view(e.what()).empty()) {
      std::cerr << help.usage << "Try '" << help.name << " --help'.\n";
      return 2;
    }
    std::cerr << help.name << ": " << e.what() << "\n";
  } catch (const std::exception& e) {
    std::cerr << help.name << ": " << e.what() << "\n";
  }
  return 1;
}

}  // namespace glossomat::tools
