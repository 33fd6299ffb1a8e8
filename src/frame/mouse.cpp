#include "frame/mouse.h"

#include <cmath>

#include "frame/program.h"

namespace glossomat {

namespace {

int low(std::int16_t value) {
  return static_cast<std::uint16_t>(value) & 0xFF;
}
int high(std::int16_t value) {
  return (static_cast<std::uint16_t>(value) >> 8) & 0xFF;
}

// pollButtons false: a state query made only for the position. The machine paces a
// button read that follows another one without a key read in between, so reading x and
// y through the button poll as well would slow every polling loop to a third.
void mouseDriver(Program& program, bool pollButtons) {
  Machine& machine = program.machine;
  auto& out = program.registersOut;
  switch (program.registersIn[reg::AX]) {
    case 0:
      machine.mouseReset();
      out[reg::AX] = -1;  // driver installed
      out[reg::BX] = 2;   // two buttons
      break;
    case 1:
      machine.mouseShow();
      break;
    case 2:
      machine.mouseHide();
      break;
    case 3:
      out[reg::BX] = static_cast<std::int16_t>(pollButtons ? machine.mouseButtons() : 0);
      out[reg::CX] = static_cast<std::int16_t>(machine.mouseX());
      out[reg::DX] = static_cast<std::int16_t>(machine.mouseY());
      break;
    case 4:
      machine.setMousePosition(program.registersIn[reg::CX], program.registersIn[reg::DX]);
      break;
    default:
      break;
  }
}

void videoBios(Program& program) {
  const auto& in = program.registersIn;
  if (high(in[reg::AX]) != 0x09) return;
  Screen& screen = program.machine.screen;
  const auto ch = static_cast<unsigned char>(low(in[reg::AX]));
  const int attribute = low(in[reg::BX]);
  const int colour = attribute & 15;
  const int row = screen.cursorRow();
  const int column = screen.cursorColumn();
  const int copies = static_cast<std::uint16_t>(in[reg::CX]);
  // The copies run along the row from the cursor; the cursor itself stays.
  for (int i = 0; i < copies && column + i <= Screen::Columns; ++i) {
    screen.locate(row, column + i);
    if ((attribute & 0x80) == 0) {
      const int x = (column + i - 1) * Screen::CellWidth;
      const int y = (row - 1) * Screen::CellHeight;
      screen.fillBox(x, y, x + Screen::CellWidth - 1, y + Screen::CellHeight - 1, 0);
    }
    screen.xorCharacter(ch, colour);
  }
  screen.locate(row, column);
}

// Every wrapper starts from zeroed registers.
void clearRegisters(Program& program) {
  program.registersIn.fill(0);
  program.registersOut.fill(0);
}

void mouseCall(Program& program, int function) {
  clearRegisters(program);
  program.registersIn[reg::AX] = static_cast<std::int16_t>(function);
  callInterrupt(program, MouseInterrupt);
}

int mousePosition(Program& program, int index) {
  clearRegisters(program);
  program.registersIn[reg::AX] = 3;
  program.registersOut = program.registersIn;
  mouseDriver(program, false);
  return program.registersOut[index];
}

}  // namespace

void callInterrupt(Program& program, int number) {
  program.registersOut = program.registersIn;
  if (number == MouseInterrupt)
    mouseDriver(program, true);
  else if (number == VideoInterrupt)
    videoBios(program);
}

void mousePointer(Program& program, int request) {
  int function = 0;
  if (request == 1)
    function = 1;
  else if (request == 2 || request == 3)
    function = 2;
  mouseCall(program, function);
}

int mouseButtons(Program& program) {
  mouseCall(program, 3);
  return program.registersOut[reg::BX] & 7;
}

int mouseX(Program& program) {
  return mousePosition(program, reg::CX);
}

int mouseY(Program& program) {
  return mousePosition(program, reg::DX);
}

void setMousePosition(Program& program, double x, double y) {
  clearRegisters(program);
  program.registersIn[reg::AX] = 4;
  program.registersIn[reg::CX] = static_cast<std::int16_t>(std::lrint(x));
  program.registersIn[reg::DX] = static_cast<std::int16_t>(std::lrint(y));
  callInterrupt(program, MouseInterrupt);
}

}  // namespace glossomat
