/*
 * Checks the bytes of files the program writes. crlfLines splits strictly on CR LF and rejects
 * anything else, and the lesson and statistics checks build on it. Each check reports the first
 * problem as text, or an empty string when the file passes. statisticsValues runs
 * statisticsProblem first and parses the five numbers only after that.
 */
#include "support/written_files.h"

#include <cstdlib>
#include <vector>

namespace glossomat {

namespace {

// Lines ended by CR LF; false when a byte follows the last CR LF or a lone CR or LF occurs.
bool crlfLines(std::string_view bytes, std::vector<std::string_view>& lines) {
  std::size_t start = 0;
  // "A\r\nB\r\n" gives lines "A" and "B" and ends with start 6, the size. "A\r\nB" leaves start 3
  // against size 4 and fails. Empty input gives no lines and true.
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r') {
      if (i + 1 >= bytes.size() || bytes[i + 1] != '\n') return false;
      lines.push_back(bytes.substr(start, i - start));
      start = i + 2;
      ++i;
    } else if (bytes[i] == '\n') {
      return false;
    }
  }
  return start == bytes.size();
}

std::string upper(std::string_view text) {
  std::string out(text);
  // ASCII only: bytes from 128 up stay as they are.
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// A number as the program prints it: " 12 ", "-3 ", " 1.5E+07 ".
std::optional<double> printedNumber(std::string_view line) {
  if (line.size() < 3 || (line.front() != ' ' && line.front() != '-') || line.back() != ' ')
    return std::nullopt;
  // The sign or leading blank and the trailing blank are cut off: "-3 " leaves "3", which is
  // negated to -3, and " 1.5E+07 " gives 15000000. A size of at least 3 keeps digits non-empty.
  const std::string digits(line.substr(1, line.size() - 2));
  if (digits.find_first_not_of("0123456789.E+-") != std::string::npos) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(digits.c_str(), &end);
  // strtod must consume every character, so "1.2.3" fails even though each of its characters
  // passes the filter.
  if (end != digits.c_str() + digits.size()) return std::nullopt;
  return line.front() == '-' ? -value : value;
}

}  // namespace

std::string lessonFileProblem(std::string_view name, std::string_view bytes) {
  std::vector<std::string_view> lines;
  if (!crlfLines(bytes, lines)) return "a line does not end with CR LF";
  if (lines.empty()) return "no header line";
  if (lines[0] != upper(name))
    return "the header \"" + std::string(lines[0]) + "\" is not the name in capitals";
  // One header line plus at most 1001 pair lines.
  if (lines.size() > 1002) return "more than 1001 pairs";
  for (std::size_t i = 1; i < lines.size(); ++i)
    if (lines[i].find('_') == std::string_view::npos)
      return "pair line " + std::to_string(i + 1) + " has no \"_\"";
  return {};
}

std::string keyboardMapProblem(std::string_view bytes) {
  if (bytes.empty()) return {};
  if (bytes.size() != 256) return std::to_string(bytes.size()) + " bytes instead of 256";
  for (int k = 0; k < 256; ++k) {
    const int g = static_cast<unsigned char>(bytes[static_cast<std::size_t>(k)]);
    // 255 marks a key as unmapped.
    if (g == 255) continue;
    if (k < 33) return "key code " + std::to_string(k) + " is mapped";
    const bool letterKey = (k >= 156 && k <= 188) || (k >= 206 && k <= 238);
    // A letter key must type its own glyph: code 206 must give 50 and code 156 must give 0.
    if (letterKey && g != k - 156)
      return "key code " + std::to_string(k) + ", a letter itself, types another";
    // Leaves only the letter glyphs 0-32 and 50-82.
    if (g > 82 || (g > 32 && g < 50))
      return "key code " + std::to_string(k) + " types glyph " + std::to_string(g);
  }
  return {};
}

std::string statisticsProblem(std::string_view bytes) {
  std::vector<std::string_view> lines;
  if (!crlfLines(bytes, lines)) return "a line does not end with CR LF";
  if (lines.size() != 5) return std::to_string(lines.size()) + " lines instead of 5";
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (!printedNumber(lines[i])) return "line " + std::to_string(i + 1) + " is no printed number";
  return {};
}

std::optional<std::array<double, 5>> statisticsValues(std::string_view bytes) {
  if (!statisticsProblem(bytes).empty()) return std::nullopt;
  std::vector<std::string_view> lines;
  // The result is not checked again: statisticsProblem has already accepted these bytes, which
  // also makes every printedNumber below return a value.
  crlfLines(bytes, lines);
  std::array<double, 5> values{};
  for (std::size_t i = 0; i < 5; ++i) values[i] = *printedNumber(lines[i]);
  return values;
}

}  // namespace glossomat
