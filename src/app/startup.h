#pragma once
// The program's entry and exit: loads the data files with their progress lines, offers the
// start-up pause, runs the main screen and writes the statistics back.
#include <string>

#include "editions/edition.h"
#include "platform/machine.h"

namespace glossomat {

// Runs the whole program on the machine for one edition. commandTail is the text after the
// program name (the lesson to load; "?" anywhere shows the banner only). Returns the
// process exit code.
int runProgram(Machine& machine, const Edition& edition, std::string commandTail);

}  // namespace glossomat
