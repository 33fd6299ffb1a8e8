#include "input/keys.h"

#include "frame/mouse.h"
#include "help/help.h"
#include "input/pointer.h"
#include "screen/ticker.h"

namespace glossomat {

int keyCodeOf(std::string_view keyText) {
  if (keyText.empty()) return 0;
  int code = static_cast<unsigned char>(keyText.back());
  if (keyText.front() == '\0') code += key::Extended;
  return code;
}

void readKeyCode(Program& program) {
  program.keyCode = keyCodeOf(program.keyText);
}

namespace {

// The end of both waits: a click leaves keyCode 0 even when a key came in the same pass,
// and F1 opens the help before the wait returns.
void finishWait(Program& program, int buttons) {
  if (buttons == 0) readKeyCode(program);
  if (program.keyCode == key::F1) showHelp(program, program.helpTopic);
}

// The plain wait, its keys read by `read` (with or without the auto-repeat of held keys).
int waitKeyOrClickReading(Program& program, std::string (Machine::*read)()) {
  int buttons = 0;
  do {
    program.keyText = (program.machine.*read)();
    buttons = mouseButtons(program);
    program.keyCode = 0;
  } while (program.keyText.empty() && buttons == 0);
  finishWait(program, buttons);
  return buttons;
}

}  // namespace

int waitKeyOrClick(Program& program) {
  return waitKeyOrClickReading(program, &Machine::inkey);
}

int waitKeyPressOrClick(Program& program) {
  return waitKeyOrClickReading(program, &Machine::inkeyPressed);
}

int waitKeyOrClickAnimated(Program& program) {
  int buttons = 0;
  do {
    updatePointer(program, pointerRequest::Track);
    program.keyText = program.machine.inkey();
    buttons = mouseButtons(program);
    program.keyCode = 0;
    stepTicker(program, TickerStep);
  } while (program.keyText.empty() && buttons == 0);
  updatePointer(program, pointerRequest::Hide);
  finishWait(program, buttons);
  return buttons;
}

void waitSeconds(Program& program, double seconds) {
  Machine& m = program.machine;
  double start = m.timer();
  for (;;) {
    double now = m.timer();
    // Past midnight the clock restarts at 0: the wait then ends that long after midnight.
    if (start > now) start = 0.0;
    if (now >= start + seconds) return;
  }
}

}  // namespace glossomat
