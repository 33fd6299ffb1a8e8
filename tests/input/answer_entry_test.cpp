// The answer entry line in both variants: accepted characters, editing, the shown tail,
// Enter, Esc, help, the time limit, and what each variant polls while it waits.
#include "input/answer_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "menus/menu_bar.h"
#include "platform/cp437.h"
#include "support/program_fixture.h"
#include "support/screen_text.h"

namespace glossomat {
namespace {

constexpr AnswerVariant BothVariants[] = {AnswerVariant::GermanToForeign, AnswerVariant::ForeignToGerman};

const char* name(AnswerVariant v) {
  return v == AnswerVariant::GermanToForeign ? "German->foreign" : "foreign->German";
}

struct Entry : HeadlessProgram {
  explicit Entry(const Edition& edition = englishEdition(), double timeOfDay = 36000.0)
      : HeadlessProgram(edition, false, timeOfDay) {
    buildMenuTable(program);
    program.quiz.questionIndex = 2;
  }
  void pair(const std::string& foreign, const std::string& german) {
    program.foreignWords[2] = cp437(foreign);
    program.germanWords[2] = cp437(german);
  }
  std::string enter(AnswerVariant v) {
    enterAnswer(program, v);
    EXPECT_TRUE(host.scriptDone()) << name(v);
    return program.quiz.answerText;
  }
};

TEST(AnswerEntry, TypedCharactersAndEditing) {
  struct Case {
    const char* german;  // the German side of the pair asked (UTF-8)
    const char* typed;   // keys (UTF-8, one key per character)
    const char* answer;  // the answer handed over
  };
  const Case cases[] = {
      {"Haus", "Haus\r", "Haus"},  // capitals kept
      {"x", "ÄÖÜäöüß\"[]=()/&%$<>_\r", "ÄÖÜäöüß\"[]=()/&%$<>_"},
      {"Café", "Café\r", "Café"},  // é only because the German side has it
      {"Cafe", "Café\r", "Caf"},
      {"x", "a@b\tc{d}\r", "abcd"},  // outside the list: dropped silently
      {"a@b", "a@b\r", "a@b"},
      {"x", "\r", "\\"},  // an empty line gives a backslash
      {"x", "ab\b\bc\r", "c"},
      {"x", "\b\ba\r", "a"},  // Backspace on an empty line does nothing
      {"x", "a\b\r", "\\"},
  };
  for (AnswerVariant v : BothVariants) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(name(v)) + ", typed " + c.typed);
      Entry e;
      e.pair("foreign é", c.german);
      e.host.type(cp437(c.typed));
      EXPECT_EQ(e.enter(v), cp437(c.answer));
      EXPECT_EQ(e.program.keyCode, 13);
    }
  }
}

TEST(AnswerEntry, ExtendedKeysAppendNothing) {
  Entry e;
  e.host.type("a");
  e.host.extendedKey(72);  // cursor up
  e.host.extendedKey(30);  // Alt+A
  e.host.type("b\r");
  EXPECT_EQ(e.enter(AnswerVariant::ForeignToGerman), "ab");
}

TEST(AnswerEntry, EscEndsTheEntry) {
  for (AnswerVariant v : BothVariants) {
    Entry e;
    e.host.type("ab\x1b");
    e.enter(v);
    EXPECT_EQ(e.program.keyCode, 27) << name(v);
  }
}

TEST(AnswerEntry, TheLineShowsTheTailTheCursorMarkAndAWipingBlank) {
  std::string seventy;
  for (int i = 0; i < 70; ++i) seventy += static_cast<char>('a' + i % 26);
  for (AnswerVariant v : BothVariants) {
    SCOPED_TRACE(name(v));
    Entry e;
    e.host.type(seventy.substr(0, 64));
    e.host.pause(1);
    e.host.type(seventy.substr(64));
    e.host.pause(1);
    e.host.type("\r");
    EXPECT_EQ(e.enter(v), seventy);
    EXPECT_EQ(textAt(e.machine.screen, 16, 8, 66), seventy.substr(6) + "\x16 ");
    EXPECT_EQ(cellForeground(e.machine.screen, 16, 8), 7);

    Entry f;
    f.host.type("Hausx\b");
    f.host.pause(1);
    f.host.type("\r");
    EXPECT_EQ(f.enter(v), "Haus");
    EXPECT_EQ(textAt(f.machine.screen, 16, 8, 7), "Haus\x16  ");
  }
}

TEST(AnswerEntry, SixtyFourCharactersAreShownWhole) {
  Entry e;
  const std::string text(64, 'q');
  e.host.type(text);
  e.host.pause(1);
  e.host.type("\r");
  e.enter(AnswerVariant::ForeignToGerman);
  EXPECT_EQ(textAt(e.machine.screen, 16, 8, 66), text + "\x16 ");
}

TEST(AnswerEntry, F1ShowsHelpAndKeepsTheTypedText) {
  Entry e;
  e.putFile("ENGLISCH.hlp", "@4\r\nanswers\r\n");
  e.host.type("Ha");
  e.host.extendedKey(59);
  e.host.type("x");  // closes the help; not typed
  e.host.type("us\r");
  EXPECT_EQ(e.enter(AnswerVariant::GermanToForeign), "Haus");
  EXPECT_EQ(e.program.helpTopic, 4);
}

