// The graphics screen. Pixels are kept one byte each; the planar image format is
// produced and consumed only by grab() and put(), eight pixels at a time.
#include "platform/screen.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/font.h"

namespace glossomat {

namespace {

// A put image combined with the screen, colour numbers bit by bit (eight pixels at a time
// or one).
template <typename T>
T combine(T screen, T image, PutMode mode) {
  switch (mode) {
    case PutMode::Copy:
      return image;
    case PutMode::And:
      return static_cast<T>(screen & image);
    case PutMode::Or:
      return static_cast<T>(screen | image);
    case PutMode::Xor:
      return static_cast<T>(screen ^ image);
  }
  return screen;
}

constexpr std::array<std::uint8_t, 16> kDefaultPalette = {0,  1,  2,  3,  4,  5,  20, 7,
                                                          56, 57, 58, 59, 60, 61, 62, 63};

// Eight pixels as one 64-bit value, the leftmost pixel in the lowest byte.
std::uint64_t load8(const std::uint8_t* p) {
  std::uint64_t v;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&v, p, 8);
  } else {
    v = 0;
    for (int k = 0; k < 8; ++k) v |= std::uint64_t{p[k]} << (8 * k);
  }
  return v;
}

void store8(std::uint8_t* p, std::uint64_t v) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(p, &v, 8);
  } else {
    for (int k = 0; k < 8; ++k) p[k] = static_cast<std::uint8_t>(v >> (8 * k));
  }
}

// A plane byte (leftmost pixel in bit 7) spread to eight pixel bytes of 0 or 1.
constexpr std::array<std::uint64_t, 256> makeSpread() {
  std::array<std::uint64_t, 256> table{};
  for (int b = 0; b < 256; ++b)
    for (int k = 0; k < 8; ++k)
      if (b & (0x80 >> k)) table[b] |= std::uint64_t{1} << (8 * k);
  return table;
}
constexpr std::array<std::uint64_t, 256> kSpread = makeSpread();

// The inverse: bit p of each of eight pixels gathered into a plane byte. Each pixel's bit
// lands in its own position of the top byte; the products never overlap, so no carries.
std::uint8_t gatherPlane(std::uint64_t pixels, int plane) {
  std::uint64_t bits = (pixels >> plane) & 0x0101010101010101ULL;
  return static_cast<std::uint8_t>((bits * 0x8040201008040201ULL) >> 56);
}

constexpr std::uint64_t kLow4 = 0x0F0F0F0F0F0F0F0FULL;

// Sizes of images from untrusted headers and coordinates, without overflow.
long long imageByteCount(long long width, long long height) {
  return 4 + height * 4 * ((width + 7) / 8);
}

}  // namespace

Screen::Screen() {
  palette_ = kDefaultPalette;
}

void Screen::clear() {
  pixels_.fill(0);
  row_ = 1;
  column_ = 1;
  touchAll();
}

void Screen::pset(int x, int y, int colour) {
  if (x < 0 || x >= Width || y < 0 || y >= Height) return;
  pixels_[y * Width + x] = static_cast<std::uint8_t>(colour & 15);
  touchRows(y, y);
}

int Screen::point(int x, int y) const {
  if (x < 0 || x >= Width || y < 0 || y >= Height) return -1;
  return pixels_[y * Width + x];
}

void Screen::line(int x1, int y1, int x2, int y2, int colour) {
  // Bresenham; both end points are drawn. 64-bit arithmetic keeps far-off points safe.
  long long x = x1, y = y1;
  const long long dx = std::llabs(static_cast<long long>(x2) - x1);
  const long long dy = -std::llabs(static_cast<long long>(y2) - y1);
  const int sx = x1 < x2 ? 1 : -1;
  const int sy = y1 < y2 ? 1 : -1;
  long long error = dx + dy;
  touchRows(std::min(y1, y2), std::max(y1, y2));
  for (;;) {
    if (x >= 0 && x < Width && y >= 0 && y < Height)
      pixels_[y * Width + x] = static_cast<std::uint8_t>(colour & 15);
    if (x == x2 && y == y2) break;
    long long twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += sx;
    }
    if (twice <= dx) {
      error += dx;
      y += sy;
    }
  }
}

