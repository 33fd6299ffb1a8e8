#pragma once
// The keyboard map of editions with Cyrillic letters: for every key (by the code of its
// first character) the glyph number of the letter it types, or 255 when it types itself.
// It is applied wherever Russian text is typed, to keys and to letters clicked in the
// letter table alike.
#include <string>
#include <string_view>

#include "frame/program.h"

namespace glossomat {

namespace keyboardMapping {
constexpr int Unmapped = 255;
constexpr int FirstGlyphCode = 156;  // a map entry g types the character g + 156
constexpr int HighestGlyph = 99;     // entries above would name no character code
// The 33 capitals are glyphs 0-32, their small forms glyphs 50-82.
constexpr int Letters = 33;
constexpr int SmallOffset = 50;
constexpr int Positions = 2 * Letters;  // capital 0, small 0, capital 1, ... small 32
// Keys below this (controls, and extended keys with their NUL) can never be assigned.
constexpr int FirstAssignableKey = 33;
}  // namespace keyboardMapping

// A glyph number that stands for one of the 66 letters.
constexpr bool isLetterGlyph(int glyph) {
  using namespace keyboardMapping;
  return (glyph >= 0 && glyph < Letters) || (glyph >= SmallOffset && glyph < SmallOffset + Letters);
}

// The letter positions in the order capital, small: even positions are capitals.
constexpr int glyphOfPosition(int position) {
  using namespace keyboardMapping;
  return position % 2 == 0 ? position / 2 : (position - 1) / 2 + SmallOffset;
}
constexpr int positionOfGlyph(int glyph) {
  using namespace keyboardMapping;
  return glyph < SmallOffset ? 2 * glyph : 2 * glyph - 99;
}

// The key text to use for one that was just read: the letter the map assigns to the code of
// its first character, or the text unchanged (an empty text, a key without an entry, a
// control or extended key, or an entry that names no character).
std::string applyKeyboardMap(const Program& program, std::string_view keyText);

}  // namespace glossomat
