#pragma once
// Glyph sets: readable art <-> the glyph-set file of 100 slots of 8x14 planar images.
//
// Art format, one text file or several:
//   # a comment line
//   slot 39 pointer figure        <- header: "slot", the number, an optional description
//   ...7....                      <- 14 rows of 8 pixels: '.' colour 0, 1-9 and A-F colours
//   (13 more rows)
// Slots not drawn are blank images.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/ega_picture.h"

namespace glossomat::tools {

constexpr int GlyphCount = 100;
constexpr int GlyphWidth = 8;
constexpr int GlyphHeight = 14;
constexpr int GlyphSlotBytes = 224;
constexpr int GlyphFileBody = GlyphCount * GlyphSlotBytes;  // 22400
constexpr int GlyphFileBytes = 7 + GlyphFileBody;           // 22407

struct Glyph {
  std::array<std::uint8_t, GlyphWidth * GlyphHeight> pixels{};  // row by row, colours 0-15
  int at(int x, int y) const { return pixels[static_cast<std::size_t>(y * GlyphWidth + x)]; }
  bool blank() const;
  bool operator==(const Glyph&) const = default;
};

struct GlyphSet {
  std::array<std::optional<Glyph>, GlyphCount> slots;
  std::array<std::string, GlyphCount> descriptions;
};

// Adds the slots of one art text to the set; ToolError naming file and line for a bad
// header, row or pixel, or a slot drawn twice.
void parseGlyphArt(std::string_view text, const std::string& fileName, GlyphSet& set);

// Art text of every slot that is not blank.
std::string formatGlyphArt(const GlyphSet& set);

// The 224 bytes of a slot: the 8x14 planar image, the rest zero.
std::string encodeGlyphSlot(const Glyph& glyph);

// The whole glyph-set file, 22407 bytes.
std::string encodeGlyphFile(const GlyphSet& set);

// Reads a glyph-set file; ToolError when its size, mark, length or an image size is wrong.
GlyphSet decodeGlyphFile(std::string_view bytes, const std::string& fileName);

// What a slot holds in the program, for descriptions of decoded files.
std::string glyphSlotRole(int slot);

// All 100 slots enlarged in a labelled grid.
EgaPicture glyphSheet(const GlyphSet& set);

// The glyph in a slot, blank when the slot has none.
Glyph glyphOrBlank(const GlyphSet& set, int slot);

// Puts a glyph into a picture at (x, y), replacing the pixels.
void putGlyph(EgaPicture& picture, const Glyph& glyph, int x, int y);

}  // namespace glossomat::tools
