#include "host/web/dom_keys.h"

#include "platform/typed_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glossomat {
namespace {

std::string ext(int scan) {
  return std::string{'\0', static_cast<char>(scan)};
}

// The key texts the program reads for a key event: those of the keys that type nothing, then
// those the machine makes of the typed characters with an edition's letter table.
std::vector<std::string> keyTextsOf(const DomKeyResult& result, const LetterTable& letters = {}) {
  std::vector<std::string> texts = result.keyTexts;
  for (const char32_t c : result.typed)
    if (std::string text = keyTextOfTyped(c, letters); !text.empty()) texts.push_back(text);
  return texts;
}

// The browser's key events give the same key texts as the desktop window's, and the page
// keeps the browser from acting only on keys the program uses.
TEST(DomKeys, KeyEventsGiveTheProgramsKeyTexts) {
  struct Case {
    const char* name;
    DomKeyEvent event;
    std::vector<std::string> expected;
    bool prevented;
  };
  const Case cases[] = {
      {"Enter", {"Enter", "Enter"}, {"\r"}, true},
      {"Esc", {"Escape", "Escape"}, {"\x1b"}, true},
      {"Backspace (the browser would go back)", {"Backspace", "Backspace"}, {"\b"}, true},
      {"F1 (the browser would open its help)", {"F1", "F1"}, {ext(59)}, true},
      {"F5 stays the browser's reload, the program still sees it", {"F5", "F5"}, {ext(63)}, false},
      {"Shift+F1", {"F1", "F1", true}, {ext(84)}, true},
      {"Up", {"ArrowUp", "ArrowUp"}, {ext(72)}, true},
      {"Ctrl+Right", {"ArrowRight", "ArrowRight", false, true}, {ext(116)}, true},
      {"Page Down", {"PageDown", "PageDown"}, {ext(81)}, true},
      {"keypad 8 without Num Lock", {"Numpad8", "ArrowUp"}, {ext(72)}, true},
      {"keypad 8 with Num Lock types 8", {"Numpad8", "8", false, false, false, false, true}, {"8"}, true},
      {"Alt+L", {"KeyL", "l", false, false, true}, {ext(38)}, true},
      {"Alt+Z on a German layout (the key labelled Z)", {"KeyY", "z", false, false, true}, {ext(44)}, true},
      {"Alt on a Cyrillic layout uses the key's place", {"KeyA", "ф", false, false, true}, {ext(30)}, true},
      {"Alt+1", {"Digit1", "1", false, false, true}, {ext(120)}, true},
      {"Shift+Tab", {"Tab", "Tab", true}, {ext(15)}, true},
      {"a letter", {"KeyA", "a"}, {"a"}, true},
      {"ä on a German layout", {"Quote", "ä"}, {"\x84"}, true},
      {"ß on a German layout", {"Minus", "ß"}, {"\xe1"}, true},
      {"Ü with Shift", {"BracketLeft", "Ü", true}, {"\x9a"}, true},
      {"AltGr+Q types @", {"KeyQ", "@", false, true, true, true}, {"@"}, true},
      {"Ctrl+A reaches the program, Ctrl+A stays select-all", {"KeyA", "a", false, true}, {"\x01"}, false},
      {"a dead key types nothing yet", {"Equal", "Dead"}, {}, false},
      {"a character code page 437 lacks", {"KeyE", "€", false, true, true, true}, {}, true},
      {"Shift alone", {"ShiftLeft", "Shift", true}, {}, false},
  };
  for (const Case& c : cases) {
    const DomKeyResult result = domKeyDown(c.event);
    EXPECT_EQ(keyTextsOf(result), c.expected) << c.name;
    EXPECT_EQ(result.preventDefault, c.prevented) << c.name;
  }
}

// A Russian layout types Cyrillic letters: the Russian edition reads its own letter codes,
// the same a click on the letter table gives; the English edition has no code for them.
TEST(DomKeys, CyrillicLettersArriveAsTheRussianEditionsLetterCodes) {
  const DomKeyResult small = domKeyDown({"KeyL", "д"});
  EXPECT_TRUE(small.preventDefault);
  EXPECT_EQ(keyTextsOf(small, CyrillicLetters), std::vector<std::string>{"\xd2"});  // 206 + 4
  EXPECT_EQ(keyTextsOf(domKeyDown({"Backquote", "Ё", true}), CyrillicLetters),
            std::vector<std::string>{"\xa2"});  // 156 + 6
  EXPECT_TRUE(keyTextsOf(small).empty());
}

}  // namespace
}  // namespace glossomat
