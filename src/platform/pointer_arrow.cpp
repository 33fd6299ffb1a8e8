/*
 * Paints the mouse pointer arrow from a text pattern into a host's 32-bit frame, clipped to the
 * screen and to the band of rows the caller just redrew, so that a partial present changes only
 * those rows.
 */
#include "platform/pointer_arrow.h"

#include "platform/screen.h"

namespace glossomat {

namespace {

// X black, o white, blank transparent; the hot spot is the top left.
constexpr const char* Arrow[PointerArrowRows] = {
    "X",        "XX",       "XoX",       "XooX",       "XoooX",       "XooooX",
    "XoooooX",  "XooooooX", "XoooooooX", "XooooooooX", "XoooooXXXXX", "XooXooX",
    "XoX XooX", "XX  XooX", "X    XooX", "     XooX",  "      XX",
};

}  // namespace

void drawPointerArrow(std::uint32_t* frame, int px, int py, int first, int last, std::uint32_t black,
                      std::uint32_t white) {
  for (int row = 0; row < PointerArrowRows; ++row) {
    const int y = py + row;
    if (y < first || y > last || y < 0 || y >= Screen::Height) continue;
    for (int column = 0; Arrow[row][column] != '\0'; ++column) {
      const int x = px + column;
      const char c = Arrow[row][column];
      // Blanks leave the frame's picture showing through, and each row stops at its own last
      // character, so pixels right of a short row are untouched.
      if (x < 0 || x >= Screen::Width || c == ' ') continue;
      frame[y * Screen::Width + x] = c == 'X' ? black : white;
    }
  }
}

}  // namespace glossomat
