#pragma once
// A program with the menu bar drawn and the options as a fresh main screen has them, and
// helpers to run a menu until the script is used up (the menu is then still open) and to
// read what an open pull-down shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "host/headless/headless_host.h"
#include "menus/menu_bar.h"
#include "support/program_fixture.h"
#include "support/screen_text.h"

namespace glossomat {

// Pull-down x positions and their text columns (x / 8 + 2).
constexpr int MenuXs[] = {1, 90, 163, 250, 320, 475};
constexpr int menuColumn(int m) {
  return MenuXs[m] / 8 + 2;
}

// Scan codes for the script.
namespace scan {
constexpr int Up = 72, Down = 80, Left = 75, Right = 77, F1 = 59;
constexpr int AltL = 38, AltM = 50, AltS = 31, AltW = 17, AltA = 30, AltH = 35, AltB = 48;
}  // namespace scan

struct MenuProgram : HeadlessProgram {
  explicit MenuProgram(const Edition& edition = englishEdition()) : HeadlessProgram(edition) {
    machine.graphicsMode();
    buildMenuTable(program);
    program.main.menuSelection = {0, 0, 4, 4, 4, 0};
    drawMenuBar(program);
    host.setExhaustTimeout(1.0);
  }

  // Runs `body` until it returns (true) or the script is used up while it still waits (false).
  bool runsToEnd(const std::function<void()>& body) {
    try {
      body();
      return true;
    } catch (const ScriptExhausted&) {
      return false;
    }
  }

  // Opens menu m and runs its loop; false when the menu is still open at the script's end.
  bool menuCloses(int m, bool byMouse = false) {
    return runsToEnd([&] { openMenu(program, m, byMouse); });
  }

  void key(int scanCode) { host.extendedKey(scanCode); }

  // The 18 cells of item i of menu m read on the grey box, or on the black highlight bar.
  std::string itemText(int m, int i) const { return textAt(machine.screen, i + 2, menuColumn(m), 18, 7); }
  std::string highlightedText(int m, int i) const {
    return textAt(machine.screen, i + 2, menuColumn(m), 18, 0);
  }
  // True when item i of menu m shows as the white-on-black highlight bar.
  bool highlighted(int m, int i) const {
    const Screen& s = machine.screen;
    const int x = (menuColumn(m) - 1) * 8, y = (i + 1) * 14;
    return countColour(s, x, y, x + 18 * 8 - 1, y + 13, 7) == 0 &&
           countColour(s, x, y, x + 18 * 8 - 1, y + 13, 15) > 0;
  }
  // True when menu m's pull-down is on the screen (its grey left half below the bar).
  bool menuShown(int m) const {
    const Screen& s = machine.screen;
    return s.point(MenuXs[m] + 1, 20) == 7 && s.point(MenuXs[m], 20) == 15;
  }
};

struct MenuTest : ::testing::Test, MenuProgram {};

}  // namespace glossomat
