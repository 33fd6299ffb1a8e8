/*
 * Checks the glyph table returned by cp437Font(). Three codes (0, space and 255) must be blank and
 * every other code must have a distinct glyph. Umlauts must show their letter under two dots with
 * an empty row between. Codes 22 and 251 must have their expected shapes. The helpers look up a
 * glyph from UTF-8 text through cp437(), test a glyph for emptiness and count the pixel runs in a
 * row.
 */
#include "platform/font.h"

#include <gtest/gtest.h>

#include <bit>
#include <set>

#include "platform/cp437.h"

namespace glossomat {
namespace {

const FontGlyph& glyphOf(std::string_view utf8) {
  // The cast to unsigned char makes codes above 127 index 128–255 instead of going negative; at(0)
  // throws if the conversion yields nothing.
  return cp437Font()[static_cast<unsigned char>(cp437(utf8).at(0))];
}

bool empty(const FontGlyph& glyph) {
  for (auto row : glyph)
    if (row) return false;
  return true;
}

// Separate runs of set pixels in one row.
int runs(std::uint8_t row) {
  // row & ~(row >> 1) keeps only the set bits whose higher neighbour is clear, one bit per run:
  // 0b01100110 becomes 0b01000100, so the result is 2.
  return std::popcount(static_cast<unsigned>(row & ~(row >> 1) & 0xFF));
}

TEST(Font, EveryCharacterButTheBlanksHasItsOwnGlyph) {
  std::set<FontGlyph> seen;
  for (int code = 0; code < 256; ++code) {
    const FontGlyph& glyph = cp437Font()[code];
    if (code == 0 || code == ' ' || code == 255) {
      EXPECT_TRUE(empty(glyph)) << code;
      continue;
    }
    EXPECT_FALSE(empty(glyph)) << code;
    EXPECT_TRUE(seen.insert(glyph).second) << "glyph of " << code << " repeats another";
  }
}

TEST(Font, UmlautsAreTheirLetterWithTwoDotsAbove) {
  for (const char* umlaut : {"ä", "ö", "ü", "Ä", "Ö", "Ü"}) {
    const FontGlyph& glyph = glyphOf(umlaut);
    int top = 0;
    while (top < 14 && !glyph[top]) ++top;
    // The dots, an empty row and at least one letter row must all fit below the first non-empty
    // row.
    ASSERT_LT(top + 2, 14) << umlaut;
    EXPECT_EQ(runs(glyph[top]), 2) << umlaut << ": the dots";
    int gap = top + 1;
    while (gap < 14 && glyph[gap] && runs(glyph[gap]) == 2 && glyph[gap] == glyph[top]) ++gap;
    EXPECT_EQ(glyph[gap], 0) << umlaut << ": a gap between dots and letter";
  }
  EXPECT_NE(glyphOf("ß"), glyphOf("B"));
}

TEST(Font, CursorBarAndTickHaveTheirShapes) {
  // 22: a thick bar in the lower half of the cell, nothing above it.
  const FontGlyph& bar = cp437Font()[22];
  int fullRows = 0;
  for (int row = 0; row < 14; ++row) {
    if (row < 7) {
      EXPECT_EQ(bar[row], 0) << row;
    }
    if (std::popcount(static_cast<unsigned>(bar[row])) >= 6) ++fullRows;
  }
  EXPECT_GE(fullRows, 3);

  // 251: the tick rises to the right: its highest pixel lies right of its lowest.
  const FontGlyph& tick = cp437Font()[251];
  int top = 0, bottom = 13;
  while (!tick[top]) ++top;
  while (!tick[bottom]) --bottom;
  // This compares the lowest set bit of the topmost and bottommost rows.
  EXPECT_LT(std::countr_zero(static_cast<unsigned>(tick[top])),
            std::countr_zero(static_cast<unsigned>(tick[bottom])));
  EXPECT_GE(bottom - top, 6);
}

}  // namespace
}  // namespace glossomat
