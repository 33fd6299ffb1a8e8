/*
 * Reads the buttons and position once per call and checks them in turn. A press above BarBottom
 * opens the menu under the pointer, and the letter table, when shown, then takes the position and
 * returns early, before mouseActive is set back to 1.
 */
#include "input/mouse_poll.h"

#include "frame/mouse.h"
#include "input/letter_table.h"
#include "menus/menu_bar.h"

namespace glossomat {

void pollMouse(Program& program) {
  const int buttons = mouseButtons(program);
  const int x = mouseX(program);
  const int y = mouseY(program);
  if (y < BarBottom && buttons != 0) {
    mousePointer(program, PointerHide);
    program.mouseActive = 0;
    openMenu(program, menuUnder(program, x), true);
  }
  if (program.letterTableShown == 1 && onLetterTable(x, y)) {
    pickLetter(program, x, y, buttons);
    return;
  }
  eraseLetterHighlight(program);
  if (program.mouseActive == 0) program.mouseActive = 1;
}

}  // namespace glossomat
