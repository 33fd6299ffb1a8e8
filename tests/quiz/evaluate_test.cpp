// Judging one answer inside a run: statistics, done-marks per repetition mode, sounds, the
// solution shown after a miss and the wait that follows it.
#include "quiz/evaluate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp437.h"
#include "support/program_fixture.h"
#include "support/screen_text.h"

namespace glossomat {
namespace {

constexpr int Pair = 3;

class Evaluate : public ProgramFixture {
 protected:
  Evaluate() {
    program.foreignWords[Pair] = cp437("To go@to leave");
    program.germanWords[Pair] = cp437("Gehen");
    program.quiz.questionIndex = Pair;
    program.main.menuSelection = {0, 0, 4, 4, 4, 0};
  }
  void judge(const std::string& answer, QuizDirection direction = QuizDirection::ForeignToGerman) {
    program.quiz.answerText = cp437(answer);
    program.quiz.solutionText =
        direction == QuizDirection::ForeignToGerman ? program.germanWords[Pair] : program.foreignWords[Pair];
    evaluateAnswer(program, direction);
  }
  std::vector<int> frequencies() const {
    std::vector<int> f;
    for (const ToneRecord& t : host.tones())
      if (t.frequency != 0) f.push_back(t.frequency);
    return f;
  }
  float count(int slot) const { return program.todayCounts[static_cast<std::size_t>(slot)]; }
};

TEST_F(Evaluate, VerdictsCountMarkAndSound) {
  struct Case {
    const char* answer;
    bool askOnce;
    int slot;
    bool done;
    std::vector<int> sound;
  };
  const Case cases[] = {
      {"gehen", false, countSlot::Right, true, {1200, 1000}},
      {"gehen", true, countSlot::Right, true, {1200, 1000}},
      {"hegen", false, countSlot::AlmostRight, false, {600, 600, 600}},
      {"hegen", true, countSlot::AlmostRight, true, {600, 600, 600}},
      {"laufen", false, countSlot::Wrong, false, {100}},
      {"laufen", true, countSlot::Wrong, true, {100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.answer) + (c.askOnce ? ", asked once" : ", until right"));
    program.main.menuSelection[quizMenu::Word] = c.askOnce ? 2 : 4;
    program.todayCounts = {};
    program.quiz.askedMarks[Pair] = 0;
    program.quiz.pairsDone = 0;
    host.clearTones();
    // Only a miss waits; a right answer would leave this key unread.
    const bool right = c.slot == countSlot::Right;
    if (!right) host.type(" ");
    judge(c.answer);
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(count(countSlot::Asked), 1);
    EXPECT_EQ(count(c.slot), 1);
    EXPECT_EQ(count(countSlot::Right) + count(countSlot::AlmostRight) + count(countSlot::Wrong), 1);
    EXPECT_EQ(program.quiz.askedMarks[Pair], c.done ? 1 : 0);
    EXPECT_EQ(program.quiz.pairsDone, c.done ? 1 : 0);
    EXPECT_EQ(frequencies(), c.sound);
    if (!right) {
      EXPECT_EQ(program.keyCode, ' ');
    }
  }
}

TEST_F(Evaluate, ARightAnswerDoesNotWait) {
  // No input at all is scripted: a wait would run the script out and throw.
  host.setExhaustTimeout(0.5);
  program.keyCode = 13;
  judge("Gehen");
  EXPECT_EQ(count(countSlot::Right), 1);
  EXPECT_EQ(program.keyCode, 13);
  EXPECT_TRUE(regionIs(machine.screen, 11, 51, 627, 147, 0));
}

TEST_F(Evaluate, AMissShowsTheStoredSolutionInTheOtherBox) {
  // German->foreign: the foreign side goes to the left box, unfolded, one alternative a row.
  host.type("\x1b");
  judge("to come", QuizDirection::GermanToForeign);
  EXPECT_EQ(textAt(machine.screen, 5, 5, 6), "To go ");
  EXPECT_EQ(textAt(machine.screen, 6, 5, 8), "to leave");
  EXPECT_TRUE(regionIs(machine.screen, 331, 51, 627, 147, 0));
  EXPECT_EQ(program.keyCode, 27);

  // Foreign->German: the German side goes to the right box.
  machine.screen.clear();
  host.click(320, 300);
  judge("x");
  EXPECT_EQ(textAt(machine.screen, 5, 45, 5), "Gehen");
  EXPECT_TRUE(regionIs(machine.screen, 11, 51, 307, 147, 0));
  EXPECT_EQ(program.keyCode, 0);  // a click ended the wait
}

TEST_F(Evaluate, F1InTheWaitShowsTheEntryHelpAndEndsTheWait) {
  putFile("ENGLISCH.hlp", "@3\r\nmenus\r\n@4\r\nanswers\r\n");
  host.extendedKey(59);
  host.type(" ");  // closes the help
  judge("x");
  EXPECT_TRUE(host.scriptDone());
  EXPECT_EQ(program.keyCode, 1059);
  EXPECT_EQ(program.helpTopic, 4);
}

TEST_F(Evaluate, CapitalsCountMakesACaseDifferenceAlmostRight) {
  program.main.menuSelection[quizMenu::Word] = 4 | 16;
  host.type(" ");
  judge("gehen");
  EXPECT_EQ(count(countSlot::AlmostRight), 1);
  judge("Gehen");
  EXPECT_EQ(count(countSlot::Right), 1);
}

}  // namespace
}  // namespace glossomat
