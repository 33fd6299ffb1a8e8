#pragma once
// Loading the keyboard map (editions that have one) at start-up.
#include <string>

#include "frame/program.h"

namespace glossomat {

std::string keyboardMapFileName(const Program& program);

// Prints "TASTATUR... ", fills keyboardMap from the map file (a missing file is created
// empty; entries the file does not hold are 255, "no key") and prints "geladen." or
// "ungültig.".
void loadKeyboardMap(Program& program);

}  // namespace glossomat
