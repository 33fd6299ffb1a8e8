#include "sound/pointer.h"

#include <algorithm>

#include "input/mouse.h"

namespace glossomat {

// Interim: only the clamping that every call does. The pointer figure and the idle animation
// come with the main screen.
void updatePointer(Program& program, int /*request*/) {
  int x = std::clamp(mouseX(program), 1, 620);
  int y = std::clamp(mouseY(program), 1, 320);
  setMousePosition(program, x, y);
}

}  // namespace glossomat
