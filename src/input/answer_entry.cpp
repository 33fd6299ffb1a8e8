#include "input/answer_entry.h"

#include <algorithm>
#include <string>

#include "frame/mouse.h"
#include "help/help.h"
#include "input/keyboard_map.h"
#include "input/keys.h"
#include "input/mouse_poll.h"
#include "input/pointer.h"
#include "screen/text_output.h"
#include "screen/ticker.h"
#include "sound/effects.h"

namespace glossomat {

namespace {

constexpr double SecondsPerDay = 86400.0;
// In the German->foreign entry every code above this passes without the list check (the
// Cyrillic letters of the Russian edition among them).
constexpr int HighestCheckedCode = 154;

// Seconds since the entry began. The clock restarts at midnight; an entry that spans it
// still runs out after its limit.
double secondsSince(double start, double now) {
  return now >= start ? now - start : now + SecondsPerDay - start;
}

std::string lowerAZ(std::string text) {
  for (char& ch : text)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + ('a' - 'A'));
  return text;
}

void drawLine(Program& program, AnswerVariant variant) {
  const std::string& answer = program.quiz.answerText;
  std::string line = answer + CursorMark + ' ';
  // Only the tail fits: the last 64 typed characters, the mark and the wiping blank.
  if (answer.size() > AnswerShownCharacters - 1) line.erase(0, answer.size() - AnswerShownCharacters);
  Screen& screen = program.machine.screen;
  screen.locate(AnswerRow, AnswerColumn);
  screen.setColour(7);
  if (variant == AnswerVariant::GermanToForeign)
    printCells(program, line);
  else
    screen.print(line);
}

}  // namespace

EntryEnd enterAnswer(Program& program, AnswerVariant variant) {
  Machine& machine = program.machine;
  QuizRunState& quiz = program.quiz;
  const bool germanToForeign = variant == AnswerVariant::GermanToForeign;
  const auto pair = static_cast<std::size_t>(std::clamp(quiz.questionIndex, 0, StoreSize - 1));
  std::string accepted(FixedAnswerCharacters);
  accepted += '"';
  accepted += program.germanWords[pair];

  quiz.answerText.clear();
  quiz.entryStart = machine.timer();
  bool programEnds = false;
  for (;;) {
    drawLine(program, variant);
    program.helpTopic = helpTopics::AnswerEntry;

    for (;;) {
      if (program.mouseActive == 1) updatePointer(program, pointerRequest::Track);
      program.keyText = machine.inkey();
      program.keyCode = 0;
      if (germanToForeign) {
        const bool keyRead = !program.keyText.empty();
        pollMouse(program);
        // A menu closes with keyText empty; only "Ende" leaves an Esc behind, to end the
        // program once the run has ended.
        if (!keyRead && program.keyCode == key::Esc && !program.keyText.empty()) programEnds = true;
      }
      const int limit = program.main.timeLimitSeconds;
      if (limit > 0 && secondsSince(quiz.entryStart, machine.timer()) > limit) {
        program.keyText = std::string(1, static_cast<char>(key::Enter));
        playEffect(program, effect::TimeUp);
        break;
      }
      if (!germanToForeign) stepTicker(program, TickerStep);
      if (!program.keyText.empty()) break;
    }
    updatePointer(program, pointerRequest::Hide);

    if (germanToForeign && program.edition.hasKeyboardMap)
      program.keyText = applyKeyboardMap(program, program.keyText);
    if (!program.keyText.empty()) {
      program.keyCode = keyCodeOf(program.keyText);
      if (program.keyText[0] == '\0') program.keyText.clear();
    }
    if (program.keyCode == key::F1) showHelp(program, program.helpTopic);
    if (germanToForeign && program.mouseActive == 1) {
      mousePointer(program, PointerHide);
      program.mouseActive = 0;
    }

    if (program.keyCode == key::Esc) {
      if (!germanToForeign) stepTicker(program, TickerSave);
      return programEnds ? EntryEnd::ProgramEnd : EntryEnd::Esc;
    }
    if (program.keyCode == key::Enter) {
      if (quiz.answerText.empty()) quiz.answerText = EmptyAnswer;
      if (!germanToForeign) stepTicker(program, TickerSave);
      return EntryEnd::Answer;
    }

    if (!program.keyText.empty() && ((germanToForeign && program.keyCode > HighestCheckedCode) ||
                                     accepted.find(lowerAZ(program.keyText)) != std::string::npos))
      quiz.answerText += program.keyText;
    if (program.keyCode == key::Backspace && !quiz.answerText.empty()) {
      quiz.answerText.pop_back();
      program.keyText.clear();
    }
  }
}

}  // namespace glossomat
