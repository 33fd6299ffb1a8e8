// What the command-line tools share.
#include "common/tools_common.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <system_error>

#include "glossomat/version.h"

namespace glossomat::tools {

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ToolError(path.string() + ": cannot be read");
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) throw ToolError(path.string() + ": read error");
  return buffer.str();
}

void writeFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::path temp = path;
  temp += ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) throw ToolError(path.string() + ": cannot be written");
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      throw ToolError(path.string() + ": write error");
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    throw ToolError(path.string() + ": cannot be replaced: " + ec.message());
  }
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
      throw ToolError(std::string(e.what()) + " at character " + std::to_string(out.size() + 1));
    }
    out.push_back(c.codePoint);
    pos += c.bytes;
  }
  return out;
}

std::string describeChar(char32_t cp) {
  std::string out = "'";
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
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

std::string where(const std::string& file, int line, int column) {
  std::string out = file + ":" + std::to_string(line);
  if (column > 0) out += ":" + std::to_string(column);
  return out + ": ";
}

const std::string* Arguments::option(std::string_view name) const {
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
