// The keyboard map applied to keys: which keys become which letters, and which never do.
#include "input/keyboard_map.h"

#include <gtest/gtest.h>

#include <string>

#include "input/answer_entry.h"
#include "menus/menu_bar.h"
#include "support/program_fixture.h"

namespace glossomat {
namespace {

TEST(KeyboardMap, AppliesToTheFirstCharacterOfAKey) {
  HeadlessProgram p(russianEdition());
  auto& map = p.program.keyboardMap;
  map.fill(255);
  map['a'] = 0;    // capital glyph 0: character 156
  map['b'] = 50;   // small glyph 0: character 206
  map['c'] = 82;   // the last small letter: 238
  map['d'] = 99;   // the last glyph: 255
  map['e'] = 100;  // names no character code
  map['f'] = 254;  // as well
  map[0] = 0;      // extended keys start with NUL
  map['\r'] = 0;   // controls cannot be assigned either
  map[0x1b] = 3;
  map[225] = 5;  // a key above 155 (sharp s)
  struct Case {
    std::string key, result;
  };
  const Case cases[] = {
      {"", ""},
      {"x", "x"},  // entry 255: unchanged
      {"a", "\x9C"},
      {"b", "\xCE"},
      {"c", "\xEE"},
      {"d", "\xFF"},
      {"e", "e"},
      {"f", "f"},
      {std::string("\0H", 2), std::string("\0H", 2)},  // cursor up
      {"\r", "\r"},
      {"\x1b", "\x1b"},
      {"\xE1", "\xA1"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(applyKeyboardMap(p.program, c.key), c.result)
        << int(c.key.empty() ? -1 : (unsigned char)c.key[0]);
}

struct Entry : HeadlessProgram {
  explicit Entry(const Edition& edition) : HeadlessProgram(edition) {
    buildMenuTable(program);
    program.quiz.questionIndex = 1;
    program.germanWords[1] = "Haus";
  }
};

// A map file of zero bytes maps every key to the first letter; Enter, Backspace and Esc
// still do their work in a Russian answer.
TEST(KeyboardMap, AnAllZeroMapLeavesTheControlKeysAlone) {
  Entry e(russianEdition());
  e.program.keyboardMap.fill(0);
  e.host.type("ab\bc");
  e.host.extendedKey(72);
  e.host.type("\r");
  EXPECT_EQ(enterAnswer(e.program, AnswerVariant::GermanToForeign), EntryEnd::Answer);
  EXPECT_EQ(e.program.quiz.answerText, "\x9C\x9C");

  Entry f(russianEdition());
  f.program.keyboardMap.fill(0);
  f.host.type("\x1b");
  EXPECT_EQ(enterAnswer(f.program, AnswerVariant::GermanToForeign), EntryEnd::Esc);
}

TEST(KeyboardMap, TheEnglishEditionHasNone) {
  Entry e(englishEdition());
  e.program.keyboardMap.fill(0);
  e.host.type("ab\r");
  enterAnswer(e.program, AnswerVariant::GermanToForeign);
  EXPECT_EQ(e.program.quiz.answerText, "ab");
}

}  // namespace
}  // namespace glossomat