void Screen::box(int x1, int y1, int x2, int y2, int colour) {
  line(x1, y1, x2, y1, colour);
  line(x1, y2, x2, y2, colour);
  line(x1, y1, x1, y2, colour);
  line(x2, y1, x2, y2, colour);
}

void Screen::fillBox(int x1, int y1, int x2, int y2, int colour) {
  int left = std::max(std::min(x1, x2), 0);
  int right = std::min(std::max(x1, x2), Width - 1);
  int top = std::max(std::min(y1, y2), 0);
  int bottom = std::min(std::max(y1, y2), Height - 1);
  if (left > right || top > bottom) return;
  for (int y = top; y <= bottom; ++y)
    std::memset(&pixels_[y * Width + left], colour & 15, static_cast<std::size_t>(right - left + 1));
  touchRows(top, bottom);
}

void Screen::circle(int x, int y, int radius, int colour) {
  // Far larger radii would overflow the 64-bit error terms below.
  if (radius < 0 || radius > MaxCircleRadius) return;
  // The mode's pixels are not square (640x350 on a 4:3 monitor): a circle that looks
  // round has a vertical radius of 4/3 * 350/640 of its horizontal one.
  const long long a = radius;
  // Rounded half up, in integers so that it never depends on floating-point noise.
  const long long b = (a * 4 * 350 + 3 * 640 / 2) / (3 * 640);
  auto plot4 = [&](long long dx, long long dy) {
    pset(static_cast<int>(x + dx), static_cast<int>(y + dy), colour);
    pset(static_cast<int>(x - dx), static_cast<int>(y + dy), colour);
    pset(static_cast<int>(x + dx), static_cast<int>(y - dy), colour);
    pset(static_cast<int>(x - dx), static_cast<int>(y - dy), colour);
  };
  if (b == 0) {
    for (long long dx = 0; dx <= a; ++dx) plot4(dx, 0);
    return;
  }
  // Midpoint ellipse in two regions; the outline is 8-connected, so a 4-connected flood
  // fill from the centre cannot leak out of it.
  const long long a2 = a * a, b2 = b * b;
  long long dx = 0, dy = b;
  long long d = 4 * b2 - 4 * a2 * b + a2;  // 4 * (b2 - a2 * b + a2 / 4)
  while (b2 * dx <= a2 * dy) {
    plot4(dx, dy);
    if (d < 0) {
      d += 4 * b2 * (2 * dx + 3);
    } else {
      d += 4 * b2 * (2 * dx + 3) - 8 * a2 * (dy - 1);
      --dy;
    }
    ++dx;
  }
  // Region 2, in units of 4 to stay integral: 4 * (b2 (x + 1/2)^2 + a2 (y - 1)^2 - a2 b2).
  d = b2 * (2 * dx + 1) * (2 * dx + 1) + 4 * a2 * (dy - 1) * (dy - 1) - 4 * a2 * b2;
  while (dy >= 0) {
    plot4(dx, dy);
    if (d > 0) {
      d += 4 * a2 * (3 - 2 * dy);
    } else {
      d += 8 * b2 * (dx + 1) + 4 * a2 * (3 - 2 * dy);
      ++dx;
    }
    --dy;
  }
}

