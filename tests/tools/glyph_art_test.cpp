// The glyph-set file made from glyph art, and the way back.
#include "common/glyph_art.h"

#include <gtest/gtest.h>

#include "common/tools_common.h"
#include "tools/tool_paths.h"

namespace glossomat::tools {
namespace {

// A slot header, the given first row and 13 rows of '.', 14 rows in all.
std::string artSlot(int n, const std::string& firstRow) {
  std::string art = "slot " + std::to_string(n) + " test\n" + firstRow + "\n";
  for (int r = 1; r < 14; ++r) art += "........\n";
  return art;
}

TEST(GlyphArt, FileLayoutPutsSlotNAtByte7Plus224N) {
  GlyphSet set;
  parseGlyphArt(artSlot(0, "F.......") + artSlot(99, ".......9"), "t.txt", set);
  std::string file = encodeGlyphFile(set);
  // 7 header bytes plus 100 slots of 224 bytes: 7 + 22400 = 22407.
  ASSERT_EQ(file.size(), 22407u);
  EXPECT_EQ(static_cast<unsigned char>(file[0]), 253);
  EXPECT_EQ(file.substr(1, 4), std::string(4, '\0'));
  // Bytes 5 and 6 hold the table length 22400 as a little-endian 16-bit number.
  EXPECT_EQ(static_cast<unsigned char>(file[5]) + 256 * static_cast<unsigned char>(file[6]), 22400);
  for (int n : {0, 1, 50, 99}) {
    // Slot n starts at word 112 n of the glyph table: width 8, height 14.
    std::size_t at = 7 + 2 * 112 * static_cast<std::size_t>(n);
    // Each slot begins with its width 8 and height 14 as little-endian 16-bit words.
    EXPECT_EQ(file[at], 8) << n;
    EXPECT_EQ(file[at + 1], 0) << n;
    EXPECT_EQ(file[at + 2], 14) << n;
    EXPECT_EQ(file[at + 3], 0) << n;
  }
  // Slot 0: white (all four planes) in the leftmost pixel of row 0.
  for (int plane = 0; plane < 4; ++plane) EXPECT_EQ(static_cast<unsigned char>(file[7 + 4 + plane]), 0x80);
  // Slot 99 (word 11088): colour 9 = blue and intensity planes, rightmost pixel.
  std::size_t slot99 = 7 + 2 * 11088;
  // Row 0 takes the four plane bytes after the width and height, one byte per plane, with the
  // rightmost pixel as the low bit. The 4 header bytes plus 14 rows of 4 plane bytes make the 60
  // bytes of the image.
  EXPECT_EQ(static_cast<unsigned char>(file[slot99 + 4]), 0x01);
  EXPECT_EQ(static_cast<unsigned char>(file[slot99 + 5]), 0x00);
  EXPECT_EQ(static_cast<unsigned char>(file[slot99 + 6]), 0x00);
  EXPECT_EQ(static_cast<unsigned char>(file[slot99 + 7]), 0x01);
  // Past the 60 bytes of the image the slot is zero.
  EXPECT_EQ(file.substr(slot99 + 60, 224 - 60), std::string(224 - 60, '\0'));
}

TEST(GlyphArt, ArtToFileToArtRoundTripsEveryColour) {
  std::string art;
  GlyphSet set;
  std::string row = "123456789ABCDEF.";
  for (int n = 0; n < 100; n += 7) {
    std::string glyph = "slot " + std::to_string(n) + "\n";
    // Each row is 8 characters of "123456789ABCDEF." starting at offset (n + r) % 8, so across the
    // 14 rows all 15 colours and '.' appear. Slots 0, 7, ..., 98 are drawn, and their headers
    // carry no kind word.
    for (int r = 0; r < 14; ++r) glyph += row.substr(static_cast<std::size_t>((n + r) % 8), 8) + "\n";
    art += glyph;
  }
  parseGlyphArt(art, "t.txt", set);
  GlyphSet back = decodeGlyphFile(encodeGlyphFile(set), "t.FON");
  // All 100 slots are compared, so slots never drawn must also decode as blank.
  for (int n = 0; n < 100; ++n) EXPECT_EQ(glyphOrBlank(back, n), glyphOrBlank(set, n)) << n;
  GlyphSet again;
  parseGlyphArt(formatGlyphArt(back), "again.txt", again);
  // Formatting and parsing again must give the same file as the first encoding.
  EXPECT_EQ(encodeGlyphFile(again), encodeGlyphFile(set));
}

TEST(GlyphArt, ShippedArtRoundTripsThroughTheCompiledFiles) {
  for (const char* name : {"ENGLISCH.FON", "RUSSISCH.FON"}) {
    std::string file = readFile(builtData(name));
    GlyphSet set = decodeGlyphFile(file, name);
    GlyphSet again;
    parseGlyphArt(formatGlyphArt(set), name, again);
    // The compiled files must survive decode, format, parse and encode byte for byte.
    EXPECT_EQ(encodeGlyphFile(again), file) << name;
  }
}

TEST(GlyphArt, MalformedArtIsRefusedWithItsLine) {
  struct Case {
    std::string art;
    std::string message;
  } cases[] = {
      {"# c\nslab 3\n", "t.txt:2: expected a header"},
      {"slot 100\n", "t.txt:1: slot number must be 0 to 99"},
      {"slot 4\n........\n", "has 1 rows, needs 14"},
      {artSlot(5, "......."), "t.txt:2: slot 5 row 1 has 7 pixels"},
      {artSlot(5, "...G...."), "t.txt:2:4: 'G' is no pixel colour"},
      {artSlot(6, "........") + artSlot(6, "........"), "t.txt:16: slot 6 is drawn twice"},
  };
  for (const Case& c : cases) {
    GlyphSet set;
    try {
      parseGlyphArt(c.art, "t.txt", set);
      // Reached only when parseGlyphArt did not throw.
      ADD_FAILURE() << "accepted: " << c.art;
    } catch (const ToolError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(GlyphArt, BrokenGlyphFilesAreRefused) {
  GlyphSet set;
  // The encoding of an empty set is the valid base for four broken copies.
  std::string good = encodeGlyphFile(set);
  std::string shortFile = good.substr(0, 22406);
  std::string longFile = good + '\0';
  std::string noMark = good;
  noMark[0] = 0;
  std::string wrongSize = good;
  // 7 + 224 * 3 is the width byte of slot 3.
  wrongSize[7 + 224 * 3] = 16;
  for (const std::string& bad : {shortFile, longFile, noMark, wrongSize})
    EXPECT_THROW(decodeGlyphFile(bad, "x.FON"), ToolError);
}

}  // namespace
}  // namespace glossomat::tools
