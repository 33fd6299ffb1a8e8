/*
 * Fills the 256-entry keyboardMap from the .kbd file named after the language word, one byte per
 * entry in order, under the failure trap so that a bad open or read only sets errorFlag.
 */
#include "frame/keyboard_map_file.h"

#include "frame/trap.h"
#include "platform/cp437.h"

namespace glossomat {

std::string keyboardMapFileName(const Program& program) {
  return program.languageWord + ".kbd";
}

void loadKeyboardMap(Program& program) {
  Machine& m = program.machine;
  m.screen.print("TASTATUR... ");
  armTrap(program);
  m.files.close(1);
  trap(program, m.files.open(1, keyboardMapFileName(program), FileMode::Binary));
  for (auto& entry : program.keyboardMap) {
    // Set first, so entries past the file's end read 255.
    entry = 255;
    if (m.files.eof(1)) continue;
    std::string byte;
    if (trap(program, m.files.readByte(1, byte)) == 0 && !byte.empty())
      entry = static_cast<unsigned char>(byte[0]);
  }
  m.files.close(1);
  disarmTrap(program);
  m.screen.print(program.errorFlag != 0 ? cp437("ungültig.") : "geladen.");
  m.screen.newLine();
}

}  // namespace glossomat
