/*
 * Converts glyph sets between readable art text, the 22407-byte glyph-set file and an enlarged
 * preview sheet. parseGlyphArt fills a GlyphSet slot by slot and can be called on the same set for
 * several texts, and formatGlyphArt writes the set back as art. encodeGlyphFile and
 * decodeGlyphFile map each 8x14 glyph to a 224-byte slot of four bit planes after a 7-byte header.
 * A slot with no glyph counts as blank through glyphOrBlank, and decoding fills only non-blank
 * slots, describing each with glyphSlotRole.
 */
#include "common/glyph_art.h"

#include <algorithm>
#include <charconv>

#include "common/tools_common.h"

namespace glossomat::tools {

// A glyph is blank when every pixel is colour 0; formatGlyphArt skips such glyphs and
// decodeGlyphFile leaves their slots empty.
bool Glyph::blank() const {
  return std::all_of(pixels.begin(), pixels.end(), [](std::uint8_t p) { return p == 0; });
}

namespace {

// Maps an art character to colour 0-15; '0' is accepted as colour 0 just like '.', and -1 tells
// the caller to report the character.
int pixelValue(char c) {
  if (c == '.' || c == '0') return 0;
  if (c >= '1' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Inverse of pixelValue for 0-15; colour 0 is written as '.', never '0', and every output
// character parses back to the same colour.
char pixelChar(int v) {
  return v == 0 ? '.' : "0123456789ABCDEF"[v];
}

// Only applies between slot blocks; a '#' must stand in the first column, so an indented '#' line
// is treated as a header and rejected.
bool skippable(std::string_view line) {
  return line.empty() || line.find_first_not_of(" \t") == std::string_view::npos || line[0] == '#';
}

}  // namespace

// Each block is a header followed directly by exactly 14 row lines. Rows are not tested with
// skippable, so a blank or '#' line inside a block is a row error.
void parseGlyphArt(std::string_view text, const std::string& fileName, GlyphSet& set) {
  std::vector<std::string> lines = splitLines(text);
  std::size_t i = 0;
  while (i < lines.size()) {
    const std::string& header = lines[i];
    int lineNo = static_cast<int>(i) + 1;
    if (skippable(header)) {
      ++i;
      continue;
    }
    // rfind from position 0 is a prefix test; the header must begin with "slot" and one space, so
    // a tab after "slot" fails.
    if (header.rfind("slot ", 0) != 0)
      throw ToolError(where(fileName, lineNo) + "expected a header \"slot N\", found \"" + header + "\"");
    // numStart is npos when nothing but spaces follows; min clamps first to the end, so from_chars
    // sees an empty range and reports an error.
    std::size_t numStart = header.find_first_not_of(' ', 5);
    int slot = -1;
    const char* first = header.data() + std::min(numStart, header.size());
    const char* last = header.data() + header.size();
    // from_chars takes a leading '-' and leading zeros: "slot 012" gives 12, "slot -1" is stopped
    // by the range test, and "slot 12x" fails because end points at 'x' rather than a space or the
    // line end.
    auto [end, ec] = std::from_chars(first, last, slot);
    if (ec != std::errc() || (end != last && *end != ' ') || slot < 0 || slot >= GlyphCount)
      throw ToolError(where(fileName, lineNo) + "slot number must be 0 to 99");
    // Catches duplicates across every text parsed into the same set, not only within this one.
    if (set.slots[static_cast<std::size_t>(slot)])
      throw ToolError(where(fileName, lineNo) + "slot " + std::to_string(slot) + " is drawn twice");
    // The description is everything after the number, with leading spaces removed; an empty rest
    // gives an empty description.
    std::string description(end, last);
    description.erase(0, description.find_first_not_of(' '));
    Glyph glyph;
    for (int row = 0; row < GlyphHeight; ++row) {
      std::size_t index = i + 1 + static_cast<std::size_t>(row);
      int rowLine = static_cast<int>(index) + 1;
      if (index >= lines.size())
        throw ToolError(where(fileName, rowLine) + "slot " + std::to_string(slot) + " has " +
                        std::to_string(row) + " rows, needs 14");
      std::string_view pixels = lines[index];
      while (!pixels.empty() && (pixels.back() == ' ' || pixels.back() == '\t')) pixels.remove_suffix(1);
      if (pixels.size() != GlyphWidth)
        throw ToolError(where(fileName, rowLine) + "slot " + std::to_string(slot) + " row " +
                        std::to_string(row + 1) + " has " + std::to_string(pixels.size()) +
                        " pixels, needs 8");
      for (int x = 0; x < GlyphWidth; ++x) {
        int v = pixelValue(pixels[static_cast<std::size_t>(x)]);
        if (v < 0)
          throw ToolError(where(fileName, rowLine, x + 1) + "'" +
                          std::string(1, pixels[static_cast<std::size_t>(x)]) +
                          "' is no pixel colour ('.' or 1-9, A-F)");
        glyph.pixels[static_cast<std::size_t>(row * GlyphWidth + x)] = static_cast<std::uint8_t>(v);
      }
    }
    set.slots[static_cast<std::size_t>(slot)] = glyph;
    set.descriptions[static_cast<std::size_t>(slot)] = description;
    // Skips the header and its 14 rows, 15 lines in all.
    i += 1 + GlyphHeight;
  }
}

std::string formatGlyphArt(const GlyphSet& set) {
  // The opening '#' line and the empty line before each header are both skippable, so the output
  // parses back into the same non-blank slots.
  std::string out =
      "# Glyph set: slot header, then 14 rows of 8 pixels ('.' colour 0, 1-9 and A-F colours).\n";
  for (int n = 0; n < GlyphCount; ++n) {
    const auto& glyph = set.slots[static_cast<std::size_t>(n)];
    if (!glyph || glyph->blank()) continue;
    out += "\nslot " + std::to_string(n);
    const std::string& d = set.descriptions[static_cast<std::size_t>(n)];
    if (!d.empty()) out += " " + d;
    out += "\n";
    for (int y = 0; y < GlyphHeight; ++y) {
      for (int x = 0; x < GlyphWidth; ++x) out += pixelChar(glyph->at(x, y));
      out += "\n";
    }
  }
  return out;
}

// Bytes 0-3 hold width 8 and height 14 as little-endian 16-bit values, with bytes 1 and 3 left
// zero, as decodeGlyphFile reads them. Each row then takes 4 bytes, one per bit plane 0-3, with
// the leftmost pixel in bit 7. For example, colour 5 (binary 0101) at x=0 sets 0x80 in the row's
// plane-0 and plane-2 bytes. Only 4+14*4 = 60 bytes are used; the rest stay zero.
std::string encodeGlyphSlot(const Glyph& glyph) {
  std::string slot(GlyphSlotBytes, '\0');
  slot[0] = static_cast<char>(GlyphWidth);
  slot[2] = static_cast<char>(GlyphHeight);
  for (int y = 0; y < GlyphHeight; ++y)
    for (int plane = 0; plane < 4; ++plane) {
      unsigned bits = 0;
      for (int x = 0; x < GlyphWidth; ++x)
        if ((glyph.at(x, y) >> plane) & 1) bits |= 0x80u >> x;
      slot[static_cast<std::size_t>(4 + y * 4 + plane)] = static_cast<char>(bits);
    }
  return slot;
}

std::string encodeGlyphFile(const GlyphSet& set) {
  std::string file;
  file.reserve(GlyphFileBytes);
  // Memory-image header: mark, segment and offset (unused), body length.
  file += static_cast<char>(0xFD);
  file.append(4, '\0');
  file += static_cast<char>(GlyphFileBody & 0xFF);
  file += static_cast<char>(GlyphFileBody >> 8);
  // Empty slots are written as blank images, so the file always has all 100 slots.
  for (int n = 0; n < GlyphCount; ++n) file += encodeGlyphSlot(glyphOrBlank(set, n));
  return file;
}

GlyphSet decodeGlyphFile(std::string_view bytes, const std::string& fileName) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  // The size is checked first, so every index read below lies within the bytes.
  if (bytes.size() != GlyphFileBytes)
    throw ToolError(fileName + ": a glyph-set file has 22407 bytes, this one " +
                    std::to_string(bytes.size()));
  if (byte(0) != 0xFD) throw ToolError(fileName + ": first byte is not 253, no memory image");
  if (byte(5) + 256 * byte(6) != GlyphFileBody) throw ToolError(fileName + ": body length is not 22400");
  GlyphSet set;
  for (int n = 0; n < GlyphCount; ++n) {
    // Slots follow the 7-byte header back to back; slot 1 starts at byte 231.
    std::size_t base = 7 + static_cast<std::size_t>(n) * GlyphSlotBytes;
    int width = byte(base) + 256 * byte(base + 1);
    int height = byte(base + 2) + 256 * byte(base + 3);
    if (width != GlyphWidth || height != GlyphHeight)
      throw ToolError(fileName + ": slot " + std::to_string(n) + " holds a " + std::to_string(width) + "x" +
                      std::to_string(height) + " image, not 8x14");
    Glyph glyph;
    for (int y = 0; y < GlyphHeight; ++y)
      for (int plane = 0; plane < 4; ++plane) {
        unsigned bits = byte(base + 4 + static_cast<std::size_t>(y * 4 + plane));
        for (int x = 0; x < GlyphWidth; ++x)
          if (bits & (0x80u >> x))
            glyph.pixels[static_cast<std::size_t>(y * GlyphWidth + x)] |=
                static_cast<std::uint8_t>(1 << plane);
      }
    // Blank slots stay empty with no description, so decoding and then formatting leaves them out.
    if (!glyph.blank()) {
      set.slots[static_cast<std::size_t>(n)] = glyph;
      set.descriptions[static_cast<std::size_t>(n)] = glyphSlotRole(n);
    }
  }
  return set;
}

// Slots 33, 47-49 and everything from 100 up fall through to "unused". For example, slot 40 gives
// roles[6], "blink: eyes half closed". Maze slots come in left/right pairs: (slot-83)/2 picks the
// object, and an odd offset picks the right half, so 85 is "maze open door, left half".
std::string glyphSlotRole(int slot) {
  static const char* const roles[] = {"animation: waving hello",
                                      "animation: looking right",
                                      "animation: looking left",
                                      "animation: looking up",
                                      "animation: looking down",
                                      "pointer figure",
                                      "blink: eyes half closed",
                                      "blink: eyes nearly closed",
                                      "blink: eyes closed",
                                      "animation: yawning",
                                      "pointer mask"};
  if (slot <= 32) return "Cyrillic capital " + std::to_string(slot);
  if (slot >= 34 && slot <= 44) return roles[slot - 34];
  if (slot == 45 || slot == 46) return slot == 45 ? "bonus, left half" : "bonus, right half";
  if (slot >= 50 && slot <= 82) return "Cyrillic small " + std::to_string(slot - 50);
  static const char* const maze[] = {"dot", "open door", "wall", "question door", "key", "bomb"};
  if (slot >= 83 && slot <= 94)
    return std::string("maze ") + maze[(slot - 83) / 2] + ((slot - 83) % 2 ? ", right half" : ", left half");
  if (slot == 95 || slot == 96) return "chaser, frame " + std::to_string(slot - 94);
  if (slot == 97 || slot == 98) return "player, frame " + std::to_string(slot - 96);
  if (slot == 99) return "maze empty cell";
  return "unused";
}

Glyph glyphOrBlank(const GlyphSet& set, int slot) {
  const auto& g = set.slots[static_cast<std::size_t>(slot)];
  return g ? *g : Glyph{};
}

// EgaPicture::set drops pixels outside the picture, and colour 0 is written too, so the glyph
// fully covers its 8x14 area.
void putGlyph(EgaPicture& picture, const Glyph& glyph, int x, int y) {
  for (int j = 0; j < GlyphHeight; ++j)
    for (int i = 0; i < GlyphWidth; ++i) picture.set(x + i, y + j, glyph.at(i, j));
}

EgaPicture glyphSheet(const GlyphSet& set) {
  // Enlarged 4 x 5, close to the tall pixels of the 640x350 screen on a 4:3 monitor.
  constexpr int sx = 4, sy = 5, margin = 8, labelHeight = 14;
  // Each cell is 32+2+14 = 48 pixels wide and 70+2+14+6 = 92 tall, so the sheet on colour 8 is
  // 16+480 = 496 by 16+920 = 936.
  constexpr int cellW = GlyphWidth * sx + 2 + 14, cellH = GlyphHeight * sy + 2 + labelHeight + 6;
  EgaPicture sheet(margin * 2 + 10 * cellW, margin * 2 + 10 * cellH, 8);
  for (int n = 0; n < GlyphCount; ++n) {
    // Ten slots per row: slot 23 goes to column 3, row 2, at x = 8+144+7 = 159 and y = 8+184 =
    // 192.
    int x = margin + (n % 10) * cellW + 7;
    int y = margin + (n / 10) * cellH;
    sheet.label(x + 1, y + 2, std::to_string(n), 15, 2);
    y += labelHeight;
    // A colour-7 frame one pixel wide surrounds the glyph, whose pixels are drawn as 4x5 blocks
    // inside it.
    sheet.fill(x, y, GlyphWidth * sx + 2, GlyphHeight * sy + 2, 7);
    Glyph g = glyphOrBlank(set, n);
    for (int j = 0; j < GlyphHeight; ++j)
      for (int i = 0; i < GlyphWidth; ++i) sheet.fill(x + 1 + i * sx, y + 1 + j * sy, sx, sy, g.at(i, j));
  }
  return sheet;
}

}  // namespace glossomat::tools