void Screen::floodFill(int x, int y, int colour, int border) {
  if (x < 0 || x >= Width || y < 0 || y >= Height) return;
  border &= 15;
  auto isBorder = [&](int px, int py) { return pixels_[py * Width + px] == border; };
  if (isBorder(x, y)) return;
  // Every pixel not of the border colour is painted, whatever its colour, so the pixels
  // themselves cannot tell what was done: a separate mark per pixel does.
  fillMarks_.assign(static_cast<std::size_t>(Width) * Height, 0);
  fillStack_.clear();
  fillStack_.push_back({x, y});
  const auto paint = static_cast<std::uint8_t>(colour & 15);
  while (!fillStack_.empty()) {
    auto [sx, sy] = fillStack_.back();
    fillStack_.pop_back();
    std::size_t rowStart = static_cast<std::size_t>(sy) * Width;
    if (fillMarks_[rowStart + sx] || isBorder(sx, sy)) continue;
    int left = sx, right = sx;
    while (left > 0 && !fillMarks_[rowStart + left - 1] && !isBorder(left - 1, sy)) --left;
    while (right < Width - 1 && !fillMarks_[rowStart + right + 1] && !isBorder(right + 1, sy)) ++right;
    std::memset(&fillMarks_[rowStart + left], 1, static_cast<std::size_t>(right - left + 1));
    std::memset(&pixels_[rowStart + left], paint, static_cast<std::size_t>(right - left + 1));
    // One seed for each run of open pixels above and below the span.
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= Height) continue;
      std::size_t nStart = static_cast<std::size_t>(ny) * Width;
      bool inRun = false;
      for (int px = left; px <= right; ++px) {
        bool open = !fillMarks_[nStart + px] && !isBorder(px, ny);
        if (open && !inRun) fillStack_.push_back({px, ny});
        inRun = open;
      }
    }
  }
  touchAll();
}

int Screen::grab(int x1, int y1, int x2, int y2, std::span<Word> dest) {
  const int left = std::min(x1, x2), top = std::min(y1, y2);
  const long long width = static_cast<long long>(std::max(x1, x2)) - left + 1;
  const long long height = static_cast<long long>(std::max(y1, y2)) - top + 1;
  // The header words hold the size, so nothing larger can be described.
  if (width > 0x7FFF || height > 0x7FFF) return IllegalFunctionCall;
  if (imageByteCount(width, height) > static_cast<long long>(dest.size()) * 2) return IllegalFunctionCall;
  const int w = static_cast<int>(width), h = static_cast<int>(height);
  const int rowBytes = planeRowBytes(w);
  dest[0] = static_cast<Word>(w);
  dest[1] = static_cast<Word>(h);
  std::size_t out = 4;
  for (int r = 0; r < h; ++r) {
    const int y = top + r;
    const bool rowOnScreen = y >= 0 && y < Height;
    for (int group = 0; group < rowBytes; ++group) {
      const int x = left + group * 8;
      const int count = std::min(8, w - group * 8);
      std::uint64_t eight = 0;
      if (rowOnScreen) {
        if (x >= 0 && x + 8 <= Width) {
          eight = load8(&pixels_[y * Width + x]);
          if (count < 8) eight &= (std::uint64_t{1} << (8 * count)) - 1;
        } else {
          for (int k = 0; k < count; ++k)
            if (x + k >= 0 && x + k < Width) eight |= std::uint64_t{pixels_[y * Width + x + k]} << (8 * k);
        }
      }
      for (int plane = 0; plane < 4; ++plane)
        setImageByte(dest, out + static_cast<std::size_t>(plane * rowBytes + group),
                     gatherPlane(eight, plane));
    }
    out += static_cast<std::size_t>(4 * rowBytes);
  }
  return 0;
}

