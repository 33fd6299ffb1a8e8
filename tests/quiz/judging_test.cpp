// Judging an answer against a solution side: the folding, the whole-alternative match and
// the almost-right test, as pure functions.
#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"
#include "quiz/evaluate.h"

namespace glossomat {
namespace {

struct JudgeCase {
  const char* solution;  // UTF-8
  const char* answer;    // UTF-8
  bool capitalsCount;
  int expected;
};

std::string describe(const JudgeCase& c) {
  return std::string("solution \"") + c.solution + "\", answer \"" + c.answer + "\"" +
         (c.capitalsCount ? ", capitals count" : "");
}

TEST(JudgeAnswer, Verdicts) {
  using namespace judged;
  const JudgeCase cases[] = {
      // Same length and every character but the last found somewhere: almost right.
      {"house", "house", false, Right},
      {"house", "hosue", false, AlmostRight},
      {"house", "housa", false, AlmostRight},
      {"house", "hhhhh", false, AlmostRight},
      {"house", "hxuse", false, Wrong},
      {"house", "hous", false, Wrong},
      {"house", "houses", false, Wrong},
      // Capitalisation.
      {"Haus", "haus", false, Right},
      {"Haus", "HAUS", false, Right},
      {"Haus", "haus", true, AlmostRight},
      {"Haus", "Haus", true, Right},
      {"Über", "über", false, Right},
      {"Über", "über", true, AlmostRight},
      {"Straße", "strasse", false, Wrong},
      {"Straße", "STRAßE", false, Right},
      // Alternatives: any whole one is right, a part of one is not.
      {"Fahrrad@Rad", "Rad", false, Right},
      {"Fahrrad@Rad", "Fahrrad", false, Right},
      {"Fahrrad@Rad", "rad", true, AlmostRight},
      {"Fahrrad@Rad", "Ra", false, Wrong},
      {"Fahrrad@Rad", "Rda", false, AlmostRight},
      {"Fahrrad@Rad", "ad", false, Wrong},
      {"Fahrrad@Rad", "Fahr", false, Wrong},
      {"Fahrrad@Rad", "rrad@R", false, Wrong},
      {"to go@to leave@to depart", "to leave", false, Right},
      {"to go@to leave@to depart", "to leavx", false, AlmostRight},
      // A one-letter solution makes every one-letter answer at least almost right.
      {"a", "a", false, Right},
      {"a", "z", false, AlmostRight},
      {"a", "zz", false, Wrong},
      // The empty entry arrives as a backslash; it matches only a stored backslash.
      {"", "\\", false, Wrong},
      {"x@\\", "\\", false, Right},
  };
  for (const JudgeCase& c : cases)
    EXPECT_EQ(judgeAnswer(cp437(c.answer), cp437(c.solution), c.capitalsCount), c.expected) << describe(c);
}

TEST(JudgeAnswer, CyrillicCapitalsFoldToSmallLetters) {
  const std::string capitals = "\x9C\xA0\xBC";  // glyphs 0, 4, 32 (codes 156, 160, 188)
  const std::string small = "\xCE\xD2\xEE";     // the same letters small (206, 210, 238)
  EXPECT_EQ(judgeAnswer(small, capitals, false), judged::Right);
  EXPECT_EQ(judgeAnswer(small, capitals, true), judged::AlmostRight);
}

TEST(NormalizeForCompare, FoldsOnlyTheListedCharacters) {
  EXPECT_EQ(normalizeForCompare(cp437("AZaz09 ÄÖÜäöüß@é")), cp437("azaz09 äöüäöüß@é"));
  // The raised range is 155..205 inclusive; its neighbours stay.
  EXPECT_EQ(normalizeForCompare("\x9A\x9B\xCD\xCE\xE1\xFF"), "\x81\xCD\xFF\xCE\xE1\xFF");
}

}  // namespace
}  // namespace glossomat
