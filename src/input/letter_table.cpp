/*
 * Draws the Cyrillic letter table and maps a pointer position to one of its letter cells. It moves
 * a yellow outline there and, on a left click, turns that cell into keyCode and keyText. The last
 * outlined cell is kept in quiz.letterX and quiz.letterY, where a zero sum means none, so
 * pickLetter and eraseLetterHighlight can blacken the old outline.
 */
#include "input/letter_table.h"

#include <algorithm>
#include <string>

#include "frame/mouse.h"
#include "frame/program.h"
#include "input/pointer.h"
#include "platform/cp437.h"
#include "screen/glyph_set.h"
#include "screen/titled_frame.h"

namespace glossomat {

namespace {

constexpr int Letters = 33;
constexpr int SmallGlyphs = 50;  // glyph 50 + i is the small form of glyph i
constexpr int CapitalsRowY = 294;
constexpr int SmallRowY = 308;

void outline(Program& program, int x, int y, int colour) {
  program.machine.screen.box(x, y, x + 12, y + 16, colour);
}

}  // namespace

void drawLetterTable(Program& program) {
  drawTitledFrame(program, 50, 284, 538, 52, 0, cp437("kyrillische Buchstaben:"));
  for (int i = 0; i < Letters; ++i) drawGlyph(program, i, 58 + 16 * i, 296, PutMode::Copy);
  for (int i = 0; i < Letters; ++i) drawGlyph(program, SmallGlyphs + i, 58 + 16 * i, 310, PutMode::Xor);
  program.letterTableShown = 1;
}

bool onLetterTable(int x, int y) {
  return x > 50 && x < 585 && y > 280 && y < 328;
}

void pickLetter(Program& program, int x, int y, int buttons) {
  QuizRunState& quiz = program.quiz;
  updatePointer(program, pointerRequest::Hide);
  program.mouseActive = 0;
  // The cell is snapped to the 16-pixel grid and its row to one of the two letter rows: x = 100, y
  // = 300 gives cx 104 and cy 294, so the code is 104 / 16 - 2 + 155 = 159.
  const int cx = std::clamp(16 * (x / 16) + 8, 40, 568);
  const int cy = std::clamp(14 * (y / 14), CapitalsRowY, SmallRowY);
  if ((cx != quiz.letterX || cy != quiz.letterY) && quiz.letterX + quiz.letterY > 0)
    outline(program, quiz.letterX, quiz.letterY, 0);
  outline(program, cx, cy, 14);
  quiz.letterX = cx;
  quiz.letterY = cy;
  if (buttons == 1) {
    const int code = cx / 16 - 2 + (cy == CapitalsRowY ? 155 : 205);
    program.keyCode = code;
    program.keyText = std::string(1, static_cast<char>(code));
    // Waiting for the release lets a held button type one letter only, not one on every poll.
    while (mouseButtons(program) != 0) {
    }
  }
}

void eraseLetterHighlight(Program& program) {
  const QuizRunState& quiz = program.quiz;
  if (program.mouseActive == 0 && quiz.letterX + quiz.letterY > 0)
    outline(program, quiz.letterX, quiz.letterY, 0);
}

}  // namespace glossomat
