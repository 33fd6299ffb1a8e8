#pragma once
// Help files: UTF-8 source -> the program's help file (code page 437, CR LF). A line "@N"
// starts topic N; the lines after it, up to the next "@" line, are its text.
#include <string>
#include <string_view>
#include <vector>

namespace glossomat::tools {

constexpr int HelpMaxLines = 12;
constexpr int HelpMaxColumns = 52;

struct HelpTopic {
  int number;
  std::vector<std::string> lines;  // code page 437
};

// ToolError naming line and column for a character outside code page 437, a line longer than
// 52 characters, a topic of more than 12 lines, a topic given twice, or a malformed "@" line.
// Trailing empty lines of a topic are dropped (the window centres the text by its length).
std::vector<HelpTopic> parseHelpSource(std::string_view text, const std::string& fileName);

std::string encodeHelpFile(const std::vector<HelpTopic>& topics);

}  // namespace glossomat::tools
