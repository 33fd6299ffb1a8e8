// Executing menu items: the option bits and their ticks, the limit prompts, and the items
// that leave the menu.
#include "menus/dispatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/menu_fixture.h"
#include "platform/cp437.h"

namespace glossomat {
namespace {

using DispatchTest = MenuTest;

// Enter on each item in turn, reached with cursor keys from item 1 and back.
void choose(MenuProgram& p, const std::vector<int>& items) {
  for (int item : items) {
    for (int i = 1; i < item; ++i) p.key(scan::Down);
    p.host.key("\r");
    for (int i = 1; i < item; ++i) p.key(scan::Up);
  }
}

struct OptionCase {
  const char* what;
  int menu;
  std::vector<int> items;  // chosen one after the other
  int selection;
};

TEST_F(DispatchTest, OptionsSetTheirBitsAndTheRedrawnMenuShowsThem) {
  const OptionCase cases[] = {
      {"initial ticks", 2, {}, 4},
      {"language: the other direction", 2, {1}, 2},
      {"language: back again", 2, {1, 2}, 4},
      {"word: once moves the tick", 3, {1}, 2},
      {"word: once again keeps it", 3, {1, 1}, 2},
      {"word: capitals toggle on", 3, {4}, 4 | 16},
      {"word: capitals stay with the pair", 3, {4, 1}, 2 | 16},
      {"word: capitals toggle off", 3, {4, 1, 4}, 2},
      {"order: lesson order", 4, {1}, 2},
      {"order: shuffled again", 4, {1, 2}, 4},
  };
  for (const OptionCase& c : cases) {
    MenuProgram p;
    choose(p, c.items);
    ASSERT_FALSE(p.menuCloses(c.menu)) << c.what;
    EXPECT_EQ(p.program.main.menuSelection[c.menu], c.selection) << c.what;
  }
}

TEST_F(DispatchTest, TicksMatchTheSelectionAtEveryRedraw) {
  // After each choice the menu is drawn anew; the script runs out after a growing prefix.
  const std::vector<int> items = {1, 4, 2, 4, 1};
  for (std::size_t n = 0; n <= items.size(); ++n) {
    MenuProgram p;
    choose(p, std::vector<int>(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(n)));
    ASSERT_FALSE(p.menuCloses(3));
    int bits = 0;
    for (int i = 1; i <= 4; ++i) {
      const bool onBar = p.highlighted(3, i);
      if (textAt(p.machine.screen, i + 2, menuColumn(3), 1, onBar ? 0 : 7) == "\xfb") bits |= 1 << i;
    }
    EXPECT_EQ(bits, p.program.main.menuSelection[3]) << "after " << n << " choices";
  }
}

struct PromptCase {
  const char* what;
  int menu;
  std::string keys;  // typed into the prompt
  int limit;
  bool ticked;
};

TEST_F(DispatchTest, LimitPromptsTakeDigitsUpToTheirLength) {
  const PromptCase cases[] = {
      {"Esc gives up", 3, "12\x1b", 0, false},
      {"two digits", 3, "12\r", 12, true},
      {"zero is off", 3, "0\r", 0, false},
      {"nothing typed is off", 3, "\r", 0, false},
      {"a fifth digit is refused", 3, "12345\r", 1234, true},
      {"a zero inside counts", 3, "105\r", 105, true},
      {"letters and signs are ignored", 3, "1a-+ .2\r", 12, true},
      {"backspace removes the last digit", 3, "12\b3\r", 13, true},
      {"backspace on nothing does nothing", 3, "\b\b7\r", 7, true},
      {"count: a ninth digit is refused", 4, "123456789\r", 12345678, true},
      {"count: esc", 4, "5\x1b", 0, false},
  };
  for (const PromptCase& c : cases) {
    MenuProgram p;
    p.key(scan::Down);
    p.key(scan::Down);
    p.host.key("\r");  // "Zeit begrenzt" / "Anzahl begrenzt"
    p.host.type(c.keys);
    ASSERT_FALSE(p.menuCloses(c.menu)) << c.what;
    const auto& main = p.program.main;
    EXPECT_EQ(c.menu == 3 ? main.timeLimitSeconds : main.countLimit, c.limit) << c.what;
    EXPECT_EQ((main.menuSelection[c.menu] & 8) != 0, c.ticked) << c.what;
    EXPECT_EQ(main.menuSelection[c.menu] & ~8, 4) << c.what;
    EXPECT_TRUE(p.highlighted(c.menu, 3)) << c.what;  // the menu is drawn again
  }
}

TEST_F(DispatchTest, PromptShowsTheTypedDigitsOverTheItem) {
  key(scan::Down);
  key(scan::Down);
  host.key("\r");
  host.type("42");
  ASSERT_FALSE(menuCloses(3));  // still in the prompt
  EXPECT_EQ(textAt(machine.screen, 5, menuColumn(3), 18), "  Sekunden: 42_   ");
  EXPECT_EQ(cellForeground(machine.screen, 5, menuColumn(3) + 12), 15);
}

TEST_F(DispatchTest, ChoosingATickedLimitClearsItWithoutAPrompt) {
  program.main.menuSelection[3] = 4 | 8;
  program.main.timeLimitSeconds = 12;
  key(scan::Down);
  key(scan::Down);
  host.key("\r");
  host.type("5");  // no prompt is waiting for this digit
  ASSERT_FALSE(menuCloses(3));
  EXPECT_EQ(program.main.menuSelection[3], 4);
  EXPECT_TRUE(highlighted(3, 3));
  EXPECT_EQ(highlightedText(3, 3), "  Zeit begrenzt   ");
}

TEST_F(DispatchTest, EndLeavesEscWithTheMenuStillOnScreen) {
  key(scan::Down);
  key(scan::Down);
  host.key("\r");
  ASSERT_TRUE(menuCloses(0));
  EXPECT_EQ(program.keyCode, 27);
  EXPECT_EQ(program.keyText, "\x1b");
  EXPECT_TRUE(menuShown(0));
}

TEST_F(DispatchTest, RussianEndIsTheFourthItem) {
  MenuProgram p(russianEdition());
  for (int i = 0; i < 3; ++i) p.key(scan::Down);
  p.host.key("\r");
  ASSERT_TRUE(p.menuCloses(0));
  EXPECT_EQ(p.program.keyCode, 27);
}

TEST_F(DispatchTest, InfoClosesItsMenuAndShowsTheTitleBox) {
  key(scan::Down);
  host.key("\r");
  ASSERT_FALSE(menuCloses(5));  // the title box waits
  EXPECT_FALSE(menuShown(5));
  EXPECT_NE(findText(machine.screen, "GLOSSOMAT", 7), CellPosition{});
  host.key(" ");
  ASSERT_TRUE(runsToEnd([&] {
    while (!host.scriptDone()) machine.inkey();
  }));
}

TEST_F(DispatchTest, AfterTheStatisticsTheModeMenuIsOpenAgain) {
  key(scan::Down);
  host.key("\r");
  host.key("\x1b");  // closes the statistics screen; not passed on to the menu
  ASSERT_FALSE(menuCloses(1));
  EXPECT_TRUE(menuShown(1));
  EXPECT_TRUE(highlighted(1, 2));
  EXPECT_EQ(findText(machine.screen, "ERFOLGS", 7), CellPosition{});
  EXPECT_TRUE(regionIs(machine.screen, 140, 158, 540, 334, 0));
}

TEST_F(DispatchTest, AClickClosingTheStatisticsIsNotTakenByTheMenu) {
  key(scan::Down);
  host.key("\r");
  host.pause(0.5);
  host.click(600, 300);  // outside the menu: taken by the menu it would close it
  ASSERT_FALSE(menuCloses(1));
  EXPECT_TRUE(menuShown(1));
}

TEST_F(DispatchTest, HelpItemShowsHelpAndRedrawsTheMenu) {
  host.key("\r");
  ASSERT_FALSE(menuCloses(5));  // the help window waits (no help file here)
  EXPECT_NE(findText(machine.screen, "Die Hilfedatei fehlt!", 8), CellPosition{});

  MenuProgram p;
  p.host.key("\r");
  p.host.key(" ");
  ASSERT_FALSE(p.menuCloses(5));
  EXPECT_TRUE(p.menuShown(5));
  EXPECT_TRUE(p.highlighted(5, 1));
  EXPECT_EQ(findText(p.machine.screen, "Die Hilfedatei fehlt!", 8), CellPosition{});
}

TEST_F(DispatchTest, CheckingWordsClosesTheMenuAndRunsAQuiz) {
  program.foreignWords[0] = "house";
  program.germanWords[0] = "Haus";
  host.key("\r");
  ASSERT_FALSE(menuCloses(1));  // the run waits for the answer
  EXPECT_FALSE(menuShown(1));
  EXPECT_TRUE(regionIs(machine.screen, 1, 1, 639, 18, 0));  // the run hides the bar

  MenuProgram p;
  p.program.foreignWords[0] = "house";
  p.program.germanWords[0] = "Haus";
  p.host.key("\r");
  p.host.key("\x1b");
  ASSERT_TRUE(p.menuCloses(1));
  EXPECT_EQ(textAtPixel(p.machine.screen, 8, 3, 7, 7), "Lektion");  // the run drew it again
}

TEST_F(DispatchTest, LessonItemsDuringAnAnswerOnlyCloseTheMenu) {
  // Editor, chooser and keyboard screen would each wait for input over the quiz screen;
  // during an answer they must not start, so the menu closes at once.
  struct Case {
    const char* what;
    const Edition& edition;
    int item;
  } cases[] = {
      {"Lektion eingeben", englishEdition(), 1},
      {"Lektion wählen", englishEdition(), 2},
      {"Russ. Tastatur", russianEdition(), 3},
  };
  for (const Case& c : cases) {
    MenuProgram p(c.edition);
    p.putFile("TIERE.VOC", "TIERE.VOC\r\nhouse_Haus\r\n");  // something the chooser would list
    p.program.foreignWords[0] = "cat";
    p.program.germanWords[0] = "Katze";
    p.program.quiz.runActive = true;
    for (int i = 1; i < c.item; ++i) p.key(scan::Down);
    p.host.key("\r");
    ASSERT_TRUE(p.menuCloses(0)) << c.what;
    EXPECT_FALSE(p.menuShown(0)) << c.what;
    EXPECT_EQ(p.program.keyCode, 0) << c.what;
    EXPECT_EQ(textAtPixel(p.machine.screen, 8, 3, 7, 7), "Lektion") << c.what;  // bar untouched
    EXPECT_EQ(p.program.foreignWords[0], "cat") << c.what;
    EXPECT_EQ(p.program.letterTableShown, 0) << c.what;
  }
}

}  // namespace
}  // namespace glossomat
