// Typed characters become the program's key texts: the edition's own letters with their
// codes, everything else as code page 437.
#include "platform/typed_text.h"

#include <gtest/gtest.h>

#include <string>

#include "editions/edition.h"

namespace glossomat {
namespace {

TEST(TypedText, CharactersBecomeTheEditionsKeyTexts) {
  struct Case {
    const char* what;
    const Edition& edition;
    char32_t typed;
    std::string key;  // "" when the character cannot be typed
  };
  const Edition& ru = russianEdition();
  const Edition& en = englishEdition();
  const Case cases[] = {
      // The codes a click on the letter table gives: capitals 156-188, small letters 206-238.
      {"small д", ru, U'д', "\xD2"},
      {"capital Д", ru, U'Д', "\xA0"},
      {"first capital А", ru, U'А', "\x9C"},
      {"first small а", ru, U'а', "\xCE"},
      {"capital Ё after Е", ru, U'Ё', "\xA2"},
      {"small ё", ru, U'ё', "\xD4"},
      {"capital Ж after Ё", ru, U'Ж', "\xA3"},
      {"last capital Я", ru, U'Я', "\xBC"},
      {"last small я", ru, U'я', "\xEE"},
      // Latin keys stay themselves, so the keyboard map can make them letters.
      {"Latin d", ru, U'd', "d"},
      {"German ä", ru, U'ä', "\x84"},
      {"German ß", ru, U'ß', "\xE1"},
      // Not in the table and not in code page 437: nothing to type.
      {"Ukrainian і", ru, U'і', ""},
      {"Ukrainian ї", ru, U'ї', ""},
      {"euro sign", ru, U'€', ""},
      {"tab (a key of its own)", ru, U'\t', ""},
      {"delete", ru, U'\x7F', ""},
      // The English edition has no letters of its own: Cyrillic stays untypable.
      {"English: д", en, U'д', ""},
      {"English: Я", en, U'Я', ""},
      {"English: d", en, U'd', "d"},
      {"English: ä", en, U'ä', "\x84"},
      {"English: £", en, U'£', "\x9C"},
  };
  for (const Case& c : cases) EXPECT_EQ(keyTextOfTyped(c.typed, c.edition.letterTable), c.key) << c.what;
}

TEST(TypedText, EveryCodeOfTheTableBelongsToOneLetter) {
  const LetterTable& letters = russianEdition().letterTable;
  for (int code = 0; code < 256; ++code) {
    const bool letter = (code >= 156 && code <= 188) || (code >= 206 && code <= 238);
    const char32_t c = letterOfCode(letters, code);
    EXPECT_EQ(c != 0, letter) << code;
    if (c != 0) {
      EXPECT_EQ(letterCode(letters, c), code) << code;
    }
  }
  EXPECT_EQ(letterCode(letters, U'A'), -1);
  EXPECT_EQ(letterCode(englishEdition().letterTable, U'А'), -1);
}

}  // namespace
}  // namespace glossomat
