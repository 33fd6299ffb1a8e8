// Whole quiz runs on the headless host: question order, repetition, limits, the screen
// left behind and the statistics counted.
#include "quiz/quiz_run.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "menus/menu_bar.h"
#include "platform/cp437.h"
#include "quiz/evaluate.h"
#include "quiz/word_boxes.h"
#include "screen/ticker.h"
#include "support/program_fixture.h"
#include "support/screen_text.h"

namespace glossomat {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;  // foreign, German

// Ten pairs whose German sides are the digits' names, so answers are easy to script.
const Pairs TenPairs = {{"one", "eins"},   {"two", "zwei"},  {"three", "drei"},   {"four", "vier"},
                        {"five", "fuenf"}, {"six", "sechs"}, {"seven", "sieben"}, {"eight", "acht"},
                        {"nine", "neun"},  {"ten", "zehn"}};

class QuizRun : public ProgramFixture {
 protected:
  explicit QuizRun(const Edition& edition = englishEdition()) : ProgramFixture(edition) {
    buildMenuTable(program);
    // As the main screen starts: foreign->German, "Bis richtig", "Mischen".
    program.main.menuSelection = {0, 0, 4, 4, 4, 0};
  }

  void load(const Pairs& pairs) {
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      program.foreignWords[i] = cp437(pairs[i].first);
      program.germanWords[i] = cp437(pairs[i].second);
    }
  }
  void set(int menu, int bits) { program.main.menuSelection[static_cast<std::size_t>(menu)] = bits; }
  void lessonOrder() { set(quizMenu::Order, 2 | (program.main.menuSelection[4] & 8)); }
  void askOnce() { set(quizMenu::Word, 2 | (program.main.menuSelection[3] & ~6)); }
  void limitCount(int n) {
    set(quizMenu::Order, program.main.menuSelection[4] | 8);
    program.main.countLimit = n;
  }
  // Answers typed, each ended by Enter.
  void answer(const std::string& text) { host.type(cp437(text) + "\r"); }
  // An answer that is not right, and the key that ends the wait after it.
  void miss(const std::string& text = "") {
    answer(text);
    host.type(" ");
  }
  float count(int slot) const { return program.todayCounts[static_cast<std::size_t>(slot)]; }
  // The pixels of the bottom line, where the ticker runs.
  std::vector<std::uint8_t> bottomLine() const {
    return {machine.screen.pixels() + 336 * Screen::Width, machine.screen.pixels() + 350 * Screen::Width};
  }
  // A ticker that has run for a while; returns the bottom line it shows.
  std::vector<std::uint8_t> tickerRunning() {
    program.ticker.tickerText = "Willkommen" + std::string(40, ' ');
    for (int i = 0; i < 40; ++i) stepTicker(program, TickerStep);
    return bottomLine();
  }

  void run() {
    startQuizRun(program);
    EXPECT_TRUE(host.scriptDone()) << "the run ended before the script did";
  }
};

TEST_F(QuizRun, LessonOrderAskedOnceAsksEveryPairInTurn) {
  load(TenPairs);
  lessonOrder();
  askOnce();
  // Each answer is right only for the pair expected at its turn; a pair out of turn would
  // be judged wrong and its wait would swallow the next answer's first key.
  for (const auto& [foreign, german] : TenPairs) answer(german);
  run();
  EXPECT_EQ(count(countSlot::Asked), 10);
  EXPECT_EQ(count(countSlot::Right), 10);
  EXPECT_EQ(program.quiz.pairsDone, 10);
  EXPECT_EQ(program.main.countLimit, 10);  // no count limit: the number of pairs
}

