#include "menus/main_screen.h"

namespace glossomat {

// Interim main screen until the real one lands: it keeps the cleared screen and returns
// on ESC, so that start-up and shutdown can run end to end.
void runMainScreen(Program& program) {
  for (;;) {
    program.keyText = program.machine.inkey();
    if (program.keyText == "\x1b") return;
  }
}

}  // namespace glossomat
