#pragma once
// Typed text as the program reads it. A host hands over every character the user's keyboard
// layout types as Unicode; this one function turns it into the program's key text, the same
// on every host, so that a letter typed on any layout arrives with the code the program
// draws and compares.
#include <string>
#include <string_view>

namespace glossomat {

// Letters an edition draws with character codes of its own instead of code page 437's
// symbols: capitals[i] has code firstCapital + i, smallLetters[i] code firstSmall + i.
// Empty in an edition that draws code page 437 throughout.
struct LetterTable {
  std::u32string_view capitals;
  int firstCapital = 0;
  std::u32string_view smallLetters;
  int firstSmall = 0;
};

// The Cyrillic letters of the Russian edition: capitals 156-188 and small letters 206-238,
// in alphabet order with Ё after Е, as its letter table under the answer line shows them.
inline constexpr LetterTable CyrillicLetters{U"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", 156,
                                             U"абвгдеёжзийклмнопрстуфхцчшщъыьэюя", 206};

// The code of a letter of the table, or -1.
int letterCode(const LetterTable& letters, char32_t character);
// The letter with that code, or 0 when the table has none.
char32_t letterOfCode(const LetterTable& letters, int code);

// The key text of one typed character: the table's code for one of its letters, otherwise
// the character's code page 437 byte. Empty for a character that has neither (it cannot be
// typed) and for control characters, which come from key presses as keys of their own.
std::string keyTextOfTyped(char32_t character, const LetterTable& letters);

}  // namespace glossomat