TEST_F(QuizRun, ShuffledOrderAskedOnceAsksEveryPairExactlyOnce) {
  load(TenPairs);
  askOnce();
  for (int i = 0; i < 10; ++i) miss();
  run();
  EXPECT_EQ(count(countSlot::Asked), 10);
  EXPECT_EQ(count(countSlot::Wrong), 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(program.quiz.askedMarks[static_cast<std::size_t>(i)], 1) << i;
  EXPECT_EQ(program.quiz.askedMarks[10], 0);
}

// Two pairs with the same German side, so that the answer is known whatever is drawn.
const Pairs SameAnswer = {{"one", "eins"}, {"uno", "eins"}};

TEST_F(QuizRun, ShuffledOrderUntilRightGoesOnUntilEveryPairIsRight) {
  load(SameAnswer);
  miss("x");
  answer("eins");
  answer("eins");
  run();
  EXPECT_EQ(count(countSlot::Asked), 3);
  EXPECT_EQ(program.quiz.askedMarks[0] + program.quiz.askedMarks[1], 2);
}

TEST_F(QuizRun, ShuffledOrderAsksDonePairsAgainUnderACountLimitAboveTheLesson) {
  load(SameAnswer);
  askOnce();
  limitCount(5);
  for (int i = 0; i < 5; ++i) answer("eins");
  run();
  EXPECT_EQ(count(countSlot::Right), 5);
}

TEST_F(QuizRun, UntilRightInLessonOrderRepeatsAWrongPairAtOnce) {
  load(TenPairs);
  lessonOrder();
  limitCount(2);
  miss("zwei");  // pair 0 wrong
  miss("einz");  // pair 0 again, almost right
  answer("eins");
  answer("zwei");
  run();
  EXPECT_EQ(count(countSlot::Asked), 4);
  EXPECT_EQ(count(countSlot::Right), 2);
  EXPECT_EQ(count(countSlot::AlmostRight), 1);
  EXPECT_EQ(count(countSlot::Wrong), 1);
  EXPECT_EQ(program.quiz.pairsDone, 2);
}

TEST_F(QuizRun, CountLimitEndsTheRunAfterThatManyPairsDone) {
  load(TenPairs);
  lessonOrder();
  limitCount(3);
  answer("eins");
  miss("x");  // under "Bis richtig" a miss does not count as done
  answer("zwei");
  answer("drei");
  run();
  EXPECT_EQ(program.quiz.pairsDone, 3);
  EXPECT_EQ(count(countSlot::Asked), 4);
}

TEST_F(QuizRun, ACountLimitOfZeroStillAsksOneQuestion) {
  load(TenPairs);
  lessonOrder();
  limitCount(0);
  answer("eins");
  run();
  EXPECT_EQ(count(countSlot::Asked), 1);
  EXPECT_EQ(program.main.countLimit, 0);
}

TEST_F(QuizRun, LessonOrderStartsOverWhenTheCountLimitExceedsTheLesson) {
  load({{"one", "eins"}, {"two", "zwei"}});
  lessonOrder();
  askOnce();
  limitCount(5);
  for (const char* a : {"eins", "zwei", "eins", "zwei", "eins"}) answer(a);
  run();
  EXPECT_EQ(count(countSlot::Right), 5);
}

TEST_F(QuizRun, ACountLimitBeyondTheStoreNeverLeavesIt) {
  // A full store of 1000 pairs and a limit above it: the run wraps to pair 0.
  for (int i = 0; i < MaxPairs; ++i) {
    program.foreignWords[static_cast<std::size_t>(i)] = "f";
    program.germanWords[static_cast<std::size_t>(i)] = "g";
  }
  lessonOrder();
  askOnce();
  limitCount(1003);
  for (int i = 0; i < 1003; ++i) {  // typed ahead: no pacing per key
    host.typeAhead("g");
    host.typeAhead("\r");
  }
  host.setExhaustTimeout(1000);  // the right-answer sounds alone take about 80 s
  startQuizRun(program);
  EXPECT_EQ(count(countSlot::Right), 1003);
  EXPECT_EQ(program.quiz.pairCount, 1000);
}

TEST_F(QuizRun, EmptyStoreAsksTheEmptyPairAndEnds) {
  miss("x");
  run();
  EXPECT_EQ(program.quiz.pairCount, 0);
  EXPECT_EQ(count(countSlot::Wrong), 1);
}

TEST_F(QuizRun, EscDuringTheEntryEndsTheRunUnjudged) {
  load(TenPairs);
  host.type("ab\x1b");
  run();
  EXPECT_EQ(count(countSlot::Asked), 0);
}

TEST_F(QuizRun, EscInTheWaitAfterAMissEndsTheRun) {
  load(TenPairs);
  lessonOrder();
  answer("x");
  host.type("\x1b");
  run();
  EXPECT_EQ(count(countSlot::Asked), 1);
  EXPECT_EQ(count(countSlot::Wrong), 1);
}

TEST_F(QuizRun, TheTimeLimitJudgesWhatWasTypedWhenItRunsOut) {
  load(TenPairs);
  lessonOrder();
  askOnce();
  limitCount(1);
  set(quizMenu::Word, program.main.menuSelection[3] | 8);  // "Zeit begrenzt"
  program.main.timeLimitSeconds = 1;
  host.type("ei");
  host.pause(3);   // the limit runs out here
  host.type(" ");  // the key after the solution
  run();
  EXPECT_EQ(count(countSlot::Wrong), 1);
  std::vector<int> heard;
  for (const ToneRecord& t : host.tones()) heard.push_back(t.frequency);
  EXPECT_EQ(heard, (std::vector<int>{600, 100}));  // time up, then wrong
  EXPECT_GT(host.tones()[0].start, 1.0);
  EXPECT_LT(host.tones()[0].start, 1.2);
}

TEST_F(QuizRun, AnUntickedTimeLimitIsSwitchedOff) {
  load(TenPairs);
  lessonOrder();
  limitCount(1);
  program.main.timeLimitSeconds = 1;  // left from before, but "Zeit begrenzt" is not ticked
  host.pause(3);
  answer("eins");
  run();
  EXPECT_EQ(program.main.timeLimitSeconds, 0);
  EXPECT_EQ(count(countSlot::Right), 1);
}

TEST_F(QuizRun, TheRunDrawsItsScreenAndGivesItBackClean) {
  Screen& screen = machine.screen;
  drawMenuBar(program);
  drawWordBoxes(program);
  std::vector<std::uint8_t> bar(screen.pixels(), screen.pixels() + 19 * Screen::Width);
  showWordLeft(program, "browsed");
  load(TenPairs);
  lessonOrder();
  host.type("dr");
  host.pause(1);
  host.type("x\r");  // wrong: the solution is shown and a key awaited
  host.pause(1);
  host.type("\x1b");
  startQuizRun(program);
  EXPECT_TRUE(host.scriptDone());
  EXPECT_EQ(std::vector<std::uint8_t>(screen.pixels(), screen.pixels() + 19 * Screen::Width), bar)
      << "the menu bar is back";
  EXPECT_TRUE(regionIs(screen, 11, 51, 307, 147, 0));
  EXPECT_TRUE(regionIs(screen, 331, 51, 627, 147, 0));
  EXPECT_TRUE(regionIs(screen, 1, 182, 639, 252, 0)) << "input frame and row 15";
  EXPECT_EQ(program.keyCode, 0);
  EXPECT_EQ(program.keyText, "");
}

TEST_F(QuizRun, TheTickerLineComesBackAsItWasBeforeTheRun) {
  // A German->foreign entry does not move the ticker, so the line at the end of the run
  // must be the one from its start.
  const std::vector<std::uint8_t> line = tickerRunning();
  load(TenPairs);
  set(quizMenu::Language, 2);
  host.type("\x1b");
  run();
  EXPECT_EQ(bottomLine(), line);
}

class RussianQuizRun : public QuizRun {
 protected:
  RussianQuizRun() : QuizRun(russianEdition()) {}
};

TEST_F(RussianQuizRun, TheTickerLineComesBackAfterAMenuWasOpenedDuringTheRun) {
  // German->Russian: the letter table reaches into the bottom line, and the menu opened
  // from the bar moves the ticker while it is open.
  const std::vector<std::uint8_t> line = tickerRunning();
  load(TenPairs);
  set(quizMenu::Language, 2);
  program.mouseActive = 1;
  host.pause(0.5);
  host.click(100, 5);  // "Modus" on the bar
  host.pause(1);
  host.type("\x1b");  // closes the menu
  host.pause(0.5);
  host.type("\x1b");  // ends the run
  run();
  EXPECT_EQ(bottomLine(), line);
  EXPECT_GT(program.ticker.tickerChar, 5) << "the menu moved the ticker";
}

TEST_F(QuizRun, AMissLeavesQuestionAnswerAndSolutionOnScreenWhileItWaits) {
  Screen& screen = machine.screen;
  drawMenuBar(program);
  load({{"to go@to leave", "gehen"}});
  lessonOrder();
  set(quizMenu::Language, 2);  // German->foreign
  host.type("to come\r");
  host.setExhaustTimeout(5);
  // The run is still waiting for a key after the miss when the script runs out.
  EXPECT_THROW(startQuizRun(program), ScriptExhausted);
  EXPECT_TRUE(regionIs(screen, 0, 0, 639, 18, 0)) << "the menu bar is hidden";
  EXPECT_EQ(textAtPixel(screen, 50 + (538 - 13 * 8) / 2, 192, 13, 7), cp437("Ihre Eingabe:"));
  EXPECT_EQ(textAt(screen, 5, 45, 5), "gehen");
  EXPECT_EQ(textAt(screen, 16, 8, 9), "to come\x16 ");
  EXPECT_EQ(textAt(screen, 5, 5, 6), "to go ");
  EXPECT_EQ(textAt(screen, 6, 5, 8), "to leave");
}

}  // namespace
}  // namespace glossomat
