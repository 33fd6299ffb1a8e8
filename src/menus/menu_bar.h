#pragma once
// The grey menu bar on the top line and its pull-down menus: the menu table, drawing the
// bar, the menu loop and closing a menu.
#include <string>

#include "frame/program.h"

namespace glossomat {

constexpr int MenuCount = 6;
constexpr int MenuFields = 6;  // field 0: x of the pull-down's left edge, 1..5: items
constexpr int BarBottom = 18;  // a press above this y is a press on the bar
constexpr int MenuHelpTopic = 3;

// The bar's text; the menu words start at columns 2, 13, 22, 33, 41 and 71.
inline constexpr const char* MenuBarText =
    " Lektion    Modus    Sprache    Wort    Abfrage                       Hilfe";
// Alt plus one of these letters opens the menu at the letter's position.
inline constexpr const char* MenuHotkeys = "LMSWAH";

// Fills program.main.menuTable from the edition's comma-separated menu text, row by row;
// fields are trimmed of leading and trailing blanks.
void buildMenuTable(Program& program);

// Draws the bar: the text is printed, grabbed and put back by exclusive-or on the grey bar,
// so it shows black, three pixels lower than printed.
void drawMenuBar(Program& program);

// The pull-down's left edge x of menu m (the number in field 0).
int menuX(const Program& program, int m);

// The number of items of menu m: one less than its first empty item field (5 if none).
int menuItemCount(const Program& program, int m);

// The menu whose pull-down starts at or left of pixel x (the last one whose x is not
// greater). A press left of the first menu counts as a press on menu 0.
int menuUnder(const Program& program, int x);

// Opens menu m and runs its loop until the menu is closed or an item has taken the program
// elsewhere. byMouse: opened by a press on the bar (some editions then start on item 1).
void openMenu(Program& program, int m, bool byMouse = false);

// Puts the background under the open menu back and clears keyCode and keyText.
void closeMenu(Program& program);

}  // namespace glossomat
