#pragma once
// A quiz run over the loaded lesson: set-up, the question loop in lesson or shuffled
// order, and the end that gives the screen back to the menu bar.
#include "frame/program.h"

namespace glossomat {

// Runs a whole quiz run with the options in program.main (direction, repetition, order,
// time and count limits) and returns to the menu loop with the menu bar redrawn.
void startQuizRun(Program& program);

}  // namespace glossomat
