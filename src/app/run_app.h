#pragma once
// Binds an edition to the real SDL host and runs the program.
#include "editions/edition.h"

namespace glossomat {

int runApp(const Edition& edition, int argc, char** argv);

}  // namespace glossomat
