#pragma once
// The answer entry line of a quiz question: a one-line editor on text row 16 inside the
// input frame, in one of two variants by the direction of the question.
#include <string_view>

#include "frame/program.h"

namespace glossomat {

enum class AnswerVariant {
  GermanToForeign,  // the foreign side is typed: mouse and menu strip polled, no ticker
  ForeignToGerman,  // the German side is typed: the ticker runs, no mouse
};

// The characters every answer may contain (the first is a blank); the double quote and the
// characters of the German side of the pair asked are accepted as well.
inline constexpr std::string_view FixedAnswerCharacters =
    " abcdefghijklmnopqrstuvwxyz1234567890.,:;?!'#+-*~\x84\x94\x81\x9A\x99\x8E\xE1=()/&%$<>_[]";

static_assert(FixedAnswerCharacters.size() == 68);

constexpr int AnswerRow = 16;
constexpr int AnswerColumn = 8;
constexpr int AnswerShownCharacters = 64;  // the tail of a longer answer
constexpr char CursorMark = 22;
constexpr std::string_view EmptyAnswer = "\\";  // what Enter on an empty line hands over

// How an entry ended.
enum class EntryEnd {
  Answer,      // Enter, or the time limit ran out: keyCode 13
  Esc,         // the run is to end: keyCode 27
  ProgramEnd,  // "Ende" was chosen from a menu opened during the entry: keyCode 27 as well
};

// Reads one answer into program.quiz.answerText for the pair at quiz.questionIndex. It
// starts empty and takes quiz.entryStart from the clock.
EntryEnd enterAnswer(Program& program, AnswerVariant variant);

}  // namespace glossomat
