/*
 * Draws the standard titled frame. The title is first printed on black at the character cell
 * holding (x, y), grabbed as an image and erased. Then the inner fill, both outlines, the grey
 * band between them and the bevel lines are drawn. Last, the title image is laid on the band by
 * exclusive-or. The string_view overload copies the title, so the "-?-" replacement does not reach
 * its caller.
 */
#include "screen/titled_frame.h"

#include <vector>

#include "frame/program.h"
#include "platform/image.h"

namespace glossomat {

namespace {

// Rounds toward minus infinity: floorDiv(-3, 8) is -1 where plain division gives 0.
int floorDiv(int a, int b) {
  int q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

}  // namespace

void drawTitledFrame(Program& program, int x, int y, int width, int height, int fill, std::string& title) {
  Screen& screen = program.machine.screen;
  int tab = 0;
  // Width 300 allows at most 35 characters: 280 pixels fit in 284.
  if (8 * static_cast<int>(title.size()) > width - 16) title = "-?-";
  const int len = static_cast<int>(title.size());

  // The title is printed on black and grabbed, so it can go onto the grey band by
  // exclusive-or later and show dark there.
  std::vector<Word> titleImage;
  if (len > 0) {
    tab = 14;
    // Sized for the grab rectangle, which is one pixel wider and taller than the text: 8 * len + 1
    // by 15.
    titleImage.resize(static_cast<std::size_t>(imageWords(8 * len + 1, 15)));
    const int cx = 8 * floorDiv(x, 8);
    const int cy = 14 * floorDiv(y, 14);
    screen.fillBox(cx, cy, cx + 8 * len, cy + 14, 0);
    screen.locate(floorDiv(y, 14) + 1, floorDiv(x, 8) + 1);
    screen.setColour(7);
    screen.print(title);
    screen.grab(cx, cy, cx + 8 * len, cy + 14, titleImage);
    screen.fillBox(cx, cy, cx + 8 * len, cy + 14, 0);
  }

  screen.fillBox(x, y, x + width, y + height, fill);
  screen.box(x, y, x + width, y + height, 7);
  screen.box(x - 3, y - 4 - tab, x + width + 3, y + height + 4, 7);
  // Starts just inside the outer outline and fills up to colour 7, making the band between both
  // outlines grey.
  screen.floodFill(x - 1, y - 2, 7, 7);

  // Two white lines along the inner bottom and right edges; they are left out when the fill is
  // grey itself.
  if (fill != 7) {
    for (int i = 1; i <= 2; ++i) {
      screen.line(x + i, y + height - i, x + width - i, y + height - i, 15);
      screen.line(x + width - i, y + i, x + width - i, y + height - i, 15);
    }
  }

  // Three lines on each side outside the outer outline: white at top and left, dark grey at right
  // and bottom.
  for (int i = 1; i <= 3; ++i) {
    const int left = x - 3 - i;
    const int top = y - 4 - tab - i;
    const int right = x + width + 3 + i;
    const int bottom = y + height + 4 + i;
    screen.line(left, top, left, bottom, 15);
    screen.line(left, top, right, top, 15);
    screen.line(right, top, right, bottom, 8);
    screen.line(left, bottom, right, bottom, 8);
  }

  // Centres the title over the inner area: with width 300, a 7-character title starts at x + 122.
  if (tab > 0) screen.put(x + floorDiv(width - 8 * len, 2), y - 16, titleImage, PutMode::Xor);
}

void drawTitledFrame(Program& program, int x, int y, int width, int height, int fill,
                     std::string_view title) {
  std::string copy(title);
  drawTitledFrame(program, x, y, width, height, fill, copy);
}

}  // namespace glossomat
