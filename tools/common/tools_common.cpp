// What the command-line tools share.
#include "common/tools_common.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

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
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(pos);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t value = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    value = lead & 0x07;
  } else {
    throw ToolError("not UTF-8 text");
  }
  if (pos + length > text.size()) throw ToolError("not UTF-8 text (cut-off character)");
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80) throw ToolError("not UTF-8 text");
    value = (value << 6) | (byte(pos + i) & 0x3F);
  }
  static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    throw ToolError("not UTF-8 text");
  return {value, length};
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

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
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
        if (i + 1 >= argc) throw ToolError(a + " needs a value");
        args.options.emplace_back(a, argv[++i]);
      } else {
        throw ToolError("unknown option " + a);
      }
    } else {
      args.inputs.push_back(a);
    }
  }
  return args;
}

int runTool(const char* name, const char* usage, int (*body)(int, char**), int argc, char** argv) {
  try {
    return body(argc, argv);
  } catch (const ToolError& e) {
    if (std::string_view(e.what()).empty()) {
      std::cerr << usage;
      return 2;
    }
    std::cerr << name << ": " << e.what() << "\n";
  } catch (const std::exception& e) {
    std::cerr << name << ": " << e.what() << "\n";
  }
  return 1;
}

}  // namespace glossomat::tools
