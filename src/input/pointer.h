#pragma once
// The program's own pointer figure on the main screen and in the menus.
#include "frame/program.h"

namespace glossomat {

namespace pointerRequest {
constexpr int Track = 1;
constexpr int Hide = 2;
constexpr int Animate = 99;
}  // namespace pointerRequest

// Request 1 tracks the mouse, 2 removes the figure, 99 starts the idle animation.
void updatePointer(Program& program, int request);

}  // namespace glossomat
