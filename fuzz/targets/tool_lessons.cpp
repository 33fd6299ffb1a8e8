// The lesson converter both ways. A lesson that becomes text becomes the same pairs again,
// and text that becomes a lesson comes back as the same lesson.
#include <string>
#include <utility>
#include <vector>

#include "common/lesson_text.h"
#include "common/tools_common.h"
#include "harness/fuzz_target.h"
#include "platform/line_input.h"

namespace glossomat::fuzz {
namespace {

using tools::LessonEdition;
using tools::ToolError;

// The non-empty pairs of a lesson as the program reads and splits them (a lone CR ends a
// line there too, and a Ctrl+Z after the last line ends the file).
std::vector<std::pair<std::string, std::string>> pairsOf(std::string_view voc) {
  std::vector<std::pair<std::string, std::string>> pairs;
  std::vector<std::string> lines;
  LineInput input{std::string(voc)};
  for (std::string line; input.readLine(line);) lines.push_back(std::move(line));
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::size_t split = lines[i].find('_');
    std::string foreign = lines[i].substr(0, split);
    std::string german = split == std::string::npos ? std::string() : lines[i].substr(split + 1);
    if (!foreign.empty() || !german.empty()) pairs.emplace_back(std::move(foreign), std::move(german));
  }
  return pairs;
}

std::size_t lineCount(const std::string& text) {
  return tools::splitLines(text).size();
}

void lessonFirst(std::string_view voc, LessonEdition edition) {
  std::vector<std::string> notes;
  std::string text;
  try {
    text = tools::lessonToText(voc, edition, "in.voc", "IN.VOC", notes);
  } catch (const ToolError&) {
    return;
  }
  if (lineCount(text) > tools::LessonMaxPairs) return;  // refused as too long, with a note
  std::string again;
  try {
    again = tools::textToLesson(text, edition, "in.txt", "IN.VOC");
  } catch (const ToolError& e) {
    require(false, std::string("the text of a lesson is refused: ") + e.what());
  }
  require(pairsOf(again) == pairsOf(voc), "lesson -> text -> lesson changes the pairs");
}

void textFirst(std::string_view text, LessonEdition edition) {
  std::string voc;
  try {
    voc = tools::textToLesson(text, edition, "in.txt", "IN.VOC");
  } catch (const ToolError&) {
    return;
  }
  std::vector<std::string> notes;
  std::string back;
  try {
    back = tools::lessonToText(voc, edition, "IN.VOC", "IN.VOC", notes);
  } catch (const ToolError& e) {
    require(false, std::string("a written lesson cannot be read back: ") + e.what());
  }
  require(notes.empty(), "a written lesson draws a note");
  require(tools::textToLesson(back, edition, "back.txt", "IN.VOC") == voc,
          "text -> lesson -> text -> lesson differs");
}

void toolLessons(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const LessonEdition edition = (data[0] & 1) != 0 ? LessonEdition::Russian : LessonEdition::English;
  if ((data[0] & 2) != 0)
    textFirst(bytes, edition);
  else
    lessonFirst(bytes, edition);
}

}  // namespace
}  // namespace glossomat::fuzz

GLOSSOMAT_FUZZ_TARGET(tool_lessons, glossomat::fuzz::toolLessons)