TEST(AnswerEntry, TheTimeLimitEndsTheEntryWithEffectFive) {
  // Also when the entry spans midnight, where the clock starts again from 0.
  for (double timeOfDay : {36000.0, 86398.0}) {
    for (AnswerVariant v : BothVariants) {
      SCOPED_TRACE(std::string(name(v)) + " at " + std::to_string(timeOfDay));
      Entry e(englishEdition(), timeOfDay);
      e.program.main.timeLimitSeconds = 5;
      e.host.pause(2);
      e.host.type("ab");
      EXPECT_EQ(e.enter(v), "ab");
      EXPECT_EQ(e.program.keyCode, 13);
      ASSERT_EQ(e.host.tones().size(), 1u);
      const ToneRecord& tone = e.host.tones()[0];
      EXPECT_EQ(tone.frequency, 600);
      EXPECT_GT(tone.start, 5.0);
      EXPECT_LT(tone.start, 5.2);

      Entry silent(englishEdition(), timeOfDay);
      silent.program.main.timeLimitSeconds = 5;
      EXPECT_EQ(silent.enter(v), "\\");
    }
  }
}

TEST(AnswerEntry, OnlyTheForeignToGermanEntryStepsAndSavesTheTicker) {
  for (AnswerVariant v : BothVariants) {
    Entry e;
    e.program.ticker.tickerText = "News" + std::string(40, ' ');
    e.host.pause(1);
    e.host.type("a\r");
    e.enter(v);
    const bool ticks = v == AnswerVariant::ForeignToGerman;
    EXPECT_EQ(e.program.ticker.tickerChar > 0, ticks) << name(v);
    // The strip is saved when the entry ends: the image holds the ticker's green letters.
    const auto& image = e.program.ticker.savedLineImage;
    const bool saved = !image.empty() && image[0] == 624;  // width of (16..639)
    EXPECT_EQ(saved, ticks) << name(v);
  }
}

TEST(AnswerEntry, OnlyTheGermanToForeignEntryOpensMenusFromTheBar) {
  for (AnswerVariant v : BothVariants) {
    Entry e;
    e.program.mouseActive = 1;
    e.host.click(100, 5);  // "Modus" on the bar
    e.host.pause(1);
    e.host.type("\x1b");  // closes the menu, or ends an entry that opened none
    e.host.type("a\r");
    e.host.setExhaustTimeout(1);
    if (v == AnswerVariant::GermanToForeign) {
      EXPECT_EQ(e.enter(v), "a");
      EXPECT_EQ(e.program.keyCode, 13);
    } else {
      enterAnswer(e.program, v);
      EXPECT_EQ(e.program.keyCode, 27);
    }
  }
}

TEST(AnswerEntry, RussianGermanToForeignAppliesTheKeyboardMapAndTakesCyrillic) {
  for (AnswerVariant v : BothVariants) {
    Entry e(russianEdition());
    e.program.keyboardMap.fill(255);
    e.program.keyboardMap['a'] = 0;   // capital glyph 0: code 156
    e.program.keyboardMap['b'] = 50;  // small glyph 0: code 206
    e.host.type("abc\xA0\r");         // 160: a Cyrillic code typed directly
    const bool mapped = v == AnswerVariant::GermanToForeign;
    EXPECT_EQ(e.enter(v), mapped ? "\x9C\xCE"
                                   "c\xA0"
                                 : "abc")
        << name(v);
  }
}

// Text typed on a Russian keyboard layout arrives as the edition's letters; Latin keys still
// go through the keyboard map. Only a German->Russian entry takes them without the list.
TEST(AnswerEntry, CyrillicTypedOnAnyLayout) {
  struct Case {
    const char* what;
    bool russian;
    AnswerVariant variant;
    const char* text;  // typed as text (UTF-8), then Enter
    std::string answer;
  };
  const Case cases[] = {
      {"Russian layout", true, AnswerVariant::GermanToForeign, "дом", "\xD2\xDD\xDB"},
      {"capitals kept", true, AnswerVariant::GermanToForeign, "ДОМ", "\xA0\xAB\xA9"},
      {"ё has its own letter", true, AnswerVariant::GermanToForeign, "ёЁ", "\xD4\xA2"},
      {"Latin keys through the map", true, AnswerVariant::GermanToForeign, "dom", "\xD2\xDD\xDB"},
      {"layouts mixed", true, AnswerVariant::GermanToForeign, "дoм", "\xD2\xDD\xDB"},
      {"a letter the table lacks", true, AnswerVariant::GermanToForeign, "дім", "\xD2\xDB"},
      {"Russian->German takes no Cyrillic", true, AnswerVariant::ForeignToGerman, "дHaus", "Haus"},
      {"English: Cyrillic dropped", false, AnswerVariant::GermanToForeign, "дxом", "x"},
  };
  for (const Case& c : cases) {
    Entry e(c.russian ? russianEdition() : englishEdition());
    e.program.foreignWords[2] = "\xD2\xDD\xDB";  // дом
    e.program.germanWords[2] = "das Haus";
    e.program.keyboardMap.fill(255);
    e.program.keyboardMap['d'] = 54;  // д, as the shipped map has it
    e.program.keyboardMap['o'] = 65;  // о
    e.program.keyboardMap['m'] = 63;  // м
    e.host.typeText(c.text);
    e.host.type("\r");
    EXPECT_EQ(e.enter(c.variant), c.answer) << c.what;
  }
}

}  // namespace
}  // namespace glossomat
