#include "quiz/word_boxes.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "support/program_fixture.h"
#include "support/screen_text.h"

namespace glossomat {
namespace {

using WordBoxesTest = ProgramFixture;

TEST_F(WordBoxesTest, BoxesWithTitlesAndEnglishEmblems) {
  drawWordBoxes(program);
  const Screen& screen = machine.screen;
  // Titles centred over the inner areas, dark on the grey band.
  EXPECT_EQ(textAtPixel(screen, 10 + (300 - 72) / 2, 34, 9, 7), "Englisch:");
  EXPECT_EQ(textAtPixel(screen, 330 + (300 - 64) / 2, 34, 8, 7), "Deutsch:");
  EXPECT_EQ(countColour(screen, 11, 51, 305, 145, 0), 295 * 95);  // inside the white edge

  // Union flag: blue field, red cross and diagonals.
  EXPECT_TRUE(regionIs(screen, 298, 35, 300, 46, 4));
  EXPECT_TRUE(regionIs(screen, 289, 40, 309, 41, 4));
  EXPECT_EQ(screen.point(289, 35), 4);  // a diagonal's end
  EXPECT_EQ(screen.point(294, 36), 1);
  EXPECT_EQ(countColour(screen, 289, 35, 309, 46, 1) + countColour(screen, 289, 35, 309, 46, 4), 21 * 12);
  // German stripes.
  EXPECT_TRUE(regionIs(screen, 330, 35, 350, 38, 0));
  EXPECT_TRUE(regionIs(screen, 330, 39, 350, 42, 4));
  EXPECT_TRUE(regionIs(screen, 330, 43, 350, 46, 6));
}

TEST(WordBoxesRussian, TitleAndStripes) {
  HeadlessProgram p(russianEdition());
  drawWordBoxes(p.program);
  const Screen& screen = p.machine.screen;
  EXPECT_EQ(textAtPixel(screen, 10 + (300 - 72) / 2, 34, 9, 7), "Russisch:");
  EXPECT_TRUE(regionIs(screen, 289, 35, 309, 38, 15));
  EXPECT_TRUE(regionIs(screen, 289, 39, 309, 42, 1));
  EXPECT_TRUE(regionIs(screen, 289, 43, 309, 46, 4));
  EXPECT_TRUE(regionIs(screen, 330, 39, 350, 42, 4));
}

std::string rowPart(const Screen& screen, int row, int column) {
  std::string text = textAt(screen, row, column, 80 - column + 1);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

TEST_F(WordBoxesTest, SideIsWrittenRowByRow) {
  const std::string thirty = "abcdefghij abcdefghij abcdefgh";      // 30 characters
  const std::string thirtyOne = "abcdefghij abcdefghijabcdefghij";  // first blank 11th
  struct Case {
    std::string text;
    std::vector<std::string> rows;  // rows 5.., the row after them is empty
  } cases[] = {
      {"to go@to leave", {"to go", "to leave"}},
      {thirty, {thirty}},
      {thirtyOne, {"abcdefghij", "abcdefghijabcdefghij"}},
      {std::string(35, 'x'), {}},  // no blank, no "@": nothing at all
      {"a1@a2@a3@a4@a5@a6@a7", {"a1", "a2", "a3", "a4", "a5"}},
      // The "@" lies beyond the 30th character: the text breaks after its first blank.
      {std::string(33, 'y') + " b@c", {std::string(33, 'y'), "b", "c"}},
      {"@x", {"", "x"}},
      {"x@   ", {"x"}},
  };
  for (const auto& c : cases) {
    for (int side = 0; side < 2; ++side) {
      machine.screen.clear();
      machine.screen.setColour(3);
      const int column = side == 0 ? 5 : 45;
      if (side == 0)
        showWordLeft(program, c.text);
      else
        showWordRight(program, c.text);
      SCOPED_TRACE(c.text + (side == 0 ? " left" : " right"));
      int row = 5;
      for (const auto& expected : c.rows) {
        EXPECT_EQ(rowPart(machine.screen, row, column), expected) << row;
        EXPECT_EQ(textAt(machine.screen, row, 1, column - 1), std::string(column - 1, ' ')) << row;
        if (!expected.empty()) {
          EXPECT_EQ(cellForeground(machine.screen, row, column), 7);
        }
        ++row;
      }
      EXPECT_EQ(rowText(machine.screen, row), "");
    }
  }
}

TEST_F(WordBoxesTest, SeparatorBecomesATrailingBlank) {
  // The blank that replaced the "@" is part of the first row (it overwrites what was there).
  machine.screen.fillBox(0, 56, 639, 69, 2);
  showWordLeft(program, "to go@to leave");
  EXPECT_EQ(cellForeground(machine.screen, 5, 5 + 5), NoForeground);
  EXPECT_TRUE(regionIs(machine.screen, 8 * 11, 56, 639, 69, 2));
}

TEST_F(WordBoxesTest, DoesNotClearTheBox) {
  machine.screen.locate(9, 5);
  machine.screen.print("alt");
  showWordLeft(program, "neu");
  EXPECT_EQ(rowPart(machine.screen, 5, 5), "neu");
  EXPECT_EQ(rowPart(machine.screen, 9, 5), "alt");
}

}  // namespace
}  // namespace glossomat
