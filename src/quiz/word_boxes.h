#pragma once
// The two word boxes of the main screen, the foreign side left and the German side right,
// with their emblems, and the writing of a side into a box.
#include <string_view>

namespace glossomat {

struct Program;

// Inner areas, to be cleared by the caller before a side is written.
struct BoxArea {
  int x1, y1, x2, y2;
};
constexpr BoxArea LeftWordBoxInner{11, 51, 307, 147};
constexpr BoxArea RightWordBoxInner{331, 51, 627, 147};

// Both boxes with their titles and emblems (main screen set-up).
void drawWordBoxes(Program& program);
void drawForeignEmblem(Program& program);
void drawGermanEmblem(Program& program);

// Writes a side into the left (foreign) or right (German) box from row 5: "@" breaks the
// line, long texts break at their first blank, at most 5 rows. The box is not cleared.
void showWordLeft(Program& program, std::string_view text);
void showWordRight(Program& program, std::string_view text);

}  // namespace glossomat
