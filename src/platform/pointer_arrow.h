#pragma once
// The mouse driver's pointer: a plain arrow that hosts draw over the picture they show,
// never into the screen memory (so grabbing a rectangle never captures it).
#include <cstdint>

namespace glossomat {

constexpr int PointerArrowRows = 17;

// Draws the arrow with its hot spot at (x, y) into a 640x350 frame of 32-bit pixels, only
// into rows first..last; black and white are the frame's values of those colours.
void drawPointerArrow(std::uint32_t* frame, int x, int y, int first, int last, std::uint32_t black,
                      std::uint32_t white);

}  // namespace glossomat
