#pragma once
// The failure trap. A group of file or device operations runs armed: errorFlag starts at 0,
// every failing operation leaves its code there (the last failure's code survives) and the
// group goes on; afterwards the caller disarms and tests errorFlag.
#include "frame/program.h"

namespace glossomat {

inline void armTrap(Program& program) {
  program.errorFlag = 0;
}

// Records an operation's result: a positive code is a failure.
inline int trap(Program& program, int code) {
  if (code > 0) program.errorFlag = code;
  return code;
}

// Nothing to release: failures outside a group are simply not recorded by anyone. Kept so
// that every group reads arm / operations / disarm.
inline void disarmTrap(Program&) {}

}  // namespace glossomat
