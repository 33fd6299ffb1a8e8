// The Cyrillic letter table of the Russian edition: drawn under the input line at the start
// of a German->Russian run, and clicked to type a letter.
#include "input/letter_table.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/glyph_file.h"
#include "input/answer_entry.h"
#include "menus/menu_bar.h"
#include "platform/cp437.h"
#include "quiz/evaluate.h"
#include "quiz/quiz_run.h"
#include "screen/glyph_set.h"
#include "support/program_fixture.h"
#include "support/screen_text.h"

namespace glossomat {
namespace {

struct RussianQuizProgram : HeadlessProgram {
  RussianQuizProgram() : HeadlessProgram(russianEdition()) {
    // Test glyphs: slot n is a block of colour n % 15 + 1.
    putFile("RUSSISCH.FON", testing::glyphFile());
    prepareGlyphSlots(program);
    EXPECT_TRUE(loadGlyphSet(program));
    machine.screen.clear();
    buildMenuTable(program);
    program.keyboardMap.fill(255);
    program.main.menuSelection = {0, 0, 2, 2, 2, 0};  // German->Russian, once, lesson order
  }
};

struct LetterTable : ::testing::Test, RussianQuizProgram {};

TEST_F(LetterTable, ShowsCapitalsOverSmallLetters) {
  drawLetterTable(program);
  Screen& s = machine.screen;
  EXPECT_EQ(program.letterTableShown, 1);
  EXPECT_EQ(textAtPixel(s, 50 + (538 - 23 * 8) / 2, 268, 23, 7), cp437("kyrillische Buchstaben:"));
  EXPECT_EQ(s.point(58, 296), 1);                 // glyph 0
  EXPECT_EQ(s.point(58 + 16 * 32, 296), 3);       // glyph 32
  EXPECT_EQ(s.point(58, 310), 50 % 15 + 1);       // glyph 50, put by exclusive-or on black
  EXPECT_EQ(s.point(58 + 16 * 32 + 10, 300), 0);  // nothing after the 33rd letter
}

TEST_F(LetterTable, PickingHighlightsTheCellAndTypesItsLetter) {
  drawLetterTable(program);
  Screen& s = machine.screen;
  pickLetter(program, 92, 300, 0);  // over the third capital, no button
  EXPECT_EQ(s.point(88, 294), 14);
  EXPECT_EQ(program.keyCode, 0);
  pickLetter(program, 92, 318, 1);  // the third small letter, clicked
  EXPECT_EQ(s.point(88, 294), 0) << "the old highlight is gone";
  EXPECT_EQ(s.point(88, 308), 14);
  EXPECT_EQ(program.keyCode, 208);
  EXPECT_EQ(program.keyText, "\xD0");
  pickLetter(program, 584, 300, 1);  // right end: the last capital
  EXPECT_EQ(program.keyCode, 188);
  pickLetter(program, 51, 300, 1);  // left end: the first capital
  EXPECT_EQ(program.keyCode, 156);
}

// The pointer over the table (x strictly between 50 and 585, y between 280 and 328) frames the letter cell
// under it; once the pointer has left the table the frame goes.
TEST(LetterTablePointer, FramesTheCellUnderThePointerUntilItLeaves) {
  struct Case {
    int x, y;
    bool onTable;
    int cellX, cellY;  // the cell the pointer would frame
  };
  // The pointer figure keeps the pointer above y 321, so the table's lower edge is not tried.
  const Case cases[] = {
      {51, 300, true, 56, 294},    {50, 300, false, 56, 294},  {584, 320, true, 568, 308},
      {585, 300, false, 568, 294}, {300, 281, true, 296, 294}, {300, 280, false, 296, 294},
      {92, 318, true, 88, 308},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    RussianQuizProgram t;
    drawLetterTable(t.program);
    t.program.quiz.questionIndex = 0;
    t.program.mouseActive = 1;
    t.host.mouseMove(c.x, c.y);
    t.host.pause(0.2);
    t.host.type("\r");
    enterAnswer(t.program, AnswerVariant::GermanToForeign);
    EXPECT_EQ(t.machine.screen.point(c.cellX, c.cellY), c.onTable ? 14 : 0);
    EXPECT_EQ(t.machine.screen.point(c.cellX + 12, c.cellY + 16), c.onTable ? 14 : 0);
    if (!c.onTable) continue;

    t.host.mouseMove(320, 100);
    t.host.pause(0.2);
    t.host.type("\r");
    enterAnswer(t.program, AnswerVariant::GermanToForeign);
    EXPECT_TRUE(t.host.scriptDone());
    EXPECT_EQ(t.machine.screen.point(c.cellX, c.cellY), 0);
    EXPECT_EQ(t.machine.screen.point(c.cellX + 12, c.cellY + 16), 0);
    EXPECT_EQ(t.program.quiz.answerText, "\\") << "moving the pointer types nothing";
  }
}

TEST_F(LetterTable, AGermanToRussianRunTakesClickedLetters) {
  program.foreignWords[0] = "\x9E";  // the third capital
  program.germanWords[0] = "x";
  program.mouseActive = 1;
  host.click(92, 300);  // the third letter of the upper row
  host.pause(1);
  host.type("\r");
  startQuizRun(program);
  EXPECT_TRUE(host.scriptDone());
  EXPECT_EQ(program.todayCounts[countSlot::Right], 1);
  EXPECT_EQ(program.letterTableShown, 0);
  EXPECT_TRUE(regionIs(machine.screen, 0, 260, 639, 335, 0)) << "the table is wiped at the end";
}

// A letter typed on a Russian keyboard layout answers as the same letter clicked does.
TEST_F(LetterTable, AGermanToRussianRunTakesTypedCyrillic) {
  program.foreignWords[0] = "\xD2\xDD\xDB";  // дом
  program.germanWords[0] = "das Haus";
  host.typeText("дом");
  host.type("\r");
  startQuizRun(program);
  EXPECT_TRUE(host.scriptDone());
  EXPECT_EQ(program.todayCounts[countSlot::Right], 1);
  EXPECT_EQ(program.todayCounts[countSlot::Wrong], 0);
}

TEST_F(LetterTable, AForeignToGermanRunHasNoTable) {
  program.main.menuSelection[quizMenu::Language] = 4;
  program.germanWords[0] = "x";
  host.setExhaustTimeout(1);
  EXPECT_THROW(startQuizRun(program), ScriptExhausted);
  EXPECT_EQ(program.letterTableShown, 0);
  EXPECT_TRUE(regionIs(machine.screen, 0, 260, 639, 335, 0));
}

}  // namespace
}  // namespace glossomat
