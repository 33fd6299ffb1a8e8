/*
 * Builds square icons from glyph slots. glyphIcon lays the chosen glyphs in a one-row strip and
 * makes the colour 0 that touches the strip's edge transparent. It then enlarges the strip by the
 * largest whole factor that fits and centres it in a transparent square. parseSlotList turns a
 * comma-separated argument into the slot list glyphIcon takes.
 */
#include "common/glyph_icon.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "common/tools_common.h"

namespace glossomat::tools {

namespace {

// Colour 0 reached from the edge through colour 0 (4-neighbours) becomes transparent.
void clearOuterBlack(EgaPicture& picture) {
  // Flood fill with an explicit stack seeded with every edge pixel; out-of-range and non-zero
  // pixels are dropped when popped, and a filled pixel is no longer 0, so none is filled twice.
  std::vector<std::pair<int, int>> todo;
  for (int x = 0; x < picture.width(); ++x) todo.insert(todo.end(), {{x, 0}, {x, picture.height() - 1}});
  for (int y = 0; y < picture.height(); ++y) todo.insert(todo.end(), {{0, y}, {picture.width() - 1, y}});
  while (!todo.empty()) {
    auto [x, y] = todo.back();
    todo.pop_back();
    if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height() || picture.at(x, y) != 0) continue;
    picture.set(x, y, EgaPicture::Transparent);
    todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
  }
}

}  // namespace

EgaPicture glyphIcon(const GlyphSet& set, const std::vector<int>& slots, int size) {
  const int width = GlyphWidth * static_cast<int>(slots.size());
  if (slots.empty() || size < width || size < GlyphHeight)
    throw ToolError("an icon of " + std::to_string(size) + " pixels cannot hold " +
                    std::to_string(slots.size()) + " glyphs");
  EgaPicture row(width, GlyphHeight);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (slots[i] < 0 || slots[i] >= GlyphCount) throw ToolError("no glyph slot " + std::to_string(slots[i]));
    putGlyph(row, glyphOrBlank(set, slots[i]), static_cast<int>(i) * GlyphWidth, 0);
  }
  clearOuterBlack(row);
  // Two glyphs in a 64-pixel icon: the strip is 16x14, the scale is min(4, 4) = 4, and the 64x56
  // result sits at left 0, top 4.
  const int scale = std::min(size / width, size / GlyphHeight);
  EgaPicture big = row.enlarged(scale, scale);
  EgaPicture icon(size, size, EgaPicture::Transparent);
  const int left = (size - big.width()) / 2;
  const int top = (size - big.height()) / 2;
  for (int y = 0; y < big.height(); ++y)
    for (int x = 0; x < big.width(); ++x) icon.set(left + x, top + y, big.at(x, y));
  return icon;
}

std::vector<int> parseSlotList(const std::string& text) {
  std::vector<int> slots;
  std::istringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    std::size_t used = 0;
    int slot = -1;
    try {
      // stoi skips leading whitespace and takes a sign, so " 34" passes while "34 " fails the used
      // check; negative numbers pass here and are rejected by glyphIcon.
      slot = std::stoi(item, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    if (item.empty() || used != item.size())
      throw ToolError("slots are numbers with commas, for example 34,47");
    slots.push_back(slot);
  }
  // getline yields no item for empty text, so "" is caught here; a trailing comma as in "34," adds
  // nothing, while a leading one gives an empty item and fails.
  if (slots.empty()) throw ToolError("slots are numbers with commas, for example 34,47");
  return slots;
}

}  // namespace glossomat::tools
