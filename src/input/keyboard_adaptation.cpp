#include "input/keyboard_adaptation.h"

#include <array>
#include <string>

#include "frame/keyboard_map_file.h"
#include "frame/trap.h"
#include "help/help.h"
#include "input/keyboard_map.h"
#include "input/keys.h"
#include "platform/cp437.h"
#include "screen/text_output.h"
#include "screen/titled_frame.h"

namespace glossomat {

namespace {

using namespace keyboardMapping;

constexpr int HighestKey = 255;
constexpr int IgnoredAbove = 256;  // extended keys (and F1 after its help) change nothing
constexpr int LetterRow = 19;
constexpr int LetterColumn = 36;
constexpr int KeyColumn = 45;

// The character codes of the letters the letter table offers for clicking.
bool isTableLetter(int code) {
  return code >= FirstGlyphCode && code <= HighestGlyph + FirstGlyphCode &&
         isLetterGlyph(code - FirstGlyphCode);
}

void clearArea(Screen& screen) {
  screen.fillBox(80, 175, 600, 300, 0);
}

void showPosition(Program& program, int position, int key) {
  Screen& screen = program.machine.screen;
  screen.locate(LetterRow, LetterColumn);
  std::string letter(1, static_cast<char>(glyphOfPosition(position) + FirstGlyphCode));
  printCells(program, letter + "  --->       ");
  screen.locate(LetterRow, KeyColumn);
  screen.setColour(7);
  // Character 0 shows as a blank cell: no key yet.
  screen.print(std::string(1, static_cast<char>(key)));
  screen.newLine();
}

void saveMap(Program& program) {
  Files& files = program.machine.files;
  std::string bytes;
  for (auto entry : program.keyboardMap) bytes += static_cast<char>(entry);
  // Output replaces the file only once everything is written, so the old map is not
  // deleted first: a failed write leaves it intact. Failures are not reported.
  armTrap(program);
  files.close(1);
  trap(program, files.open(1, keyboardMapFileName(program), FileMode::Output));
  trap(program, files.write(1, bytes));
  trap(program, files.close(1));
  disarmTrap(program);
}

}  // namespace

bool keyAssignable(int keyCode, int position) {
  if (keyCode < FirstAssignableKey || keyCode > HighestKey) return false;
  return !isTableLetter(keyCode) || keyCode - FirstGlyphCode == glyphOfPosition(position);
}

void adaptKeyboard(Program& program) {
  Screen& screen = program.machine.screen;
  drawTitledFrame(program, 130, 208, 400, 75, 0, cp437("Tastaturanpassung:"));
  screen.setColour(7);
  screen.locate(16, 18);
  screen.print(cp437("Drücken Sie die Taste, mit der Sie den folgenden"));
  screen.locate(17, 18);
  screen.print(cp437("kyrillischen Buchstaben erzeugen möchten.       "));

  // The key of each position, 0 for none; when several keys type one letter the highest
  // key code is shown. Entries of a damaged map file that no key could be given here (a key
  // below 33, a letter's own code typing another letter) are left out, so they are not
  // written back.
  std::array<int, Positions> assignedKeys{};
  for (int k = 0; k <= HighestKey; ++k) {
    const int glyph = program.keyboardMap[static_cast<std::size_t>(k)];
    if (isLetterGlyph(glyph) && keyAssignable(k, positionOfGlyph(glyph)))
      assignedKeys[static_cast<std::size_t>(positionOfGlyph(glyph))] = k;
  }

  int position = 0;
  while (position < Positions) {
    auto& assigned = assignedKeys[static_cast<std::size_t>(position)];
    program.helpTopic = helpTopics::KeyboardAdaptation;
    showPosition(program, position, assigned);
    waitKeyOrClick(program);
    const int code = program.keyCode;
    if (code == key::Esc) {
      clearArea(screen);
      return;
    }
    if (code == key::Up) {
      if (position > 0) --position;
    } else if (code == key::Down) {
      if (position < Positions - 1) ++position;
    } else if (code <= IgnoredAbove) {
      if (keyAssignable(code, position)) assigned = code;
      if (code == key::Enter) ++position;
    }
  }

  // A key given to several letters types the last of them.
  program.keyboardMap.fill(Unmapped);
  for (int p = 0; p < Positions; ++p) {
    const int k = assignedKeys[static_cast<std::size_t>(p)];
    if (k != 0)
      program.keyboardMap[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(glyphOfPosition(p));
  }
  saveMap(program);
  clearArea(screen);
}

}  // namespace glossomat
