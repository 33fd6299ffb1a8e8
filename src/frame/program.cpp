#include "frame/program.h"

namespace glossomat {

Program::Program(Machine& m, const Edition& e) : machine(m), edition(e), languageWord(e.languageWord) {
  // Typed letters arrive with this edition's codes, wherever the program reads keys.
  machine.setLetterTable(e.letterTable);
}

}  // namespace glossomat
