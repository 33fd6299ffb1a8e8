#include "quiz/evaluate.h"

#include "help/help.h"
#include "input/keys.h"
#include "quiz/word_boxes.h"
#include "sound/effects.h"

namespace glossomat {

namespace {

constexpr char AlternativeSeparator = '@';

}  // namespace

bool optionTicked(const Program& program, int menu, int item) {
  return (program.main.menuSelection[static_cast<std::size_t>(menu)] & (1 << item)) != 0;
}

QuizDirection quizDirection(const Program& program) {
  return optionTicked(program, quizMenu::Language, 1) ? QuizDirection::GermanToForeign
                                                      : QuizDirection::ForeignToGerman;
}

std::string normalizeForCompare(std::string_view text) {
  std::string folded(text);
  for (char& ch : folded) {
    const int code = static_cast<unsigned char>(ch);
    int to = code;
    if (code >= 'A' && code <= 'Z') {
      to = code + ('a' - 'A');
    } else if (code == 154) {  // Ü
      to = 129;
    } else if (code == 153) {  // Ö
      to = 148;
    } else if (code == 142) {  // Ä
      to = 132;
    } else if (code >= 155 && code <= 205) {  // Cyrillic capitals to small letters
      to = code + 50;
    }
    ch = static_cast<char>(to);
  }
  return folded;
}

bool matchesWholeAlternative(std::string_view answer, std::string_view solution) {
  if (answer == solution) return true;
  if (answer.empty()) return false;
  // Every occurrence of the answer counts if "@" (or an end of the side) stands on both
  // of its sides.
  std::string bounded;
  bounded.reserve(solution.size() + 2);
  bounded += AlternativeSeparator;
  bounded += solution;
  bounded += AlternativeSeparator;
  for (std::size_t p = bounded.find(answer, 1); p != std::string::npos; p = bounded.find(answer, p + 1)) {
    const std::size_t after = p + answer.size();
    if (bounded[p - 1] == AlternativeSeparator && after < bounded.size() &&
        bounded[after] == AlternativeSeparator)
      return true;
  }
  return false;
}

bool isAlmostRight(std::string_view answer, std::string_view solution) {
  std::string_view rest = solution;
  // Each alternative in turn, up to the next "@"; an empty rest ends the search, so a
  // trailing separator adds no empty alternative.
  for (;;) {
    const std::size_t at = rest.find(AlternativeSeparator);
    const std::string_view alternative = rest.substr(0, at);
    if (alternative.size() == answer.size()) {
      std::size_t i = 0;
      while (i < answer.size() && alternative.find(answer[i]) != std::string_view::npos) ++i;
      // The last character is exempt: only a miss before it decides.
      if (i + 1 >= answer.size()) return true;
    }
    if (at == std::string_view::npos) return false;
    rest.remove_prefix(at + 1);
    if (rest.empty()) return false;
  }
}

int judgeAnswer(std::string_view answer, std::string_view solution, bool capitalsCount) {
  std::string a(answer), s(solution);
  if (!capitalsCount) {
    a = normalizeForCompare(a);
    s = normalizeForCompare(s);
  }
  if (matchesWholeAlternative(a, s)) return judged::Right;
  if (capitalsCount) {
    a = normalizeForCompare(a);
    s = normalizeForCompare(s);
  }
  return isAlmostRight(a, s) ? judged::AlmostRight : judged::Wrong;
}

void evaluateAnswer(Program& program, QuizDirection direction) {
  QuizRunState& quiz = program.quiz;
  const bool capitals = capitalsCount(program);
  if (!capitals) {
    quiz.answerText = normalizeForCompare(quiz.answerText);
    quiz.solutionText = normalizeForCompare(quiz.solutionText);
  }
  program.todayCounts[countSlot::Asked] += 1;
  quiz.resultCode = judged::Wrong;
  if (matchesWholeAlternative(quiz.answerText, quiz.solutionText)) quiz.solutionText = quiz.answerText;

  const auto pair = static_cast<std::size_t>(quiz.questionIndex);
  auto markDone = [&] {
    quiz.askedMarks[pair] = 1;
    quiz.pairsDone += 1;
  };

  if (quiz.answerText == quiz.solutionText) {
    markDone();
    program.todayCounts[countSlot::Right] += 1;
    playEffect(program, effect::Right);
    return;
  }

  if (askOnce(program)) markDone();
  if (capitals) {
    // Folded only now, so that a difference in capitalisation alone is almost right.
    quiz.answerText = normalizeForCompare(quiz.answerText);
    quiz.solutionText = normalizeForCompare(quiz.solutionText);
  }
  if (isAlmostRight(quiz.answerText, quiz.solutionText)) quiz.resultCode = judged::AlmostRight;
  if (quiz.resultCode == judged::AlmostRight) playEffect(program, effect::AlmostRight);

  // The solution as stored, in the box of the side that was typed.
  if (direction == QuizDirection::ForeignToGerman)
    showWordRight(program, program.germanWords[pair]);
  else
    showWordLeft(program, program.foreignWords[pair]);

  program.todayCounts[static_cast<std::size_t>(quiz.resultCode)] += 1;
  if (quiz.resultCode == judged::Wrong) playEffect(program, effect::Wrong);

  // F1 here shows the entry's help and then ends the wait like any key.
  program.helpTopic = helpTopics::AnswerEntry;
  waitKeyOrClick(program);
}

}  // namespace glossomat
