/*
 * Drives stepTicker on the bottom text row. Each TickerStep shifts the strip one pixel left and
 * prints a new character at column 78 every eighth step. TickerSave and TickerRestore keep the row
 * image and later put it back without disturbing the text position. An empty ticker text turns
 * every request into a no-op. tickerChar counts the characters started so far, and tickerStep
 * counts the pixel steps within the current character.
 */
#include "screen/ticker.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/program_fixture.h"
#include "support/screen_text.h"

namespace glossomat {
namespace {

class TickerTest : public ProgramFixture {
 protected:
  void SetUp() override {
    // Three letters and 40 blanks make 43 characters, so one full round takes 43 * 8 = 344 steps.
    program.ticker.tickerText = "ABC" + std::string(40, ' ');
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) stepTicker(program, TickerStep);
  }
};

// Row 25 covers y 336..349. Pixels left of x 16 are excluded.
std::vector<int> bottomLine(const Screen& screen) {
  std::vector<int> pixels;
  for (int y = 336; y < 350; ++y)
    for (int x = 16; x < 640; ++x) pixels.push_back(screen.point(x, y));
  return pixels;
}

TEST_F(TickerTest, CharactersEnterAtColumn78AndFollowEachOther) {
  steps(1);
  EXPECT_EQ(textAt(machine.screen, 25, 78, 1), "A");
  EXPECT_EQ(cellForeground(machine.screen, 25, 78), 2);
  EXPECT_EQ(program.ticker.tickerChar, 1);

  steps(7);  // moved 7 pixels; nothing new yet
  EXPECT_EQ(program.ticker.tickerChar, 1);
  // The A started at column 78 (x 616) and has now moved 7 pixels left.
  EXPECT_EQ(textAtPixel(machine.screen, 616 - 7, 336, 1), "A");

  steps(1);  // the ninth pass prints the second character right behind the first
  EXPECT_EQ(textAt(machine.screen, 25, 77, 2), "AB");
  steps(8);
  EXPECT_EQ(textAt(machine.screen, 25, 76, 3), "ABC");
}

TEST_F(TickerTest, StartsAgainAfterTheLastBlank) {
  const int length = static_cast<int>(program.ticker.tickerText.size());
  steps(8 * length);
  EXPECT_EQ(program.ticker.tickerChar, length);
  steps(1);
  EXPECT_EQ(program.ticker.tickerChar, 1);
  EXPECT_EQ(textAt(machine.screen, 25, 78, 1), "A");
  // The first round has moved on by 43 characters.
  EXPECT_EQ(textAt(machine.screen, 25, 78 - 43, 3), "ABC");
  EXPECT_EQ(textAt(machine.screen, 25, 78 - 40, 40), std::string(40, ' '));
}

TEST_F(TickerTest, SaveAndRestoreBringTheLineBackAsItWas) {
  // 21 steps = 2 * 8 + 5: the third character has been started and is at its fifth step, which the
  // restore must keep.
  steps(21);
  stepTicker(program, TickerSave);
  const auto before = bottomLine(machine.screen);
  machine.screen.fillBox(0, 300, 639, 349, 5);
  stepTicker(program, TickerRestore);
  EXPECT_EQ(bottomLine(machine.screen), before);
  // The text goes on where it stopped.
  EXPECT_EQ(program.ticker.tickerChar, 3);
  EXPECT_EQ(program.ticker.tickerStep, 5);
}

TEST_F(TickerTest, EmptyTextMakesEveryRequestANoOp) {
  program.ticker.tickerText.clear();
  program.ticker.savedLineImage.clear();
  machine.screen.fillBox(0, 320, 639, 349, 6);
  machine.screen.locate(3, 3);
  const auto before = bottomLine(machine.screen);
  // None of these requests draws, saves, moves the cursor or advances the counters when the text
  // is empty.
  for (int request : {TickerStep, TickerSave, TickerRestore, TickerStep}) stepTicker(program, request);
  EXPECT_EQ(bottomLine(machine.screen), before);
  EXPECT_TRUE(program.ticker.savedLineImage.empty());
  EXPECT_EQ(program.ticker.tickerStep, 0);
  EXPECT_EQ(program.ticker.tickerChar, 0);
  EXPECT_EQ(machine.screen.cursorRow(), 3);
}

TEST_F(TickerTest, OnlyTheStripMoves) {
  machine.screen.fillBox(0, 336, 15, 349, 4);     // left of the strip
  machine.screen.fillBox(628, 336, 639, 349, 4);  // right of it
  machine.screen.pset(16, 340, 9);
  steps(1);
  // The pixel at x 16 moves one left onto x 15. The rest of the left margin and everything from x
  // 628 on stay unchanged.
  EXPECT_EQ(machine.screen.point(15, 340), 9);  // shifted onto the left edge
  EXPECT_TRUE(regionIs(machine.screen, 0, 336, 14, 349, 4));
  EXPECT_TRUE(regionIs(machine.screen, 628, 336, 639, 349, 4));
}

}  // namespace
}  // namespace glossomat
