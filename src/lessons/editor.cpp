#include "lessons/editor.h"

#include <algorithm>
#include <array>

#include "frame/mouse.h"
#include "help/help.h"
#include "input/answer_entry.h"
#include "input/keyboard_map.h"
#include "input/keys.h"
#include "input/letter_table.h"
#include "lessons/lesson_file.h"
#include "platform/cp437.h"
#include "quiz/word_boxes.h"
#include "screen/text_output.h"
#include "screen/titled_frame.h"

namespace glossomat {

namespace {

constexpr int FirstRow = 5;
constexpr int ForeignColumn = 5;
constexpr int GermanColumn = 45;
constexpr int LastPair = MaxPairs - 1;
// The letter table's rows of capitals and small letters, as the picker frames them.
constexpr int CapitalsFrameY = 294;
constexpr int SmallFrameY = 308;

char toLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char toUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

int columnOf(EditSide side) {
  return side == EditSide::Foreign ? ForeignColumn : GermanColumn;
}

// Prints `text`, then `tail`, on a row of the word's box. The foreign word goes cell by cell
// (Cyrillic letters as glyphs) and stops at the screen's edge, so no more of it than fits is
// handed on; the German word goes as plain text in whatever colour the screen has, which
// draws no more than what stays on the screen. A very long word thus costs a redraw no more
// than a screenful.
void printAt(Program& program, EditSide side, int row, std::string_view text, std::string_view tail = {}) {
  Screen& screen = program.machine.screen;
  screen.locate(row, columnOf(side));
  if (side == EditSide::Foreign) {
    std::string shown(text.substr(0, Screen::Columns));
    shown += tail;
    printCells(program, shown);
  } else {
    screen.print(text);
    screen.print(tail);
  }
}

constexpr char CursorTail[] = {CursorMark, ' ', '\0'};

// Splits a word at "@" into the edit lines. A word read from a file may have more parts than
// there are lines: the last line keeps the rest, "@" and all, so that nothing is lost.
std::array<std::string, EditLines> splitLines(std::string_view word) {
  std::array<std::string, EditLines> lines;
  for (int i = 0; i < EditLines; ++i) {
    const auto cut = word.find('@');
    if (i == EditLines - 1 || cut == std::string_view::npos) {
      lines[static_cast<std::size_t>(i)] = std::string(word);
      break;
    }
    lines[static_cast<std::size_t>(i)] = std::string(word.substr(0, cut));
    word.remove_prefix(cut + 1);
  }
  return lines;
}

// Line 0, then every other line that is not empty, each behind an "@".
std::string joinLines(const std::array<std::string, EditLines>& lines) {
  std::string word = lines[0];
  for (std::size_t i = 1; i < lines.size(); ++i)
    if (!lines[i].empty()) word += "@" + lines[i];
  return word;
}

// Characters a word takes: those above 154 (the Cyrillic letters) always, the others when
// their small form is in the answer characters or they are the double quote.
bool acceptedInWord(int code, const std::string& keyText) {
  if (code > 154) return true;
  if (keyText.size() != 1) return keyText.empty();
  const char c = toLower(keyText[0]);
  return c == '"' || FixedAnswerCharacters.find(c) != std::string_view::npos;
}

// A word in its box: six rows, each the part up to the next "@" and a blank.
void showWord(Program& program, EditSide side, std::string_view word) {
  for (int row = FirstRow; row < FirstRow + EditLines; ++row) {
    const auto cut = word.find('@');
    printAt(program, side, row, word.substr(0, cut), " ");
    word.remove_prefix(cut == std::string_view::npos ? word.size() : cut + 1);
  }
}

void showPair(Program& program, int index) {
  Screen& screen = program.machine.screen;
  const auto i = static_cast<std::size_t>(index);
  screen.fillBox(LeftWordBoxInner.x1, LeftWordBoxInner.y1, LeftWordBoxInner.x2, LeftWordBoxInner.y2, 0);
  showWord(program, EditSide::Foreign, program.foreignWords[i]);
  screen.fillBox(RightWordBoxInner.x1, RightWordBoxInner.y1, RightWordBoxInner.x2, RightWordBoxInner.y2, 0);
  showWord(program, EditSide::German, program.germanWords[i]);
}

void outlineFrame(Program& program, int x, int y, int colour) {
  program.machine.screen.box(x, y, x + 12, y + 16, colour);
}

}  // namespace

void pollLetterPicker(Program& program, LetterPicker& picker) {
  const int buttons = mouseButtons(program);
  const int x = mouseX(program);
  const int y = mouseY(program);
  if (!onLetterTable(x, y)) {
    if (program.mouseActive == 0 && picker.framed) outlineFrame(program, picker.x, picker.y, 0);
    if (program.mouseActive == 0) {
      mousePointer(program, PointerShow);
      program.mouseActive = 1;
    }
    return;
  }
  if (program.mouseActive == 1) {
    mousePointer(program, PointerHide);
    program.mouseActive = 0;
  }
  const int e = std::clamp(x / 16 * 16 + 8, 40, 568);
  const int f = std::clamp(y / 14 * 14, CapitalsFrameY, SmallFrameY);
  if ((e != picker.x || f != picker.y) && picker.framed) outlineFrame(program, picker.x, picker.y, 0);
  outlineFrame(program, e, f, 14);
  picker = {true, e, f};
  if (buttons == 1) {
    // Column i of the table types capital 156 + i, or small letter 206 + i below it.
    const int code = e / 16 - 2 + (f == CapitalsFrameY ? 155 : 205);
    program.keyCode = 0;
    program.keyText = std::string(1, static_cast<char>(code));
    while (mouseButtons(program) != 0) {
    }
  }
}

EditedWord editWord(Program& program, std::string_view word, EditSide side, LetterPicker& picker) {
  Machine& machine = program.machine;
  const bool cyrillic = side == EditSide::Foreign && program.edition.cyrillicGlyphs;
  const bool mapped = side == EditSide::Foreign && program.edition.hasKeyboardMap;

  std::array<std::string, EditLines> lines = splitLines(word);
  for (int i = 0; i < EditLines; ++i)
    if (!lines[static_cast<std::size_t>(i)].empty())
      printAt(program, side, FirstRow + i, lines[static_cast<std::size_t>(i)]);
  int cursor = 0;
  for (int i = 0; i < EditLines; ++i)
    if (!lines[static_cast<std::size_t>(i)].empty()) cursor = i;

  for (;;) {
    std::string& line = lines[static_cast<std::size_t>(cursor)];
    printAt(program, side, FirstRow + cursor, line, CursorTail);
    do {
      program.keyText = machine.inkey();
      program.keyCode = 0;
      if (cyrillic) pollLetterPicker(program, picker);
      if (mapped && !program.keyText.empty()) program.keyText = applyKeyboardMap(program, program.keyText);
    } while (program.keyText.empty());
    readKeyCode(program);
    if (program.keyText.front() == '\0') program.keyText.clear();

    const int code = program.keyCode;
    if (code == key::F1) {
      showHelp(program, program.helpTopic);
      if (program.mouseActive == 1) {
        mousePointer(program, PointerHide);
        program.mouseActive = 0;
      }
    }
    if (code == key::Esc) return {std::string(word), code};
    if (code == key::Enter || code == key::PageUp || code == key::PageDown) {
      printAt(program, side, FirstRow + cursor, line, " ");
      return {joinLines(lines), code};
    }
    if (code == key::Backspace && !line.empty()) {
      line.pop_back();
    } else if (code == key::Backspace || code == key::Up) {
      printAt(program, side, FirstRow + cursor, line, " ");
      cursor = std::max(cursor - 1, 0);
    } else if (code == key::Down) {
      printAt(program, side, FirstRow + cursor, line, " ");
      cursor = std::min(cursor + 1, EditLines - 1);
    } else if (acceptedInWord(code, program.keyText)) {
      line += program.keyText;
    }
  }
}

void saveLessonAs(Program& program) {
  Screen& screen = program.machine.screen;
  drawTitledFrame(program, 150, 208, 160, 20, 0, cp437("Speichern unter..."));
  std::string saveName = program.lessonName.substr(0, program.lessonName.find('.'));
  std::transform(saveName.begin(), saveName.end(), saveName.begin(), toUpper);
  for (;;) {
    program.helpTopic = helpTopics::SaveAs;
    screen.locate(16, 21);
    screen.setColour(14);
    screen.print(saveName + CursorMark + ".VOC ");
    screen.newLine();
    if (waitKeyOrClick(program) != 0) continue;  // clicks are ignored
    std::string typed = program.keyText;
    std::transform(typed.begin(), typed.end(), typed.begin(), toLower);
    switch (program.keyCode) {
      case key::Esc:
        program.keyCode = 0;
        program.keyText.clear();
        return;
      case key::Enter:
        // Without a name there is nothing to save under: ".VOC" alone is no lesson file.
        if (saveName.empty()) break;
        writeLessonFile(program, saveName);
        return;
      case key::Backspace:
        if (!saveName.empty()) saveName.pop_back();
        break;
      default:
        if (typed.size() == 1 && FileNameCharacters.find(typed[0]) != std::string_view::npos &&
            saveName.size() < SaveNameLength)
          saveName += toUpper(typed[0]);
        break;
    }
  }
}

void editLesson(Program& program) {
  LetterPicker picker;
  int index = 0;
  for (;;) {
    program.helpTopic = helpTopics::LessonEditor;
    showPair(program, index);
    const auto i = static_cast<std::size_t>(index);
    EditedWord edited = editWord(program, program.foreignWords[i], EditSide::Foreign, picker);
    if (edited.endKey != key::Esc) program.foreignWords[i] = edited.word;
    if (edited.endKey == key::Enter) {
      edited = editWord(program, program.germanWords[i], EditSide::German, picker);
      if (edited.endKey != key::Esc) program.germanWords[i] = edited.word;
    }
    if (edited.endKey == key::Esc) break;
    if (edited.endKey == key::PageUp) index = std::max(index - 1, 0);
    if (edited.endKey == key::PageDown) index = std::min(index + 1, LastPair);
  }
  saveLessonAs(program);
}

}  // namespace glossomat
