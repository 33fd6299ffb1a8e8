#pragma once
// The mouse driver interface: the software-interrupt call with register arrays, and the
// small wrappers around the driver functions the program needs (reset, show, hide, state,
// set position). Each wrapper re-creates the register arrays, so registers it does not
// set are passed as 0, and makes its own driver call.
#include <cstdint>

namespace glossomat {

struct Program;

// Element order of registersIn / registersOut.
namespace reg {
constexpr int AX = 0, BX = 1, CX = 2, DX = 3, BP = 4, SI = 5, DI = 6, Flags = 7, DS = 8, ES = 9;
}  // namespace reg

constexpr int VideoInterrupt = 16;  // 10h: AH = 09h writes a character with attribute
constexpr int MouseInterrupt = 51;  // 33h: AX = function 0..4

// Loads the registers from program.registersIn, raises software interrupt `number` and
// stores the registers after it in program.registersOut (DS and ES are passed through).
// Interrupt 51 (mouse driver): 0 reset (hides the pointer; AX = -1, BX = 2 buttons),
// 1 show, 2 hide, 3 state (BX buttons, CX x, DX y), 4 set position (CX, DX).
// Interrupt 16, AH = 09h: writes character AL CX times from the cursor with attribute BL
// (bit 7: exclusive-or in colour BL & 15, the cell's background stays; otherwise the
// cell in colour BL & 15 on 0). The cursor does not move.
// Other numbers and functions leave the registers as they were.
void callInterrupt(Program& program, int number);

// mousePointer requests.
constexpr int PointerReset = 0;  // also any request above 3
constexpr int PointerShow = 1;
constexpr int PointerHide = 3;  // 2 hides as well

void mousePointer(Program& program, int request);
int mouseButtons(Program& program);  // bit 0 left, 1 right, 2 middle
// The position reads make the driver's state query without polling the buttons (BX
// comes back 0), so a loop that reads buttons, x and y is paced once per pass.
int mouseX(Program& program);
int mouseY(Program& program);
// Rounds to whole pixels as the driver takes them.
void setMousePosition(Program& program, double x, double y);

}  // namespace glossomat
