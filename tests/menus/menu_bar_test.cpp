// The menu bar and its pull-downs: the table, the drawing, and the menu loop driven by keys,
// clicks and hovering.
#include "menus/menu_bar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "input/mouse_poll.h"
#include "menus/menu_fixture.h"
#include "platform/cp437.h"

namespace glossomat {
namespace {

// The menu text holds six rows of six comma-ended fields, an x position and up to five items,
// trimmed of spaces; the final row's last field ends with the text rather than a comma.
// menuItemCount counts the filled items: 3 for "Lektion", 4 for "Wort" and 2 for "Hilfe".
TEST(MenuTable, IsReadRowByRowWithFieldsTrimmed) {
  Edition edition = englishEdition();
  edition.menuText = cp437(
      " 1 ,  Lektion eingeben,Lektion wählen  , Ende ,,,"
      "90,Vokabeln prüfen,Erfolgsübersicht,Pac-Männchen,,,"
      "163,Deutsch-Englisch,Englisch-Deutsch,,,,"
      "250,Einmal abfragen,Bis richtig,Zeit begrenzt,Großschrift,,"
      "320,Der Reihe nach,Mischen,Anzahl begrenzt,,,"
      "475,Hilfe,Info,,,");
  HeadlessProgram p(edition);
  buildMenuTable(p.program);
  const auto& table = p.program.main.menuTable;
  EXPECT_EQ(table[0],
            (std::array<std::string, 6>{"1", "Lektion eingeben", cp437("Lektion wählen"), "Ende", "", ""}));
  EXPECT_EQ(table[3][4], cp437("Großschrift"));
  EXPECT_EQ(table[5], (std::array<std::string, 6>{"475", "Hilfe", "Info", "", "", ""}));
  EXPECT_EQ(menuItemCount(p.program, 0), 3);
  EXPECT_EQ(menuItemCount(p.program, 3), 4);
  EXPECT_EQ(menuItemCount(p.program, 5), 2);
}

// Menus 0 to 2 have edition-specific items, for example the Russian "Lektion" menu with "Ende" as
// its fourth item. Menus 3 to 5 and the English x positions are the same in both editions.
TEST(MenuTable, EditionsDifferInTheirFirstThreeMenus) {
  HeadlessProgram english(englishEdition()), russian(russianEdition());
  buildMenuTable(english.program);
  buildMenuTable(russian.program);
  const auto& e = english.program.main.menuTable;
  const auto& r = russian.program.main.menuTable;
  EXPECT_EQ(r[0][3], "Russ. Tastatur");
  EXPECT_EQ(r[0][4], "Ende");
  EXPECT_EQ(r[1][3], cp437("Ruß-Mann-Spiel"));
  EXPECT_EQ(r[2][1], "Deutsch-Russisch");
  EXPECT_EQ(e[1][3], cp437("Pac-Männchen"));
  for (int m = 0; m < 6; ++m) EXPECT_EQ(menuX(english.program, m), MenuXs[m]);
  for (int m = 3; m < 6; ++m) EXPECT_EQ(e[m], r[m]);
}

TEST(MenuTable, APressIsOnTheMenuWhosePullDownStartsAtOrLeftOfIt) {
  HeadlessProgram p;
  buildMenuTable(p.program);
  // x: 0 lies left of the first menu, which starts at 1; it counts as the first menu.
  const std::vector<std::pair<int, int>> cases = {{0, 0},   {1, 0},   {89, 0},  {90, 1},  {162, 1}, {163, 2},
                                                  {250, 3}, {319, 3}, {474, 4}, {475, 5}, {639, 5}};
  for (auto [x, m] : cases) EXPECT_EQ(menuUnder(p.program, x), m) << "x " << x;
}

// The bar has a white top and left edge, a dark bottom edge at y 18 and a grey fill, with black
// text starting at pixel y 3.
TEST_F(MenuTest, BarIsGreyWithBevelAndBlackTextThreePixelsLow) {
  const Screen& s = machine.screen;
  EXPECT_TRUE(regionIs(s, 1, 1, 639, 1, 15));    // top edge
  EXPECT_TRUE(regionIs(s, 1, 1, 1, 17, 15));     // left edge
  EXPECT_TRUE(regionIs(s, 1, 18, 639, 18, 8));   // bottom edge
  EXPECT_TRUE(regionIs(s, 600, 2, 639, 17, 7));  // grey right of the text
  EXPECT_EQ(s.point(639, 10), 7);                // the right edge lies at x 640, off screen
  EXPECT_EQ(textAtPixel(s, 8, 3, 7, 7), "Lektion");
  EXPECT_EQ(textAtPixel(s, 320, 3, 7, 7), "Abfrage");
  EXPECT_EQ(textAtPixel(s, 560, 3, 5, 7), "Hilfe");
  EXPECT_GT(countColour(s, 8, 3, 63, 16, 0), 20);  // the letters are black
  // Inside the bevel no white pixel is left.
  EXPECT_EQ(countColour(s, 2, 2, 639, 17, 15), 0);
  EXPECT_TRUE(regionIs(s, 0, 19, 639, 27, 0));  // nothing below the bar
}

// "Wort" starts at x 250 and its box ends at y 89 (6 × 14 + 5) for four items. It has a white left
// edge, dark bottom and right edges (the right one at x 410) and black inner lines at y 24 and y
// 87.
TEST_F(MenuTest, OpenMenuShowsBoxTicksAndHighlight) {
  host.pause(0.1);
  ASSERT_FALSE(menuCloses(3));  // "Wort": four items, "Bis richtig" ticked, item 1 highlighted
  const Screen& s = machine.screen;
  const int mx = 250, bottom = 6 * 14 + 5;
  EXPECT_TRUE(regionIs(s, mx + 1, 19, mx + 159, 23, 7));
  EXPECT_TRUE(regionIs(s, mx, 18, mx, bottom - 1, 15));
  EXPECT_TRUE(regionIs(s, mx, bottom, mx + 160, bottom, 8));
  EXPECT_TRUE(regionIs(s, mx + 160, 18, mx + 160, bottom - 1, 8));
  EXPECT_TRUE(regionIs(s, mx + 2, 24, mx + 158, 24, 0));
  EXPECT_TRUE(regionIs(s, mx + 2, bottom - 2, mx + 158, bottom - 2, 0));
  EXPECT_TRUE(regionIs(s, mx + 1, bottom + 1, mx + 160, 103, 0));  // below the box: as before
  EXPECT_EQ(highlightedText(3, 1), "  Einmal abfragen ");
  EXPECT_TRUE(highlighted(3, 1));
  // The highlighted item's text is white on the black bar.
  EXPECT_EQ(cellForeground(s, 3, menuColumn(3) + 2, 0), 15);
  EXPECT_EQ(itemText(3, 2), "\xfb Bis richtig     ");
  EXPECT_EQ(cellForeground(s, 4, menuColumn(3), 7), 0);  // the tick is black on grey
  EXPECT_EQ(itemText(3, 3), "  Zeit begrenzt   ");
  EXPECT_EQ(itemText(3, 4), cp437("  Großschrift     "));
}

// "Sprache" has two items, so its box ends at y 61 (4 × 14 + 5), two rows of 14 above the
// four-item box; three Downs from item 1 stop at item 2.
TEST_F(MenuTest, TwoItemMenuEndsAt61AndDownStopsOnItsLastItem) {
  key(scan::Down);
  key(scan::Down);
  key(scan::Down);
  ASSERT_FALSE(menuCloses(2));
  const Screen& s = machine.screen;
  EXPECT_TRUE(regionIs(s, 163, 61, 323, 61, 8));
  EXPECT_TRUE(regionIs(s, 164, 62, 323, 103, 0));
  EXPECT_EQ(program.main.item, 2);
  EXPECT_TRUE(highlighted(2, 2));
  EXPECT_FALSE(highlighted(2, 1));
}

// Left from menu 0 wraps around to menu 5 at x 475, and Right from menu 5 wraps around to menu 0
// at x 1; the menu that was left has its area black again, as it was before it opened.
TEST_F(MenuTest, LeftAndRightWrapAroundAndRestoreTheOldBackground) {
  key(scan::Left);
  ASSERT_FALSE(menuCloses(0));
  EXPECT_TRUE(menuShown(5));
  EXPECT_EQ(program.main.openMenuX, 475);
  EXPECT_TRUE(regionIs(machine.screen, 1, 19, 161, 103, 0));  // menu 0's area is black again

  MenuProgram p;
  p.key(scan::Right);
  ASSERT_FALSE(p.menuCloses(5));
  EXPECT_TRUE(p.menuShown(0));
  EXPECT_EQ(p.program.main.openMenuX, 1);
  EXPECT_TRUE(regionIs(p.machine.screen, 475, 19, 635, 103, 0));
}

// program.main.item outlives the menu: two Downs and Esc in "Lektion" leave it at 3, and "Wort"
// then opens on item 3.
TEST_F(MenuTest, HighlightedItemIsKeptBetweenMenus) {
  key(scan::Down);
  key(scan::Down);
  host.key("\x1b");
  ASSERT_TRUE(menuCloses(0));
  EXPECT_EQ(program.main.item, 3);
  ASSERT_FALSE(menuCloses(3));  // "Wort" opens on item 3
  EXPECT_TRUE(highlighted(3, 3));
  EXPECT_FALSE(highlighted(3, 1));
}

// Item 4 does not exist in the two-item "Sprache", so the highlight falls back to item 1.
TEST_F(MenuTest, HighlightedItemIsClampedToTheNewMenusItems) {
  key(scan::Down);
  key(scan::Down);
  key(scan::Down);  // item 4 of "Wort"
  key(scan::Left);  // "Sprache" has two items
  ASSERT_FALSE(menuCloses(3));
  EXPECT_TRUE(menuShown(2));
  EXPECT_EQ(program.main.item, 1);
  EXPECT_TRUE(highlighted(2, 1));
}

TEST_F(MenuTest, EscClosesAndRestoresTheScreen) {
  // The whole 640 × 350 screen is saved before the menu opens, so it can be compared after Esc.
  std::vector<std::uint8_t> before(machine.screen.pixels(), machine.screen.pixels() + 640 * 350);
  key(scan::Down);
  host.key("\x1b");
  ASSERT_TRUE(menuCloses(4));
  const std::vector<std::uint8_t> after(machine.screen.pixels(), machine.screen.pixels() + 640 * 350);
  // The ticker may have moved the bottom line; everything above it is as before.
  EXPECT_TRUE(std::equal(before.begin(), before.begin() + 640 * 336, after.begin()));
  // Esc is consumed by the menu, so neither key field carries it back to the caller.
  EXPECT_EQ(program.keyCode, 0);
  EXPECT_EQ(program.keyText, "");
}

// One click case: its label, the press position, and whether it closes "Wort".
struct ClickCase {
  const char* what;
  int x, y;
  bool closes;
};

TEST_F(MenuTest, ClicksCloseTheMenuOnlyOutsideItOrOnItsOwnBarWord) {
  // y 98 lies below the box bottom at 89, x 200 lies left of 250 and x 420 right of 410. y 86 is
  // in the row of a fifth item, which "Wort" lacks, and y 19 is in the top margin; none of these
  // runs an item, so selection 3 stays 4.
  const ClickCase cases[] = {
      {"its own bar word", 33 * 8, 8, true},
      {"below text row 7", 300, 7 * 14, true},
      {"beside the box", 200, 40, true},
      {"right of the box", 420, 40, true},
      {"an empty row of the box", 300, 6 * 14 + 2, false},
      {"the box's top margin", 300, 14 + 5, false},
  };
  for (const ClickCase& c : cases) {
    MenuProgram p;
    p.host.click(c.x, c.y);
    EXPECT_EQ(p.menuCloses(3), c.closes) << c.what;
    EXPECT_EQ(p.menuShown(3), !c.closes) << c.what;
    EXPECT_EQ(p.program.main.menuSelection[3], 4) << c.what;  // no item was executed
  }
}

TEST_F(MenuTest, ClickOnAnotherBarWordSwitchesMenus) {
  // x 176 is in "Sprache" (163 ≤ 176 < 250), so the open "Wort" closes and menu 2 opens.
  host.click(22 * 8, 8);  // "Sprache"
  ASSERT_FALSE(menuCloses(3));
  EXPECT_TRUE(menuShown(2));
  EXPECT_FALSE(menuShown(3));
}

TEST_F(MenuTest, PressLeftOfTheFirstMenuCountsAsTheFirstMenu) {
  host.click(3, 8);
  ASSERT_FALSE(menuCloses(2));
  EXPECT_TRUE(menuShown(0));
  // A second press there is a press on the open menu's own word: it closes.
  host.click(0, 5);
  // The second press, at x 0, is the input to reopening menu 0, and it closes that menu so the
  // loop returns.
  ASSERT_TRUE(runsToEnd([&] { openMenu(program, 0); }));
}

TEST_F(MenuTest, ClickOnAnItemExecutesIt) {
  // y 33 lies in item 1's rows 28..41; the click runs "Einmal abfragen", which sets selection 3 to
  // 2 and removes the tick from "Bis richtig".
  host.click(300, 2 * 14 + 5);  // "Einmal abfragen"
  ASSERT_FALSE(menuCloses(3));
  EXPECT_EQ(program.main.menuSelection[3], 2);
  EXPECT_EQ(program.main.item, 1);
  EXPECT_EQ(itemText(3, 2), "  Bis richtig     ");
}

TEST_F(MenuTest, HoverMovesTheHighlightWithoutAClick) {
  // y 59 lies in item 3's rows 56..69; the highlight follows the pointer, but nothing runs, so
  // selection 3 stays 4.
  host.mouseMove(300, 4 * 14 + 3);  // over item 3
  ASSERT_FALSE(menuCloses(3));
  EXPECT_EQ(program.main.item, 3);
  EXPECT_TRUE(highlighted(3, 3));
  EXPECT_FALSE(highlighted(3, 1));
  EXPECT_EQ(itemText(3, 1), "  Einmal abfragen ");
  EXPECT_EQ(program.main.menuSelection[3], 4);
}

TEST_F(MenuTest, HoverOverAnEmptyRowKeepsTheHighlight) {
  // x 200 is inside "Sprache", but y 59 is the row of a third item it lacks, so the highlight
  // stays on item 1.
  host.mouseMove(200, 4 * 14 + 3);  // row of item 3 of "Sprache", which has two items
  ASSERT_FALSE(menuCloses(2));
  EXPECT_EQ(program.main.item, 1);
  EXPECT_TRUE(highlighted(2, 1));
}

// When a bar press handled by pollMouse opens a menu, the edition flag mouseMenuStartsAtFirstItem
// decides between item 1 and the stored item 2; a menu opened by keyboard keeps item 2 in both
// editions.
TEST(MenuByMouse, RussianEditionStartsOnItemOneEnglishKeepsTheLastItem) {
  for (const Edition* edition : {&englishEdition(), &russianEdition()}) {
    MenuProgram p(*edition);
    p.program.main.item = 2;
    p.host.mouseMove(22 * 8, 5);
    p.host.mouseDown();
    p.host.mouseUp();
    EXPECT_FALSE(p.runsToEnd([&] {
      // pollMouse is called again and again until the script runs out, which is what ends the
      // loop.
      for (;;) pollMouse(p.program);
    }));
    ASSERT_TRUE(p.menuShown(2));
    const int expected = edition->mouseMenuStartsAtFirstItem ? 1 : 2;
    EXPECT_EQ(p.program.main.item, expected) << edition->languageWord;
    EXPECT_TRUE(p.highlighted(2, expected));

    // By keyboard both editions keep the last item.
    MenuProgram q(*edition);
    q.program.main.item = 2;
    EXPECT_FALSE(q.menuCloses(2));
    EXPECT_TRUE(q.highlighted(2, 2)) << edition->languageWord;
  }
}

TEST_F(MenuTest, PollMouseOpensTheMenuUnderThePressAndSwitchesThePointerOn) {
  host.click(0, 10);  // the very left edge of the bar
  host.key("\x1b");
  // Setting -1 and 0 first shows that pollMouse writes both fields itself.
  program.main.openMenuX = -1;
  program.mouseActive = 0;
  EXPECT_FALSE(runsToEnd([&] {
    for (;;) pollMouse(program);
  }));
  // x 0 maps to menu 0, whose x of 1 is recorded, and the queued Esc closes it again.
  EXPECT_EQ(program.main.openMenuX, 1);  // menu 0 was opened, and closed by the Esc
  EXPECT_FALSE(menuShown(0));
  EXPECT_EQ(program.mouseActive, 1);
  EXPECT_FALSE(machine.mousePointerVisible());
}

// With the Russian letter table shown, a click on it is turned into keyCode 158 within at most
// five polls. While the pointer is on the table, a colour-14 highlight shows and mouseActive is 0;
// the next poll, with the pointer off the table, removes the highlight and sets mouseActive to 1.
TEST(PollMouse, RussianLetterTableTakesClicksAndLosesItsHighlightElsewhere) {
  MenuProgram p(russianEdition());
  const Screen& s = p.machine.screen;
  p.program.letterTableShown = 1;
  p.host.click(92, 300);  // the third capital
  p.host.mouseMove(300, 200);
  int code = 0;
  for (int i = 0; i < 5 && code == 0; ++i) {
    p.program.keyCode = 0;
    pollMouse(p.program);
    code = p.program.keyCode;
  }
  EXPECT_EQ(code, 158);
  EXPECT_EQ(p.program.mouseActive, 0);
  EXPECT_GT(countColour(s, 88, 294, 100, 310, 14), 0);
  pollMouse(p.program);  // off the table
  EXPECT_EQ(countColour(s, 88, 294, 100, 310, 14), 0);
  EXPECT_EQ(p.program.mouseActive, 1);
}

TEST_F(MenuTest, F1OpensTheMenuHelpAndTheMenuStaysOpen) {
  // F1 inside a menu sets help topic 3 and opens the help window. The space after it closes that
  // window and the menu stays on item 1.
  key(scan::F1);
  host.key(" ");  // closes the help window ("Die Hilfedatei fehlt!" here)
  ASSERT_FALSE(menuCloses(1));
  EXPECT_TRUE(menuShown(1));
  EXPECT_EQ(program.helpTopic, 3);
  EXPECT_TRUE(highlighted(1, 1));
}

}  // namespace
}  // namespace glossomat
