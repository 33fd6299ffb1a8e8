#pragma once
// Reading the screen as a user reads it: text recognised by matching character cells
// against the font, and the colours of cells and regions. Texts are code page 437.
#include <string>
#include <string_view>

#include "platform/screen.h"

namespace glossomat {

// What textAt() gives for a cell that shows no character of the font. Byte 0 is never
// given for a recognised cell (its glyph is empty, like the blank, which reads as ' ').
constexpr char UnknownCell = '\0';

// The characters in `length` cells from text cell (row, column) to the right. A cell reads
// as a character when its pixels that differ from `background` are exactly the glyph's
// foreground pixels, whatever their colour; a cell of nothing but background reads as ' '.
// Give background 7 to read dark text on a grey surface.
std::string textAt(const Screen& screen, int row, int column, int length, int background = 0);

// The same for cells that start at any pixel (x, y), for text put as an image off the
// cell grid (the titles of frames).
std::string textAtPixel(const Screen& screen, int x, int y, int length, int background = 0);

// A whole text row with trailing blanks removed.
std::string rowText(const Screen& screen, int row, int background = 0);

// All 25 rows, one per line, for failure messages (unknown cells shown as '~').
std::string screenText(const Screen& screen, int background = 0);

// The first cell (row, column) at which `text` appears on the cell grid, or {0, 0}.
struct CellPosition {
  int row = 0;
  int column = 0;
  bool operator==(const CellPosition&) const = default;
};
CellPosition findText(const Screen& screen, std::string_view text, int background = 0);

// The colour of the cell's pixels that differ from `background`: NoForeground when there
// are none, MixedForeground when they are not all of one colour.
constexpr int NoForeground = -1;
constexpr int MixedForeground = -2;
int cellForeground(const Screen& screen, int row, int column, int background = 0);

// Pixels of `colour` in the rectangle (x1, y1)-(x2, y2), corners inclusive, clipped.
int countColour(const Screen& screen, int x1, int y1, int x2, int y2, int colour);

// True when every pixel of the rectangle, clipped to the screen, is of `colour`.
bool regionIs(const Screen& screen, int x1, int y1, int x2, int y2, int colour);

}  // namespace glossomat
