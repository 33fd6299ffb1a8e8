/*
 * Checks the conversion between Unicode and code page 437. cp437 turns UTF-8 into one byte per
 * character, with '?' for any character the page lacks and for broken UTF-8, while tryCp437
 * returns nullopt in those cases. cp437Byte and cp437CodePoint map single characters in both
 * directions, with -1 where there is no byte. utf8FromCp437 goes back to UTF-8, keeping tab, CR
 * and LF as layout and showing other control bytes as symbols.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace glossomat {
namespace {

TEST(Cp437, GermanLettersAndSymbolsHaveTheirCodePage437Bytes) {
  EXPECT_EQ(cp437("äöüÄÖÜß"), "\x84\x94\x81\x8E\x99\x9A\xE1");
  EXPECT_EQ(cp437("Lektion wählen"), "Lektion w\x84hlen");
  struct Case {
    char32_t codePoint;
    int byte;
  };
  for (Case c :
       {Case{U'\0', 0}, Case{U'A', 'A'}, Case{U'\n', 10}, Case{U'\r', 13}, Case{U'►', 16}, Case{U'◄', 17},
        Case{U'▬', 22}, Case{U'⌂', 127}, Case{U'Ç', 128}, Case{U'░', 176}, Case{U'═', 205}, Case{U'█', 219},
        Case{U'√', 251}, Case{U'\u00A0', 255}, Case{U'β', 225}, Case{U'€', -1}, Case{U'ж', -1}})
    EXPECT_EQ(cp437Byte(c.codePoint), c.byte) << static_cast<unsigned>(c.codePoint);
  EXPECT_EQ(cp437CodePoint(0), U'\0');
  EXPECT_EQ(cp437CodePoint(1), U'☺');
  EXPECT_EQ(cp437CodePoint(10), U'◙');
  EXPECT_EQ(cp437CodePoint(127), U'⌂');
  EXPECT_EQ(cp437CodePoint(225), U'ß');
}

TEST(Cp437, EveryByteSurvivesTheWayToUtf8AndBack) {
  std::string all;
  // All 256 byte values in order, so the round trip covers the whole code page.
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  const std::string utf8 = utf8FromCp437(all);
  EXPECT_EQ(cp437(utf8), all);
  EXPECT_EQ(tryCp437(utf8), all);
  for (int byte = 1; byte < 256; ++byte) {
    // Byte 0 and the three layout bytes are left out of the per-byte check.
    if (byte == '\t' || byte == '\n' || byte == '\r') continue;
    EXPECT_EQ(cp437Byte(cp437CodePoint(static_cast<unsigned char>(byte))), byte) << byte;
  }
  // Layout characters stay layout on the terminal; other control bytes are symbols.
  EXPECT_EQ(utf8FromCp437("a\tb\r\n\x10"), "a\tb\r\n►");
  EXPECT_EQ(utf8FromCp437("Gr\x94\xE1"
                          "e"),
            "Größe");
}

TEST(Cp437, CharactersWithoutAByteAndBrokenUtf8) {
  EXPECT_EQ(cp437("5 €"), "5 ?");
  EXPECT_EQ(tryCp437("5 €"), std::nullopt);
  EXPECT_EQ(tryCp437("Übung"),
            "\x9A"
            "bung");
  struct Case {
    std::string_view utf8;
    std::string_view expected;
  };
  // Each broken sequence gives one '?' per byte, while the valid characters next to it, such as
  // '(' and 'z', pass through unchanged.
  for (Case c : {Case{"a\xC3", "a?"}, Case{"\xC3(b", "?(b"}, Case{"\x80z", "?z"}, Case{"\xE2\x96", "??"},
                 Case{"\xC0\xAF", "??"}, Case{"\xED\xA0\x80", "???"}, Case{"\xF4\x90\x80\x80", "????"},
                 Case{"\xFF", "?"}}) {
    EXPECT_EQ(cp437(c.utf8), c.expected) << c.utf8;
    EXPECT_EQ(tryCp437(c.utf8), std::nullopt) << c.utf8;
  }
}

}  // namespace
}  // namespace glossomat
