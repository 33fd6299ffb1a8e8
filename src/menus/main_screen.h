#pragma once
// The main screen: the top-level loop that owns the display until the user quits.
#include "frame/program.h"

namespace glossomat {

// Runs until the user quits (ESC or "Ende").
void runMainScreen(Program& program);

}  // namespace glossomat
