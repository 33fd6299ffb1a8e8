/*
 * Reads text and colours back from a Screen's pixels, for tests. glyphIndex builds, once, a map
 * from each font glyph to its code page 437 character. cellShape turns one cell's pixels into a
 * glyph bitmap, treating every pixel that is not background and not negative as foreground.
 * textAtPixel looks each shape up in that map, and textAt, rowText, screenText and findText build
 * on it with 1-based text cells. cellForeground, countColour and regionIs read colours directly
 * through Screen::point.
 */
#include "support/screen_text.h"

#include <algorithm>
#include <map>

#include "platform/font.h"

namespace glossomat {

namespace {

// Glyph -> character. Where several characters share a glyph, printable ASCII wins, then
// the upper half, then the symbols of the control range; the empty glyph reads as ' '.
const std::map<FontGlyph, unsigned char>& glyphIndex() {
  // emplace never replaces an existing key, so the first code added for a glyph keeps it. That is
  // why the ranges are added in priority order and the empty glyph gets ' ' before any of them;
  // code 0 is never added.
  static const std::map<FontGlyph, unsigned char> index = [] {
    std::map<FontGlyph, unsigned char> built;
    const auto& font = cp437Font();
    built.emplace(FontGlyph{}, static_cast<unsigned char>(' '));
    auto add = [&](int from, int to) {
      for (int code = from; code <= to; ++code) built.emplace(font[code], static_cast<unsigned char>(code));
    };
    add(32, 126);
    add(128, 255);
    add(1, 31);
    add(127, 127);
    return built;
  }();
  return index;
}

// Row r of the shape has bit 0x80 >> k set for pixel column k, so the leftmost pixel is the high
// bit; negative colours count as background.
FontGlyph cellShape(const Screen& screen, int x, int y, int background) {
  FontGlyph shape{};
  for (int r = 0; r < Screen::CellHeight; ++r)
    for (int k = 0; k < Screen::CellWidth; ++k) {
      int colour = screen.point(x + k, y + r);
      if (colour >= 0 && colour != background) shape[r] |= static_cast<std::uint8_t>(0x80 >> k);
    }
  return shape;
}

}  // namespace

// Cell i starts i * CellWidth pixels right of x; a shape with no entry in the index yields
// UnknownCell.
std::string textAtPixel(const Screen& screen, int x, int y, int length, int background) {
  std::string text;
  for (int i = 0; i < length; ++i) {
    auto found = glyphIndex().find(cellShape(screen, x + i * Screen::CellWidth, y, background));
    text += found == glyphIndex().end() ? UnknownCell : static_cast<char>(found->second);
  }
  return text;
}

// Converts 1-based text cells to pixels: row 2, column 3 starts at x = 2 * CellWidth, y =
// CellHeight.
std::string textAt(const Screen& screen, int row, int column, int length, int background) {
  return textAtPixel(screen, (column - 1) * Screen::CellWidth, (row - 1) * Screen::CellHeight, length,
                     background);
}

std::string rowText(const Screen& screen, int row, int background) {
  std::string text = textAt(screen, row, 1, Screen::Columns, background);
  // When the row is all blanks, find_last_not_of gives npos and npos + 1 wraps to 0, so everything
  // is erased; UnknownCell is not a blank and is kept.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string screenText(const Screen& screen, int background) {
  std::string all;
  for (int row = 1; row <= Screen::Rows; ++row) {
    std::string text = rowText(screen, row, background);
    // UnknownCell is byte 0, which would not show in a message.
    std::replace(text.begin(), text.end(), UnknownCell, '~');
    all += text + '\n';
  }
  return all;
}

CellPosition findText(const Screen& screen, std::string_view text, int background) {
  for (int row = 1; row <= Screen::Rows; ++row) {
    // The full row, trailing blanks included, so a search text ending in blanks can still match; a
    // text never matches across two rows.
    std::string line = textAt(screen, row, 1, Screen::Columns, background);
    auto at = line.find(text);
    // find gives a 0-based offset; the result is a 1-based column.
    if (at != std::string::npos) return {row, static_cast<int>(at) + 1};
  }
  return {};
}

int cellForeground(const Screen& screen, int row, int column, int background) {
  int found = NoForeground;
  const int x0 = (column - 1) * Screen::CellWidth, y0 = (row - 1) * Screen::CellHeight;
  for (int y = y0; y < y0 + Screen::CellHeight; ++y)
    for (int x = x0; x < x0 + Screen::CellWidth; ++x) {
      int colour = screen.point(x, y);
      if (colour < 0 || colour == background) continue;
      // The first foreground colour is remembered, and any later different one returns
      // MixedForeground at once.
      if (found == NoForeground)
        found = colour;
      else if (found != colour)
        return MixedForeground;
    }
  return found;
}

int countColour(const Screen& screen, int x1, int y1, int x2, int y2, int colour) {
  int count = 0;
  // min and max let the corners be given in either order.
  for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
    for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x)
      if (screen.point(x, y) == colour) ++count;
  return count;
}

bool regionIs(const Screen& screen, int x1, int y1, int x2, int y2, int colour) {
  for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
    for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) {
      int found = screen.point(x, y);
      // Negative pixels are skipped, so a rectangle wholly off the screen counts as true.
      if (found >= 0 && found != colour) return false;
    }
  return true;
}

}  // namespace glossomat
