#pragma once
// The one mouse poll of the main screen and of the answer entry: a press on the menu bar
// opens the menu under the pointer (the answer entry so re-enters the menu loop), a press
// on the letter table picks a letter.
#include "frame/program.h"

namespace glossomat {

// Afterwards the pointer figure is switched on again.
void pollMouse(Program& program);

}  // namespace glossomat
