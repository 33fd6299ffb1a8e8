#pragma once
// The vocabulary question a maze door asks: a random pair's foreign side in the left word
// box, the German side typed into the right one, judged right or wrong.
#include <string>
#include <string_view>

#include "frame/program.h"

namespace glossomat {

// Pairs before the first pair with both sides empty (at most 1000).
int countLessonPairs(const Program& program);

// The door's question: right at once in the hidden mode (no random number drawn),
// otherwise a random pair is asked.
bool askDoorQuestion(Program& program);

// Asks pair q; right at once when both its sides are empty. A wrong answer (or Esc) clears
// both word boxes again.
bool askPair(Program& program, int q);

// The small editor in the right word box: six lines, Enter, Esc, PgUp and PgDn end it
// (keyCode tells which). Returns the typed lines joined by "@", empty lines left out.
std::string editDoorAnswer(Program& program);

// Right when the answer equals the German side, or one or more of its consecutive
// "@"-separated parts; only A-Z are lowered before comparing.
bool doorAnswerRight(std::string_view answer, std::string_view germanSide);

}  // namespace glossomat
