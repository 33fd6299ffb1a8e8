/*
 * Asks a maze door's vocabulary question: askDoorQuestion draws a pair index within the lesson,
 * askPair shows that pair's foreign side in the left word box and runs editDoorAnswer in the right
 * one, again after PgUp or PgDn, and doorAnswerRight compares the joined answer with the German
 * side. The editor keeps up to six lines and a cursor line, and redraws only the lines it enters
 * or leaves.
 */
#include "game/door_question.h"

#include <algorithm>
#include <array>

#include "help/help.h"
#include "input/answer_entry.h"
#include "input/keys.h"
#include "quiz/word_boxes.h"
#include "screen/text_output.h"

namespace glossomat {

namespace {

constexpr int QuestionRow = 5;
constexpr int QuestionColumn = 5;
constexpr int AnswerColumn = 45;
constexpr int AnswerLines = 6;
// Cells from the answer column to the inside edge of the right word box.
constexpr int AnswerCells = 34;
constexpr char CursorMark = 22;

void clearBox(Screen& screen, const BoxArea& box) {
  screen.fillBox(box.x1, box.y1, box.x2, box.y2, 0);
}

std::string lowerAtoZ(std::string_view text) {
  std::string out(text);
  for (char& ch : out)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return out;
}

void showQuestion(Program& program, std::string_view foreign) {
  Screen& screen = program.machine.screen;
  clearBox(screen, LeftWordBoxInner);
  std::string_view rest = foreign;
  for (int line = 0; line < AnswerLines; ++line) {
    // Each '@' starts a new line; once the text runs out, the remaining lines print just a blank,
    // and parts past the sixth are not shown.
    const auto at = rest.find('@');
    const std::string_view part = rest.substr(0, at);
    rest = at == std::string_view::npos ? std::string_view{} : rest.substr(at + 1);
    screen.locate(QuestionRow + line, QuestionColumn);
    printCells(program, std::string(part) + " ");
  }
}

// One answer line, with or without the cursor mark. A line too long for the box shows its
// end, so the box is never written past and what is typed stays in sight.
void showAnswerLine(Program& program, int line, const std::string& text, bool withCursor) {
  Screen& screen = program.machine.screen;
  // The trailing blank wipes the cell where the cursor mark stood when the line is redrawn without
  // it.
  std::string shown = text + (withCursor ? std::string(1, CursorMark) : std::string()) + " ";
  // A 40-character line plus mark and blank is 42 cells, so its last 34 are shown.
  if (static_cast<int>(shown.size()) > AnswerCells) shown = shown.substr(shown.size() - AnswerCells);
  screen.locate(QuestionRow + line, AnswerColumn);
  screen.print(shown);
}

// Waits for one key without the ticker or the pointer; an extended key leaves keyText empty.
void readEditorKey(Program& program) {
  do {
    program.keyText = program.machine.inkey();
    program.keyCode = 0;
  } while (program.keyText.empty());
  readKeyCode(program);
  // A leading NUL marks an extended key; clearing keyText keeps it from being appended to the
  // answer.
  if (program.keyText.front() == '\0') program.keyText.clear();
}

// The answer entry's characters and the double quote.
bool allowed(const std::string& keyText) {
  if (keyText.empty()) return false;
  const std::string key = lowerAtoZ(keyText);
  return key == "\"" || FixedAnswerCharacters.find(key) != std::string_view::npos;
}

}  // namespace

int countLessonPairs(const Program& program) {
  int n = 0;
  // A pair with only one side filled still counts; the first pair with both sides empty ends the
  // lesson.
  while (n < MaxPairs && !(program.foreignWords[static_cast<std::size_t>(n)].empty() &&
                           program.germanWords[static_cast<std::size_t>(n)].empty()))
    ++n;
  return n;
}

std::string editDoorAnswer(Program& program) {
  std::array<std::string, AnswerLines + 1> lines{};
  int cursor = 0;
  for (;;) {
    showAnswerLine(program, cursor, lines[static_cast<std::size_t>(cursor)], true);
    readEditorKey(program);
    std::string& current = lines[static_cast<std::size_t>(cursor)];
    if (program.keyCode == key::F1) showHelp(program, program.helpTopic);
    if (program.keyCode == key::Esc) return {};
    if (program.keyCode == key::Enter) break;
    if (program.keyCode == key::Backspace) {
      if (!current.empty())
        current.pop_back();
      else
        program.keyCode = key::Up;
      program.keyText.clear();
    }
    if (program.keyCode == key::Up) {
      showAnswerLine(program, cursor, current, false);
      if (--cursor < 0) {
        cursor = 0;
        program.keyCode = 0;
        program.keyText.clear();
      }
    }
    if (program.keyCode == key::Down) {
      showAnswerLine(program, cursor, current, false);
      if (++cursor > AnswerLines - 1) {
        cursor = AnswerLines - 1;
        program.keyCode = 0;
        program.keyText.clear();
      }
    }
    // PgUp and PgDn end the editor too; askPair then shows the question again and starts a fresh,
    // empty answer.
    if (program.keyCode == key::PageDown || program.keyCode == key::PageUp) break;
    if (program.keyCode > 154 || allowed(program.keyText))
      lines[static_cast<std::size_t>(cursor)] += program.keyText;
  }
  const std::size_t last = static_cast<std::size_t>(cursor);
  showAnswerLine(program, cursor, lines[last], false);
  std::string answer = lines[0];
  for (int i = 1; i < AnswerLines; ++i)
    if (!lines[static_cast<std::size_t>(i)].empty()) answer += "@" + lines[static_cast<std::size_t>(i)];
  return answer;
}

bool doorAnswerRight(std::string_view answer, std::string_view germanSide) {
  const std::string a = lowerAtoZ(answer);
  const std::string s = lowerAtoZ(germanSide);
  // Both sides are wrapped in '@' so that only whole parts match: the answer "house" against
  // "Haus@house" finds "@house@" in "@haus@house@".
  return a == s || ("@" + s + "@").find("@" + a + "@") != std::string::npos;
}

bool askPair(Program& program, int q) {
  Screen& screen = program.machine.screen;
  clearBox(screen, LeftWordBoxInner);
  clearBox(screen, RightWordBoxInner);
  const auto i = static_cast<std::size_t>(std::clamp(q, 0, MaxPairs));
  const std::string& foreign = program.foreignWords[i];
  const std::string& german = program.germanWords[i];
  if (foreign.empty() && german.empty()) return true;

  std::string answer;
  do {
    showQuestion(program, foreign);
    answer = editDoorAnswer(program);
  } while (program.keyCode == key::PageUp || program.keyCode == key::PageDown);

  // Esc returns an empty answer, so only Enter can make the answer right.
  const bool right = program.keyCode == key::Enter && doorAnswerRight(answer, german);
  if (!right) {
    clearBox(screen, LeftWordBoxInner);
    clearBox(screen, RightWordBoxInner);
  }
  return right;
}

bool askDoorQuestion(Program& program) {
  const int n = countLessonPairs(program);
  if (program.gameCheatMode == 1) return true;
  // With n = 10 and a random 0.37, q is 3; with n = 0, q is 0, pair 0 has both sides empty, and
  // askPair returns right at once.
  const int q = static_cast<int>(static_cast<float>(n) * program.machine.rnd());
  return askPair(program, q);
}

}  // namespace glossomat
