#pragma once
// Text output beside the plain print: cell by cell with the right-edge stop (and the
// Cyrillic glyphs of the Russian edition), and exclusive-or coloured text.
#include <string_view>

namespace glossomat {

struct Program;

// Prints text one cell at a time from the text cursor, never past column 79 when it
// starts there or before (the first character is always written), without a line end.
// In an edition with Cyrillic glyphs codes 156-255 are drawn as glyph code - 156 and the
// other characters in colour 7.
void printCells(Program& program, std::string_view text);

// Combines each character with the screen by exclusive-or in colour (0-15) from the text
// cursor, moving the cursor one column per character; no line end, no clipping. Printing
// the same text at the same place again restores the screen.
void printColoured(Program& program, std::string_view text, int colour);

}  // namespace glossomat
