/*
 * Compiles UTF-8 help source into the program's help file. parseHelpSource checks each topic and
 * converts its lines to code page 437 bytes. encodeHelpFile writes the topics in source order as
 * "@N" lines and text lines, each ending in CR LF.
 */
#include "common/help_text.h"

#include <algorithm>
#include <optional>

#include "common/tools_common.h"
#include "platform/cp437.h"

namespace glossomat::tools {

std::vector<HelpTopic> parseHelpSource(std::string_view text, const std::string& fileName) {
  // A leading UTF-8 byte order mark is dropped.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<HelpTopic> topics;
  std::vector<std::string> lines = splitLines(text);
  int topicLine = 0;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    int lineNo = static_cast<int>(n) + 1;
    if (!line.empty() && line[0] == '@') {
      std::string digits = line.substr(1);
      // At most four digits, so topics run up to 9999; a blank after the number makes the line
      // invalid.
      if (digits.empty() || digits.size() > 4 || !std::all_of(digits.begin(), digits.end(), ::isdigit))
        throw ToolError(where(fileName, lineNo) + "a topic line is \"@\" and the topic number, nothing else");
      int number = std::stoi(digits);
      // "@07" would parse as 7, but the written file says "@7", so the source must spell the
      // number without the zero.
      if (std::to_string(number) != digits)
        throw ToolError(where(fileName, lineNo) +
                        "the topic number has a leading zero; the program looks for @" +
                        std::to_string(number));
      for (const HelpTopic& t : topics)
        if (t.number == number)
          throw ToolError(where(fileName, lineNo) + "topic " + digits + " is given twice");
      topics.push_back({number, {}});
      topicLine = lineNo;
      continue;
    }
    // Only empty and '#' lines may precede the first topic; after it, a '#' line is ordinary topic
    // text.
    if (topics.empty()) {
      if (!line.empty() && line[0] != '#')
        throw ToolError(where(fileName, lineNo) +
                        "text before the first topic line (\"#\" starts a comment there)");
      continue;
    }
    std::u32string chars;
    try {
      chars = decodeUtf8All(line);
    } catch (const ToolError& e) {
      throw ToolError(where(fileName, lineNo) + e.what());
    }
    std::string bytes;
    for (std::size_t i = 0; i < chars.size(); ++i) {
      int b = cp437Byte(chars[i]);
      // Both tests are needed: a negative cp437Byte marks an unmappable character, and codes below
      // 32, tab included, are rejected as well.
      if (b < 32 || chars[i] < 32)
        throw ToolError(where(fileName, lineNo, static_cast<int>(i) + 1) + describeChar(chars[i]) +
                        " is not in code page 437");
      bytes += static_cast<char>(b);
    }
    while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
    if (bytes.size() > HelpMaxColumns)
      throw ToolError(where(fileName, lineNo, HelpMaxColumns + 1) +
                      "longer than 52 characters; it would run past the window");
    topics.back().lines.push_back(bytes);
    // Blank lines may follow the last text of a topic; only real text counts against the limit.
    auto& body = topics.back().lines;
    // The limit ignores trailing empty lines, so 12 text lines followed by separator blanks pass;
    // empty lines between text lines still count.
    std::size_t used = body.size();
    while (used > 0 && body[used - 1].empty()) --used;
    if (used > HelpMaxLines)
      throw ToolError(where(fileName, lineNo) + "topic " + std::to_string(topics.back().number) + " (line " +
                      std::to_string(topicLine) + ") has more than 12 lines");
  }
  // Trailing empty lines are removed only after all lines are read.
  for (HelpTopic& t : topics)
    while (!t.lines.empty() && t.lines.back().empty()) t.lines.pop_back();
  return topics;
}

std::string encodeHelpFile(const std::vector<HelpTopic>& topics) {
  std::string out;
  for (const HelpTopic& t : topics) {
    out += "@" + std::to_string(t.number) + "\r\n";
    for (const std::string& line : t.lines) out += line + "\r\n";
  }
  return out;
}

}  // namespace glossomat::tools
