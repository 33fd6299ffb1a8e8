#include "quiz/quiz_run.h"

#include <algorithm>
#include <string>

#include "frame/statistics.h"
#include "input/answer_entry.h"
#include "input/keys.h"
#include "input/letter_table.h"
#include "menus/menu_bar.h"
#include "platform/cp437.h"
#include "quiz/evaluate.h"
#include "quiz/word_boxes.h"
#include "screen/ticker.h"
#include "screen/titled_frame.h"

namespace glossomat {

namespace {

void clearWordBoxes(Program& program) {
  Screen& screen = program.machine.screen;
  for (const BoxArea& box : {LeftWordBoxInner, RightWordBoxInner})
    screen.fillBox(box.x1, box.y1, box.x2, box.y2, 0);
}

int countPairs(const Program& program) {
  int n = 0;
  while (n < MaxPairs && !(program.foreignWords[n].empty() && program.germanWords[n].empty())) ++n;
  return n;
}

// Shuffled order: a random pair; when it is done already, the next open one above it, else
// the next open one below it; when every pair is done, the drawn one is asked again.
int drawPair(Program& program) {
  const QuizRunState& quiz = program.quiz;
  const double r = program.machine.rnd();
  int drawn = std::clamp(static_cast<int>(r * quiz.pairCount), 0, std::max(quiz.pairCount - 1, 0));
  if (quiz.askedMarks[drawn] == 0) return drawn;
  for (int i = drawn; i < quiz.pairCount; ++i)
    if (quiz.askedMarks[i] == 0) return i;
  for (int i = drawn; i >= 0; --i)
    if (quiz.askedMarks[i] == 0) return i;
  return drawn;
}

// Lesson order asks the pair at position pairsDone. A count limit above the number of pairs
// starts the lesson over from pair 0, as the shuffled order asks done pairs again, instead
// of asking the empty pairs behind the lesson.
int nextInLessonOrder(const QuizRunState& quiz) {
  return quiz.pairCount > 0 ? quiz.pairsDone % quiz.pairCount : 0;
}

void setUp(Program& program) {
  Machine& machine = program.machine;
  QuizRunState& quiz = program.quiz;
  machine.randomize(machine.timer());
  std::fill(quiz.askedMarks.begin(), quiz.askedMarks.end(), 0);
  quiz.pairCount = countPairs(program);
  quiz.pairsDone = 0;
  machine.screen.fillBox(1, 1, 640, 18, 0);  // the menu bar goes while the run lasts
  // The bottom line is put back at the end of the run, so it is saved here in every
  // edition (the letter table of the Russian edition reaches into it).
  stepTicker(program, TickerSave);
  if (program.edition.cyrillicGlyphs && quizDirection(program) == QuizDirection::GermanToForeign)
    drawLetterTable(program);
  if (!timeLimited(program)) program.main.timeLimitSeconds = 0;
  if (!countLimited(program)) program.main.countLimit = quiz.pairCount;
  drawTitledFrame(program, 50, 208, 538, 20, 0, cp437("Ihre Eingabe:"));
}

// Returns true when the program is to end ("Ende" chosen from a menu during the entry).
bool askQuestion(Program& program) {
  QuizRunState& quiz = program.quiz;
  Screen& screen = program.machine.screen;
  clearWordBoxes(program);
  screen.locate(AnswerRow, AnswerColumn + 1);
  screen.print(std::string(AnswerShownCharacters, ' '));

  quiz.questionIndex = shuffledOrder(program) ? drawPair(program) : nextInLessonOrder(quiz);
  const auto pair = static_cast<std::size_t>(quiz.questionIndex);
  // The direction of this question also judges it, should a menu opened during the entry
  // change the option.
  const QuizDirection direction = quizDirection(program);
  EntryEnd end;
  if (direction == QuizDirection::GermanToForeign) {
    showWordRight(program, program.germanWords[pair]);
    end = enterAnswer(program, AnswerVariant::GermanToForeign);
    quiz.solutionText = program.foreignWords[pair];
  } else {
    showWordLeft(program, program.foreignWords[pair]);
    end = enterAnswer(program, AnswerVariant::ForeignToGerman);
    quiz.solutionText = program.germanWords[pair];
  }
  // An entry ended by Esc is neither judged nor counted.
  if (end == EntryEnd::Answer) evaluateAnswer(program, direction);
  return end == EntryEnd::ProgramEnd;
}

void finish(Program& program) {
  Screen& screen = program.machine.screen;
  screen.fillBox(1, 260, 640, 349, 0);
  program.letterTableShown = 0;
  stepTicker(program, TickerRestore);
  screen.locate(15, 1);
  screen.print(std::string(79, ' '));
  program.keyCode = 0;
  program.keyText.clear();
  clearWordBoxes(program);
  screen.fillBox(1, 182, 640, 252, 0);
  drawMenuBar(program);
}

}  // namespace

void startQuizRun(Program& program) {
  // Marks the run while it lasts, also when the window is closed in the middle of it.
  struct RunMark {
    bool& active;
    explicit RunMark(bool& a) : active(a) { active = true; }
    ~RunMark() { active = false; }
  } mark(program.quiz.runActive);
  setUp(program);
  bool programEnds = false;
  for (;;) {
    programEnds = askQuestion(program);
    if (program.keyCode == key::Esc) break;
    if (program.quiz.pairsDone >= program.main.countLimit) break;
  }
  finish(program);
  // The counts of a finished run are kept at once, not only when the program ends: a browser
  // tab closed without "Ende", or a program that is killed, loses no finished run.
  saveStatistics(program);
  if (programEnds) {
    // Handed on to the main screen, which ends the program as for "Ende" chosen there.
    program.keyText = "\x1b";
    program.keyCode = key::Esc;
  }
}

}  // namespace glossomat
