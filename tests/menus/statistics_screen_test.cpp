// The statistics screen: its layout, the number format and what it leaves behind.
#include "menus/statistics_screen.h"

#include <gtest/gtest.h>

#include "menus/menu_fixture.h"
#include "platform/cp437.h"

namespace glossomat {
namespace {

// The shortest text of the value is padded to six characters on the left, and a longer text keeps
// its last six characters, so 1234567 shows as "234567" and 1e7 as " 1E+07".
TEST(StatisticsNumber, IsTheShortestTextPaddedAndCutToSix) {
  const std::pair<float, const char*> cases[] = {
      {0.0f, "     0"},       {7.0f, "     7"}, {123456.0f, "123456"},   {1234567.0f, "234567"},
      {9999999.0f, "999999"}, {1e7f, " 1E+07"}, {12345678.0f, "68E+07"}, {2.5f, "   2.5"},
  };
  for (auto [value, text] : cases) EXPECT_EQ(statisticsNumber(value), text) << value;
}

// Fixture whose number(row) reads the six cells at column 50 of a row on the grey background.
struct StatisticsTest : MenuTest {
  // Shows the screen and leaves it waiting at the script's end.
  void showWaiting() {
    ASSERT_FALSE(runsToEnd([&] { showStatistics(program); }));
  }
  std::string number(int row) const { return textAt(machine.screen, row, 50, 6, 7); }
};

TEST_F(StatisticsTest, WithoutAnyCountsAllEightNumbersAreZero) {
  showWaiting();
  // Rows 15 to 18 hold the overall counts and rows 20 to 23 today's counts; row 19 has none.
  for (int row : {15, 16, 17, 18, 20, 21, 22, 23}) EXPECT_EQ(number(row), "     0") << row;
  EXPECT_EQ(textAt(machine.screen, 15, 21, 27, 7), "       Insgesamt abgefragt:");
  EXPECT_EQ(textAt(machine.screen, 20, 21, 27, 7), "           Heute abgefragt:");
  EXPECT_EQ(textAt(machine.screen, 18, 30, 18, 7), "           falsch:");
  EXPECT_EQ(cellForeground(machine.screen, 15, 29, 7), 15 ^ 7);
  EXPECT_EQ(cellForeground(machine.screen, 15, 55, 7), 6 ^ 7);
  EXPECT_EQ(textAtPixel(machine.screen, 256, 169, 16, 7), cp437("ERFOLGSÜBERSICHT"));
}

// Upper rows show total plus today for slots 1 to 4: 20 + 5 = 25, 30 + 0 = 30, 40 + 5 = 45, and
// 1234567 + 10 = 1234577, which shows its last six digits; slot 0 appears in neither block.
TEST_F(StatisticsTest, ShowsTotalsPlusTodayAboveAndTodayBelow) {
  program.totalCounts = {0, 1234567, 20, 30, 40};
  program.todayCounts = {0, 10, 5, 0, 5};
  showWaiting();
  EXPECT_EQ(number(15), "234577");  // seven digits: the last six show
  EXPECT_EQ(number(16), "    25");
  EXPECT_EQ(number(17), "    30");
  EXPECT_EQ(number(18), "    45");
  EXPECT_EQ(number(20), "    10");
  EXPECT_EQ(number(21), "     5");
  EXPECT_EQ(number(22), "     0");
  EXPECT_EQ(number(23), "     5");
}

// Esc closes the screen and "x" is still waiting afterwards. The box area from (140, 158) to (540,
// 334) is black again, and the rows above it are untouched.
TEST_F(StatisticsTest, TheClosingKeyIsTakenAndTheAreaCleared) {
  host.key("\x1b");
  host.key("x");
  showStatistics(program);
  std::string next;
  for (int i = 0; i < 10 && next.empty(); ++i) next = machine.inkey();
  EXPECT_EQ(next, "x");  // only the closing key was read
  EXPECT_TRUE(regionIs(machine.screen, 140, 158, 540, 334, 0));
  EXPECT_TRUE(regionIs(machine.screen, 0, 19, 639, 157, 0));  // nothing above it was touched
}

// The ticker row 25 is read before the click closes the screen and must be identical afterwards.
TEST_F(StatisticsTest, TheTickerLineIsKeptAsItWas) {
  program.ticker.tickerText = std::string("Ticker text") + std::string(40, ' ');
  machine.screen.locate(25, 3);
  machine.screen.setColour(2);
  machine.screen.print("Ticker text");
  const std::string before = rowText(machine.screen, 25);
  host.click(300, 300);
  showStatistics(program);
  EXPECT_EQ(rowText(machine.screen, 25), before);
}

}  // namespace
}  // namespace glossomat