int Screen::put(int x, int y, std::span<const Word> image, PutMode mode) {
  if (image.size() < 2) return IllegalFunctionCall;
  const int w = image[0], h = image[1];
  if (w <= 0 || h <= 0) return IllegalFunctionCall;
  if (imageByteCount(w, h) > static_cast<long long>(image.size()) * 2) return IllegalFunctionCall;
  const int rowBytes = planeRowBytes(w);
  std::size_t in = 4;
  for (int r = 0; r < h; ++r, in += static_cast<std::size_t>(4 * rowBytes)) {
    const long long py = static_cast<long long>(y) + r;
    if (py < 0) continue;
    if (py >= Height) break;
    std::uint8_t* row = &pixels_[static_cast<std::size_t>(py) * Width];
    for (int group = 0; group < rowBytes; ++group) {
      const long long px = static_cast<long long>(x) + group * 8;
      if (px >= Width) break;
      if (px + 8 <= 0) continue;
      std::uint64_t eight = 0;
      for (int plane = 0; plane < 4; ++plane)
        eight |= kSpread[imageByte(image, in + static_cast<std::size_t>(plane * rowBytes + group))] << plane;
      const int count = std::min(8, w - group * 8);
      if (px >= 0 && px + 8 <= Width && count == 8) {
        std::uint8_t* at = row + px;
        store8(at, combine(load8(at), eight, mode) & kLow4);
      } else {
        for (int k = 0; k < count; ++k) {
          const long long cx = px + k;
          if (cx < 0 || cx >= Width) continue;
          auto value = static_cast<std::uint8_t>(eight >> (8 * k));
          std::uint8_t& pixel = row[cx];
          pixel = combine(pixel, value, mode) & 15;
        }
      }
    }
  }
  touchRows(y, static_cast<long long>(y) + h - 1);
  return 0;
}

int Screen::copyArea(int x1, int y1, int x2, int y2, int x, int y) {
  const int left = std::min(x1, x2), top = std::min(y1, y2);
  const int right = std::max(x1, x2), bottom = std::max(y1, y2);
  if (left < 0 || top < 0 || right >= Width || bottom >= Height) return IllegalFunctionCall;
  const int w = right - left + 1, h = bottom - top + 1;
  // Only the columns that land on the screen; rows in the order that reads each before it is
  // overwritten.
  const long long fromX = std::max<long long>(x, 0), toX = std::min<long long>(static_cast<long long>(x) + w, Width);
  if (fromX >= toX) return 0;
  const auto count = static_cast<std::size_t>(toX - fromX);
  const int sourceColumn = static_cast<int>(left + (fromX - x));
  const bool downwards = y > top;
  for (int i = 0; i < h; ++i) {
    const int r = downwards ? h - 1 - i : i;
    const long long py = static_cast<long long>(y) + r;
    if (py < 0 || py >= Height) continue;
    std::memmove(&pixels_[static_cast<std::size_t>(py) * Width + static_cast<std::size_t>(fromX)],
                 &pixels_[static_cast<std::size_t>(top + r) * Width + static_cast<std::size_t>(sourceColumn)], count);
  }
  touchRows(y, static_cast<long long>(y) + h - 1);
  return 0;
}

void Screen::setPalette(int attribute, int egaValue) {
  if (attribute < 0 || attribute > 15) return;
  palette_[attribute] = static_cast<std::uint8_t>(egaValue & 63);
  touchAll();
}

void Screen::resetPalette() {
  palette_ = kDefaultPalette;
  touchAll();
}

int Screen::paletteValue(int attribute) const {
  if (attribute < 0 || attribute > 15) return -1;
  return palette_[attribute];
}

std::uint32_t Screen::egaRgb(int egaValue) {
  auto level = [&](int primaryBit, int secondaryBit) {
    int primary = (egaValue >> primaryBit) & 1;
    int secondary = (egaValue >> secondaryBit) & 1;
    return static_cast<std::uint32_t>(0x55 * (2 * primary + secondary));
  };
  return level(2, 5) << 16 | level(1, 4) << 8 | level(0, 3);
}

std::uint32_t Screen::attributeRgb(int attribute) const {
  return egaRgb(palette_[attribute & 15]);
}

