/*
 * Writes text cell by cell, drawing glyphs in place of Cyrillic codes. It can also write text
 * character by character through the video interrupt, combined with the screen by exclusive-or.
 */
#include "screen/text_output.h"

#include "frame/mouse.h"
#include "frame/program.h"
#include "screen/glyph_set.h"

namespace glossomat {

namespace {
constexpr unsigned char FirstCyrillicCode = 156;
constexpr int RightEdge = 630;  // the last pixel column a cell may start before
}  // namespace

void printCells(Program& program, std::string_view text) {
  Screen& screen = program.machine.screen;
  const int r = screen.cursorRow();
  int c = screen.cursorColumn();
  // A cursor at row or column 0 or below gives no cell, so nothing is printed.
  if (r <= 0 || c <= 0) return;
  const bool glyphs = program.edition.cyrillicGlyphs;
  // px is the cell's pixel column: column 1 gives 1. After column 79 is written, px is 633 and
  // exceeds RightEdge, so the loop stops there.
  int px = 8 * c - 7;
  for (char ch : text) {
    const auto code = static_cast<unsigned char>(ch);
    if (glyphs && code >= FirstCyrillicCode) {
      // Code 156 becomes glyph 0 and code 255 becomes glyph 99, the last of the 100 slots.
      drawGlyph(program, code - FirstCyrillicCode, (c - 1) * Screen::CellWidth, (r - 1) * Screen::CellHeight,
                PutMode::Copy);
    } else {
      if (glyphs) screen.setColour(7);
      screen.locate(r, c);
      screen.print(std::string_view(&ch, 1));
    }
    px += 8;
    ++c;
    if (px > RightEdge) break;
  }
}

void printColoured(Program& program, std::string_view text, int colour) {
  Screen& screen = program.machine.screen;
  for (char ch : text) {
    program.registersIn.fill(0);
    // Function 09h writes the character in AL once (CX 1) with attribute BL; the added 128 sets
    // bit 7, which makes the write exclusive-or.
    program.registersIn[reg::AX] = static_cast<std::int16_t>(0x0900 | static_cast<unsigned char>(ch));
    program.registersIn[reg::BX] = static_cast<std::int16_t>((colour & 15) + 128);
    program.registersIn[reg::CX] = 1;
    program.registersIn[reg::DS] = -1;
    program.registersIn[reg::ES] = -1;
    callInterrupt(program, VideoInterrupt);
    // There is no column past 80 to move to; the rest of an over-long text is dropped.
    if (screen.cursorColumn() >= Screen::Columns) break;
    // This write leaves the cursor where it is, so it is stepped one column here.
    screen.locate(screen.cursorRow(), screen.cursorColumn() + 1);
  }
}

}  // namespace glossomat
