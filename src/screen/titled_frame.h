#pragma once
// The program's standard box: a filled inner area in a grey bevelled frame with a title
// set dark into the frame's top band, centred over the inner area.
#include <string>
#include <string_view>

namespace glossomat {

struct Program;

// x, y: top left corner of the inner area; width, height: its size; fill: its colour.
// A title wider than width - 16 pixels is replaced by "-?-", also in the caller's
// variable. An empty title (with width >= 16) draws no title band.
// The frame covers (x - 6, y - 7 - band)-(x + width + 6, y + height + 7), band 14 with a
// title and 0 without.
void drawTitledFrame(Program& program, int x, int y, int width, int height, int fill, std::string& title);
// The same for a title the caller does not keep.
void drawTitledFrame(Program& program, int x, int y, int width, int height, int fill, std::string_view title);

}  // namespace glossomat