void Screen::toRgb(std::uint32_t* out) const {
  std::array<std::uint32_t, 16> colours;
  for (int a = 0; a < 16; ++a) colours[a] = egaRgb(palette_[a]);
  for (std::size_t i = 0; i < pixels_.size(); ++i) out[i] = colours[pixels_[i] & 15];
}

void Screen::locate(int row, int column) {
  // As on the original, a position off the text screen is refused and changes nothing.
  if (row < 1 || row > Rows || column < 1 || column > Columns) return;
  row_ = row;
  column_ = column;
}

void Screen::setColour(int colour) {
  colour_ = colour & 15;
}

void Screen::print(std::string_view text) {
  // Cells are counted from the top left as the text runs on; a text that runs past row 25
  // scrolls the screen by as many rows. Scrolling first and drawing only the characters that
  // stay on the screen gives the same picture as drawing and scrolling in turn, at the cost
  // of a screenful however long the text is.
  constexpr std::size_t columns = Columns;
  const std::size_t cursor =
      static_cast<std::size_t>(row_ - 1) * columns + static_cast<std::size_t>(column_ - 1);
  const std::size_t end = cursor + text.size();
  const std::size_t scrolls = end / columns >= Rows ? end / columns - (Rows - 1) : 0;
  if (scrolls > 0) scrollUp(static_cast<int>(std::min<std::size_t>(scrolls, Rows)));
  const std::size_t firstShown = scrolls * columns;
  for (std::size_t i = firstShown > cursor ? firstShown - cursor : 0; i < text.size(); ++i) {
    const std::size_t cell = cursor + i - firstShown;
    drawCell(static_cast<unsigned char>(text[i]), static_cast<int>(cell / columns) + 1,
             static_cast<int>(cell % columns) + 1, colour_);
  }
  row_ = static_cast<int>(end / columns - scrolls) + 1;
  column_ = static_cast<int>(end % columns) + 1;
}

void Screen::newLine() {
  column_ = 1;
  if (++row_ > Rows) {
    scrollUp();
    row_ = Rows;
  }
}

void Screen::xorCharacter(unsigned char ch, int colour) {
  const FontGlyph& glyph = cp437Font()[ch];
  const std::uint64_t paint = static_cast<std::uint64_t>(colour & 15);
  std::uint8_t* at = &pixels_[((row_ - 1) * CellHeight) * Width + (column_ - 1) * CellWidth];
  for (int r = 0; r < CellHeight; ++r, at += Width) store8(at, load8(at) ^ (kSpread[glyph[r]] * paint));
  touchRows((row_ - 1) * CellHeight, row_ * CellHeight - 1);
}

void Screen::drawCell(unsigned char ch, int row, int column, int foreground) {
  const FontGlyph& glyph = cp437Font()[ch];
  const std::uint64_t paint = static_cast<std::uint64_t>(foreground & 15);
  std::uint8_t* at = &pixels_[((row - 1) * CellHeight) * Width + (column - 1) * CellWidth];
  for (int r = 0; r < CellHeight; ++r, at += Width) store8(at, kSpread[glyph[r]] * paint);
  touchRows((row - 1) * CellHeight, row * CellHeight - 1);
  ++cellsDrawn_;
}

void Screen::touchRows(long long top, long long bottom) {
  dirty_ = true;
  dirtyFirst_ = static_cast<int>(std::min<long long>(dirtyFirst_, std::max<long long>(top, 0)));
  dirtyLast_ = static_cast<int>(std::max<long long>(dirtyLast_, std::min<long long>(bottom, Height - 1)));
}

void Screen::scrollUp(int rows) {
  const std::size_t band = static_cast<std::size_t>(CellHeight) * Width * static_cast<std::size_t>(rows);
  std::memmove(pixels_.data(), pixels_.data() + band, pixels_.size() - band);
  std::fill(pixels_.end() - static_cast<std::ptrdiff_t>(band), pixels_.end(), std::uint8_t{0});
  touchAll();
}

}  // namespace glossomat
