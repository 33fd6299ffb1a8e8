#include "frame/program.h"

namespace glossomat {

Program::Program(Machine& m, const Edition& e) : machine(m), edition(e), languageWord(e.languageWord) {}

}  // namespace glossomat
