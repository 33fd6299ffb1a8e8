// The main screen: its start, the word browser, opening menus, help and the end.
#include "menus/main_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/menu_fixture.h"
#include "platform/cp437.h"

namespace glossomat {
namespace {

// Fixture that runs the main screen on the menu test program and reports whether runMainScreen
// returned before the scripted input ran out.
struct MainScreenTest : MenuTest {
  // True when runMainScreen returned; false when it still waits at the script's end.
  bool ends() {
    return runsToEnd([&] { runMainScreen(program); });
  }
};

// Every option is first set to a value other than its start value, so the checks below show that
// runMainScreen resets the selections, the word index, the letter table flag and palette entry 3
// itself; Alt+S then opens "Sprache" so its tick and highlight can be read.
TEST_F(MainScreenTest, StartsWithBarBoxesDefaultPaletteAndInitialOptions) {
  program.main.menuSelection = {1, 1, 1, 1, 1, 1};
  program.main.currentWord = 5;
  program.letterTableShown = 1;
  machine.screen.setPalette(3, 32);
  key(scan::AltS);
  // The screen must still be waiting at the script's end, because a returned loop would mean it
  // ended and nothing could be looked at.
  ASSERT_FALSE(ends());
  const auto& main = program.main;
  // These are the same selections the menu fixture sets up, so the menu tests start from the state
  // the main screen creates.
  EXPECT_EQ(main.menuSelection, (std::array<int, 6>{0, 0, 4, 4, 4, 0}));
  EXPECT_EQ(main.currentWord, 0);
  EXPECT_EQ(program.letterTableShown, 0);
  EXPECT_EQ(machine.screen.paletteValue(3), 3);
  EXPECT_EQ(textAtPixel(machine.screen, 8, 3, 7, 7), "Lektion");
  // The left and right word boxes have their frames at x 10 and x 330, both at y 50.
  EXPECT_EQ(machine.screen.point(10, 50), 7);  // the left word box's frame
  EXPECT_EQ(machine.screen.point(330, 50), 7);
  // "Englisch-Deutsch" is ticked, "Deutsch-Englisch" highlighted.
  EXPECT_EQ(itemText(2, 2), "\xfb Englisch-Deutsch");
  EXPECT_EQ(highlightedText(2, 1), "  Deutsch-Englisch");
}

// Menu 3 ("Wort") and menu 4 ("Abfrage") are opened through their Alt keys, each in a fresh
// program: on both, item 2 starts ticked and item 3 does not.
TEST_F(MainScreenTest, InitialTicksOfTheOtherOptionMenus) {
  for (int scanCode : {scan::AltW, scan::AltA}) {
    MenuProgram p;
    p.key(scanCode);
    ASSERT_FALSE(p.runsToEnd([&] { runMainScreen(p.program); }));
    // Maps the scan code back to its menu index, 3 for Alt+W and 4 for Alt+A.
    const int m = scanCode == scan::AltW ? 3 : 4;
    EXPECT_EQ(p.itemText(m, 2).substr(0, 2), "\xfb ") << m;
    EXPECT_EQ(p.itemText(m, 3).substr(0, 2), "  ") << m;
  }
}

// One browsing case: its label, the scan codes fed in order, and the word index expected
// afterwards.
struct BrowseCase {
  const char* what;
  std::vector<int> keys;  // scan codes
  int word;
};

TEST_F(MainScreenTest, CursorKeysBrowseTheLoadedPairs) {
  // With three pairs loaded, the index stays between 0 and 2: four Downs from 0 stop at 2, Up at 0
  // stays at 0, and Right moves forward just as Down does.
  const BrowseCase cases[] = {
      {"down", {scan::Down}, 1},
      {"right", {scan::Right, scan::Right}, 2},
      {"past the last pair", {scan::Down, scan::Down, scan::Down, scan::Down}, 2},
      {"up on the first pair", {scan::Up}, 0},
      {"left goes back", {scan::Down, scan::Down, scan::Left}, 1},
      {"up goes back", {scan::Down, scan::Up}, 0},
  };
  const char* foreign[] = {"house", "tree", "to go@to leave"};
  const char* german[] = {"Haus", "Baum", "gehen"};
  const char* shownLeft[] = {"house", "tree", "to go "};  // "@" breaks the line
  for (const BrowseCase& c : cases) {
    MenuProgram p;
    for (int i = 0; i < 3; ++i) {
      p.program.foreignWords[i] = foreign[i];
      p.program.germanWords[i] = german[i];
    }
    for (int k : c.keys) p.key(k);
    ASSERT_FALSE(p.runsToEnd([&] { runMainScreen(p.program); })) << c.what;
    EXPECT_EQ(p.program.main.currentWord, c.word) << c.what;
    // Each box shows the word followed by two blanks, so for word 2 the left box must read "to go
    // " plus "  ".
    const std::string left = std::string(shownLeft[c.word]) + "  ";
    // The foreign word is at row 5, column 5 and the German word at row 5, column 45.
    EXPECT_EQ(textAt(p.machine.screen, 5, 5, static_cast<int>(left.size())), left) << c.what;
    const std::string right = std::string(german[c.word]) + "  ";
    EXPECT_EQ(textAt(p.machine.screen, 5, 45, static_cast<int>(right.size())), right) << c.what;
  }
}

// With no words loaded, cursor keys and a typed letter leave the index at 0 and both box interiors
// black, inside the frames at x 10 and x 330.
TEST_F(MainScreenTest, WithoutALessonTheBoxesStayEmpty) {
  key(scan::Down);
  key(scan::Up);
  host.type("x");
  ASSERT_FALSE(ends());
  EXPECT_EQ(program.main.currentWord, 0);
  EXPECT_TRUE(regionIs(machine.screen, 11, 51, 307, 147, 0));
  EXPECT_TRUE(regionIs(machine.screen, 331, 51, 627, 147, 0));
}

TEST_F(MainScreenTest, BrowsingStopsAtTheEndOfAFullStore) {
  for (int i = 0; i < StoreSize; ++i) program.foreignWords[i] = "w" + std::to_string(i);
  // Three presses more than there are slots; the index still stops at 1000.
  for (int i = 0; i < StoreSize + 3; ++i) key(scan::Down);
  // Esc makes runMainScreen return, so the index can be read after a completed run.
  host.key("\x1b");
  ASSERT_TRUE(ends());
  EXPECT_EQ(program.main.currentWord, 1000);
}

// Only Alt+L opens menu 0; a plain "L", typed in a fresh program, leaves it closed.
TEST_F(MainScreenTest, AltLetterOpensItsMenuAPlainLetterDoesNot) {
  key(scan::AltL);
  ASSERT_FALSE(ends());
  EXPECT_TRUE(menuShown(0));

  MenuProgram p;
  p.host.type("L");
  ASSERT_FALSE(p.runsToEnd([&] { runMainScreen(p.program); }));
  EXPECT_FALSE(p.menuShown(0));
}

TEST_F(MainScreenTest, EveryMenuHasItsAltKey) {
  const std::pair<int, int> keys[] = {{scan::AltL, 0}, {scan::AltM, 1}, {scan::AltS, 2},
                                      {scan::AltW, 3}, {scan::AltA, 4}, {scan::AltH, 5}};
  for (auto [scanCode, m] : keys) {
    MenuProgram p;
    p.key(scanCode);
    ASSERT_FALSE(p.runsToEnd([&] { runMainScreen(p.program); }));
    EXPECT_TRUE(p.menuShown(m)) << m;
  }
}

// x 264 falls in "Wort" because 250 ≤ 264 < 320, so a press in the bar at that x opens menu 3.
TEST_F(MainScreenTest, APressOnTheBarOpensTheMenuUnderIt) {
  host.click(33 * 8, 9);  // "Wort"
  ASSERT_FALSE(ends());
  EXPECT_TRUE(menuShown(3));
}

TEST_F(MainScreenTest, EscEndsTheProgram) {
  host.key("\x1b");
  EXPECT_TRUE(ends());
}

// From item 1 of "Lektion", two Downs reach item 3, "Ende"; Enter runs it and runMainScreen
// returns with the pull-down still on the screen.
TEST_F(MainScreenTest, EndQuitsWithItsMenuStillDrawn) {
  key(scan::AltL);
  key(scan::Down);
  key(scan::Down);
  host.key("\r");
  ASSERT_TRUE(ends());
  EXPECT_TRUE(menuShown(0));
}

TEST_F(MainScreenTest, EndChosenWithTheMouseQuitsAsWell) {
  host.click(16, 9);           // "Lektion"
  // y 60 lies within 56..69, the pixel rows of item 3, which is "Ende".
  host.click(40, 4 * 14 + 4);  // "Ende"
  EXPECT_TRUE(ends());
}

TEST_F(MainScreenTest, ClosingTheWindowEndsTheLoop) {
  // The pause lets the loop start before the window is closed; closing makes runMainScreen throw
  // QuitRequest instead of returning.
  host.pause(0.5);
  host.closeWindow();
  EXPECT_THROW(runMainScreen(program), QuitRequest);
}

TEST_F(MainScreenTest, F1ShowsTheMainScreenHelp) {
  // The help file has topics @2 and @3; F1 on the main screen shows topic 2's text and leaves
  // helpTopic at 2.
  putFile("ENGLISCH.hlp", "@2\r\nHier blaettern Sie.\r\n@3\r\nMenue\r\n");
  key(scan::F1);
  ASSERT_FALSE(ends());
  EXPECT_NE(findText(machine.screen, "Hier blaettern Sie.", 8), CellPosition{});
  EXPECT_EQ(program.helpTopic, 2);
}

TEST_F(MainScreenTest, TypingTheHiddenWordSwitchesTheCheatModeOn) {
  host.type("WIRBELSTURM");
  ASSERT_FALSE(ends());
  EXPECT_EQ(program.gameCheatMode, 1);
}

}  // namespace
}  // namespace glossomat
