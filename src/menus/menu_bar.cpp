#include "menus/menu_bar.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "frame/mouse.h"
#include "help/help.h"
#include "input/keys.h"
#include "input/pointer.h"
#include "menus/dispatch.h"
#include "screen/text_output.h"
#include "screen/ticker.h"

namespace glossomat {

namespace {

constexpr int MenuTop = 16;          // the pull-down's top edge, just under the bar
constexpr int MenuWidth = 160;       // the pull-down spans mx .. mx + 160
constexpr int MenuSaveBottom = 103;  // the saved background reaches down to here
constexpr int HoverRight = 152;      // a column counts as inside the box up to mx + 152
constexpr int LineChars = 18;        // width of an item line and of the highlight bar
constexpr unsigned char Tick = 251;

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool hasItem(const Program& program, int m, int field) {
  return field >= 1 && field < MenuFields && !program.main.menuTable[m][field].empty();
}

// A tick and a blank in front of a chosen option, two blanks otherwise.
std::string tickPrefix(const Program& program, int m, int i) {
  if ((program.main.menuSelection[m] >> i) & 1) return {static_cast<char>(Tick), ' '};
  return "  ";
}

// The prefix and the text of item i, padded and cut to the line width.
std::string itemLine(const Program& program, int m, int i) {
  return (tickPrefix(program, m, i) + program.main.menuTable[m][i] + std::string(20, ' '))
      .substr(0, LineChars);
}

int textColumn(int mx) {
  return mx / Screen::CellWidth + 2;
}

// The box with its items and ticks, as drawn on every (re)opening.
void drawPullDown(Program& program, int m, int mx, int k) {
  Screen& s = program.machine.screen;
  const int bottom = (k + 2) * Screen::CellHeight + 5;
  s.fillBox(mx, MenuTop, mx + MenuWidth, bottom, 7);
  s.line(mx, 18, mx, bottom, 15);
  s.line(mx, bottom, mx + MenuWidth, bottom, 8);
  s.line(mx + MenuWidth, 18, mx + MenuWidth, bottom, 8);
  s.box(mx + 2, 24, mx + MenuWidth - 2, bottom - 2, 0);
  for (int i = 1; i < MenuFields; ++i) {
    s.locate(i + 2, textColumn(mx));
    printColoured(program, tickPrefix(program, m, i) + program.main.menuTable[m][i], 7);
  }
}

// White letters on a black bar over the highlighted item.
void highlight(Program& program, int m, int mx) {
  Screen& s = program.machine.screen;
  s.locate(program.main.item + 2, textColumn(mx));
  s.setColour(15);
  s.print(itemLine(program, m, program.main.item));
}

void unhighlight(Program& program, int m, int mx) {
  Screen& s = program.machine.screen;
  const int top = (program.main.item + 1) * Screen::CellHeight;
  s.fillBox(mx + 3, top, mx + HoverRight, top + Screen::CellHeight, 7);
  s.locate(program.main.item + 2, textColumn(mx));
  printColoured(program, itemLine(program, m, program.main.item), 7);
}

void waitForRelease(Program& program) {
  while (mouseButtons(program) != 0) {
  }
}

void restoreBackground(Program& program, int m) {
  program.machine.screen.put(menuX(program, m), MenuTop, program.main.screenSave, PutMode::Copy);
}

// A press while the menu is open: may close it (keyCode 27), execute an item (keyCode 13,
// item set) or switch to another menu (m set).
void handleClick(Program& program, int& m, int mx, int px, int py) {
  const int col = px / Screen::CellWidth;
  const int row = py / Screen::CellHeight;
  waitForRelease(program);
  if (row > 6) {
    program.keyCode = key::Esc;
  } else if (row == 0) {
    const int under = menuUnder(program, col * Screen::CellWidth);
    if (under == m) {
      program.keyCode = key::Esc;
      program.keyText = "\x1b";
    } else {
      m = under;
    }
  } else if (mx <= col * Screen::CellWidth && col * Screen::CellWidth <= mx + HoverRight) {
    if (!hasItem(program, m, row - 1)) {
      program.keyCode = 0;
    } else if (row > 1) {
      program.main.item = row - 1;
      program.keyCode = key::Enter;
    }
  } else {
    program.keyCode = key::Esc;
  }
}

}  // namespace

void buildMenuTable(Program& program) {
  std::string_view text = program.edition.menuText;
  for (int m = 0; m < MenuCount; ++m) {
    for (int f = 0; f < MenuFields; ++f) {
      const std::size_t comma = text.find(',');
      program.main.menuTable[m][f] = std::string(trimBlanks(text.substr(0, comma)));
      text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    }
  }
}

void drawMenuBar(Program& program) {
  Screen& s = program.machine.screen;
  auto& save = program.main.screenSave;
  s.locate(1, 1);
  s.setColour(7);
  s.print(MenuBarText);
  s.newLine();
  s.grab(1, 1, 635, 16, save);
  s.fillBox(1, 1, 640, BarBottom, 7);
  s.line(1, 1, 640, 1, 15);
  s.line(1, 1, 1, BarBottom, 15);
  s.line(1, BarBottom, 640, BarBottom, 8);
  s.line(640, 1, 640, BarBottom, 8);
  s.put(1, 4, save, PutMode::Xor);
}

int menuX(const Program& program, int m) {
  return std::atoi(program.main.menuTable[m][0].c_str());
}

int menuItemCount(const Program& program, int m) {
  for (int f = 1; f < MenuFields; ++f)
    if (program.main.menuTable[m][f].empty()) return f - 1;
  return MenuFields - 1;
}

int menuUnder(const Program& program, int x) {
  int j = 0;
  while (j < MenuCount && menuX(program, j) <= x) ++j;
  if (j == MenuCount) return MenuCount - 1;
  // Left of the first menu there is no table entry; such a press belongs to the first menu.
  return std::max(j - 1, 0);
}

void openMenu(Program& program, int m, bool byMouse) {
  Screen& s = program.machine.screen;
  auto& main = program.main;
  if (byMouse && program.edition.mouseMenuStartsAtFirstItem) main.item = 1;

  int savedMenu = m;
  int mx = 0;
  bool grabBackground = true;
  for (;;) {
    // (Re)open: the background is grabbed only when a menu is newly opened; a redraw after
    // an option change draws over the menu already there.
    if (grabBackground) {
      updatePointer(program, pointerRequest::Hide);
      mx = menuX(program, m);
      s.grab(mx, MenuTop, mx + MenuWidth, MenuSaveBottom, main.screenSave);
    }
    main.openMenuX = mx;
    const int k = menuItemCount(program, m);
    if (main.item < 1 || main.item > k) main.item = 1;
    drawPullDown(program, m, mx, k);
    savedMenu = m;
    highlight(program, m, mx);
    waitForRelease(program);
    updatePointer(program, pointerRequest::Track);

    grabBackground = false;
    bool reopen = false;
    while (!reopen) {
      program.helpTopic = MenuHelpTopic;
      updatePointer(program, pointerRequest::Track);
      program.keyText = program.machine.inkey();
      const int buttons = mouseButtons(program);
      program.keyCode = 0;
      const int px = mouseX(program);
      const int py = mouseY(program);
      const int col = px / Screen::CellWidth;
      const int row = py / Screen::CellHeight;

      // Hovering over another item moves the highlight there.
      if (row - 1 != main.item && mx <= col * Screen::CellWidth &&
          col * Screen::CellWidth <= mx + HoverRight && row > 1 && row < 6) {
        updatePointer(program, pointerRequest::Hide);
        if (hasItem(program, m, row - 1)) {
          unhighlight(program, m, mx);
          main.item = row - 1;
          program.keyText = std::string(1, '\0');
        }
      }
      stepTicker(program, TickerStep);
      if (program.keyText.empty() && buttons == 0) continue;

      if (buttons == 0) {
        readKeyCode(program);
        if (program.keyCode == key::F1) showHelp(program, MenuHelpTopic);
      }
      updatePointer(program, pointerRequest::Hide);
      unhighlight(program, m, mx);
      if (buttons != 0) handleClick(program, m, mx, px, py);

      switch (program.keyCode) {
        case key::Enter:
          if (executeItem(program, m, main.item, mx) == ItemOutcome::Back) return;
          reopen = true;
          continue;
        case key::Esc:
          closeMenu(program);
          return;
        case key::Up:
          main.item = std::max(main.item - 1, 1);
          break;
        case key::Down:
          if (hasItem(program, m, main.item + 1)) ++main.item;
          break;
        case key::Left:
          m = m == 0 ? MenuCount - 1 : m - 1;
          break;
        case key::Right:
          m = m == MenuCount - 1 ? 0 : m + 1;
          break;
        default:
          break;
      }
      if (m != savedMenu) {
        restoreBackground(program, savedMenu);
        grabBackground = true;
        reopen = true;
      } else {
        highlight(program, m, mx);
      }
    }
  }
}

void closeMenu(Program& program) {
  program.keyCode = 0;
  program.keyText.clear();
  program.machine.screen.put(program.main.openMenuX, MenuTop, program.main.screenSave, PutMode::Copy);
}

}  // namespace glossomat
