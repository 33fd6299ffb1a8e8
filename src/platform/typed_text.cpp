/*
 * Turns one typed Unicode character into one byte of key text: a letter from the edition's table
 * gets a code from its position in that table, and any other character gets its code page 437
 * byte. letterOfCode maps a code back to its letter, looking among the capitals before the small
 * letters.
 */
#include "platform/typed_text.h"

#include "platform/cp437.h"

namespace glossomat {

// The code is the first code plus the index, e.g. Ё, index 6 among CyrillicLetters capitals, gives
// 156 + 6 = 162.
int letterCode(const LetterTable& letters, char32_t character) {
  if (const auto i = letters.capitals.find(character); i != std::u32string_view::npos)
    return letters.firstCapital + static_cast<int>(i);
  if (const auto i = letters.smallLetters.find(character); i != std::u32string_view::npos)
    return letters.firstSmall + static_cast<int>(i);
  return -1;
}

char32_t letterOfCode(const LetterTable& letters, int code) {
  const auto inRow = [code](std::u32string_view row, int first) -> char32_t {
    // A code outside this row's range gives 0, so a code in neither row returns 0.
    if (code < first || code >= first + static_cast<int>(row.size())) return 0;
    return row[static_cast<std::size_t>(code - first)];
  };
  if (const char32_t c = inRow(letters.capitals, letters.firstCapital); c != 0) return c;
  return inRow(letters.smallLetters, letters.firstSmall);
}

std::string keyTextOfTyped(char32_t character, const LetterTable& letters) {
  if (character < 0x20 || character == 0x7F) return {};
  int code = letterCode(letters, character);
  if (code < 0) code = cp437Byte(character);
  // Zero or less yields empty text rather than a byte.
  if (code <= 0) return {};
  return std::string(1, static_cast<char>(code));
}

}  // namespace glossomat
