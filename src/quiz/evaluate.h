#pragma once
// Judging a typed answer against the solution side of a pair: right, almost right or
// wrong, with the statistics, the done-marks of the run, the sounds and the solution shown
// after a miss.
#include <string>
#include <string_view>

#include "frame/program.h"
#include "frame/statistics.h"  // countSlot: the statistics slots

namespace glossomat {

// Which side is shown and which is typed.
enum class QuizDirection {
  GermanToForeign,  // the German side is shown, the foreign side typed
  ForeignToGerman,  // the foreign side is shown, the German side typed
};

// The quiz options as ticked in the menus (menuSelection: one bit set per menu, bit k for
// item k).
namespace quizMenu {
constexpr int Language = 2;  // "Deutsch-Englisch" 1, "Englisch-Deutsch" 2
constexpr int Word = 3;      // "Einmal abfragen" 1, "Bis richtig" 2, "Zeit begrenzt" 3, "Großschrift" 4
constexpr int Order = 4;     // "Der Reihe nach" 1, "Mischen" 2, "Anzahl begrenzt" 3
}  // namespace quizMenu

bool optionTicked(const Program& program, int menu, int item);

// The direction ticked in menu "Sprache": item 1 German->foreign, otherwise foreign->German.
QuizDirection quizDirection(const Program& program);
inline bool askOnce(const Program& p) {
  return optionTicked(p, quizMenu::Word, 1);
}
inline bool timeLimited(const Program& p) {
  return optionTicked(p, quizMenu::Word, 3);
}
inline bool capitalsCount(const Program& p) {
  return optionTicked(p, quizMenu::Word, 4);
}
inline bool shuffledOrder(const Program& p) {
  return optionTicked(p, quizMenu::Order, 2);
}
inline bool countLimited(const Program& p) {
  return optionTicked(p, quizMenu::Order, 3);
}

// Results of judging, numbered as the statistics slots they are counted in.
namespace judged {
constexpr int Right = 2;
constexpr int AlmostRight = 3;
constexpr int Wrong = 4;
}  // namespace judged

// The folded form used when capitalisation does not count: A-Z to a-z, Ä Ö Ü to ä ö ü,
// and every code from 155 to 205 raised by 50 (the Cyrillic capitals to their small
// letters). Everything else, ß included, stays.
std::string normalizeForCompare(std::string_view text);

// True when the answer equals the solution or one whole "@"-separated alternative of it.
bool matchesWholeAlternative(std::string_view answer, std::string_view solution);

// True when the answer has the length of an alternative and every character of it but the
// last occurs somewhere in that alternative.
bool isAlmostRight(std::string_view answer, std::string_view solution);

// The verdict for an answer (judged::Right, AlmostRight or Wrong) without any effect.
// capitalsCount: "Großschrift" is ticked; the exact match then uses the texts as they
// are and only the almost-right test folds them.
int judgeAnswer(std::string_view answer, std::string_view solution, bool capitalsCount);

// Judges program.quiz.answerText against program.quiz.solutionText for the pair at
// quiz.questionIndex asked in `direction`: counts it in todayCounts, marks the pair done
// as the repetition mode says, plays the sound, and after a miss shows the stored solution
// in the other word box and waits for a key or click (keyCode tells which; 27 ends the
// run). A right answer returns at once with keyCode untouched.
void evaluateAnswer(Program& program, QuizDirection direction);

}  // namespace glossomat
