// Help source -> help file: the file, read as a source again, gives the same topics, and the
// program finds each topic's lines in it the way its help window reads them.
#include <algorithm>

#include "common/help_text.h"
#include "common/tools_common.h"
#include "harness/fuzz_target.h"
#include "platform/cp437.h"

namespace glossomat::fuzz {
namespace {

using tools::HelpTopic;
using tools::ToolError;

bool sameTopics(const std::vector<HelpTopic>& a, const std::vector<HelpTopic>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const HelpTopic& x, const HelpTopic& y) {
    return x.number == y.number && x.lines == y.lines;
  });
}

// The lines the help window shows for a topic: after the first line "@N", up to a line
// starting with "@", the end, or 12 lines.
std::vector<std::string> windowLines(const std::string& file, int topic) {
  const std::vector<std::string> lines = tools::splitLines(file);
  const std::string search = "@" + std::to_string(topic);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] != search) continue;
    std::vector<std::string> shown;
    for (std::size_t k = i + 1;
         k < lines.size() && shown.size() < 12 && (lines[k].empty() || lines[k][0] != '@'); ++k)
      shown.push_back(lines[k]);
    return shown;
  }
  return {"(missing)"};
}

void toolHelp(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<HelpTopic> topics;
  try {
    topics = tools::parseHelpSource(text, "in.txt");
  } catch (const ToolError&) {
    return;
  }
  const std::string file = tools::encodeHelpFile(topics);
  std::vector<HelpTopic> again;
  try {
    again = tools::parseHelpSource(utf8FromCp437(file), "encoded.hlp");
  } catch (const ToolError& e) {
    require(false, std::string("a help file read as source is refused: ") + e.what());
  }
  require(sameTopics(again, topics), "source -> help file -> source changes the topics");
  for (const HelpTopic& t : topics)
    require(windowLines(file, t.number) == t.lines, "the window shows other lines");
}

}  // namespace
}  // namespace glossomat::fuzz

GLOSSOMAT_FUZZ_TARGET(tool_help, glossomat::fuzz::toolHelp)
