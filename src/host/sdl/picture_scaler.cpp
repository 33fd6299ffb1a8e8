/*
 * Scales the fixed Screen::Width by Screen::Height frame to a picture of any size. configure
 * builds per-column and per-row taps, each two source indices and a weight, plus a per-source-row
 * record of the picture rows that use that row. affectedRows turns changed source rows into
 * picture rows, and draw and drawBand fill them, blending across columns with blend and down rows
 * with blendRow. configure must come first, and the mutable line buffers are reused by every draw,
 * so one scaler must not draw on two threads at once.
 */
#include "host/sdl/picture_scaler.h"

#include <algorithm>
#include <cmath>

#include "host/sdl/window_layout.h"
#include "platform/screen.h"

namespace glossomat {

namespace {

// The weight (0..256) is b's share. Red and blue are mixed together in one word, since 255 × 256
// stays below the gap to the next channel. For example, black and 0x0000FF at weight 128 give blue
// (255 × 128) >> 8 = 127, that is 0xFF00007F.
std::uint32_t blend(std::uint32_t a, std::uint32_t b, int weight) {
  // Returns a unchanged, top byte included.
  if (weight == 0 || a == b) return a;
  const std::uint32_t rb = (((a & 0xFF00FF) * static_cast<std::uint32_t>(256 - weight) +
                             (b & 0xFF00FF) * static_cast<std::uint32_t>(weight)) >>
                            8) &
                           0xFF00FF;
  const std::uint32_t g = (((a & 0x00FF00) * static_cast<std::uint32_t>(256 - weight) +
                            (b & 0x00FF00) * static_cast<std::uint32_t>(weight)) >>
                           8) &
                          0x00FF00;
  return 0xFF000000u | rb | g;
}

// A row of count pixels blended as blend() does, of opaque pixels; byte by byte, which the
// compiler does many at a time.
void blendRow(const std::uint32_t* a, const std::uint32_t* b, int weight, std::uint32_t* dest, int count) {
  // The alpha byte is blended as well and stays 0xFF when both inputs are opaque, since (255 ×
  // keep + 255 × take) >> 8 = 255.
  const auto* pa = reinterpret_cast<const std::uint8_t*>(a);
  const auto* pb = reinterpret_cast<const std::uint8_t*>(b);
  auto* out = reinterpret_cast<std::uint8_t*>(dest);
  const unsigned keep = 256 - static_cast<unsigned>(weight), take = static_cast<unsigned>(weight);
  for (int i = 0; i < count * 4; ++i) out[i] = static_cast<std::uint8_t>((pa[i] * keep + pb[i] * take) >> 8);
}

}  // namespace

// Traced with sharp 1280 and size 1000, o = 1 gives pos = 1.5 × 1.28 − 0.5 = 1.42, so a = 0, b = 1
// (with factor 2) and weight lround(0.42 × 256) = 108. At o = 0, both enlarged pixels fall inside
// source pixel 0, so the weight is 0.
std::vector<PictureScaler::Tap> PictureScaler::taps(int sourceSize, int size) {
  // A negative size gives no taps.
  std::vector<Tap> result(static_cast<std::size_t>(std::max(size, 0)));
  const int factor = sharpFactor(sourceSize, size);
  const int sharp = sourceSize * factor;
  for (int o = 0; o < size; ++o) {
    Tap& t = result[static_cast<std::size_t>(o)];
    if (sharp == size) {  // whole multiple: plain nearest-neighbour
      t.a = t.b = o / factor;
      continue;
    }
    // The centre of output pixel o in the enlarged picture, sampled linearly.
    const double pos = std::clamp((o + 0.5) * sharp / size - 0.5, 0.0, static_cast<double>(sharp - 1));
    const int i0 = static_cast<int>(std::floor(pos));
    const int i1 = std::min(i0 + 1, sharp - 1);
    t.a = i0 / factor;
    t.b = i1 / factor;
    t.weight = t.a == t.b ? 0 : static_cast<int>(std::lround((pos - i0) * 256.0));
    // A weight rounded up to 256 is all of b, so it is stored as plain b with weight 0, and
    // drawBand then copies the row instead of blending.
    if (t.weight >= 256) t.a = t.b, t.weight = 0;
  }
  return result;
}

void PictureScaler::configure(int width, int height) {
  // A first call of 0 by 0 builds nothing; affectedRows then returns early because height_ is 0.
  if (width == width_ && height == height_) return;
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  columns_ = taps(Screen::Width, width_);
  rows_ = taps(Screen::Height, height_);
  // For each source row, the picture rows that show it.
  showingFirst_.assign(Screen::Height, height_);
  showingLast_.assign(Screen::Height, -1);
  for (int r = 0; r < height_; ++r) {
    const Tap& t = rows_[static_cast<std::size_t>(r)];
    for (int source : {t.a, t.weight > 0 ? t.b : t.a}) {
      auto at = static_cast<std::size_t>(source);
      showingFirst_[at] = std::min(showingFirst_[at], r);
      showingLast_[at] = std::max(showingLast_[at], r);
    }
  }
  // These hold one scaled source row each for drawBand.
  lineA_.assign(static_cast<std::size_t>(width_), 0);
  lineB_.assign(static_cast<std::size_t>(width_), 0);
}

void PictureScaler::affectedRows(int first, int last, int& outFirst, int& outLast) const {
  outFirst = height_;
  outLast = -1;
  // When nothing is shown, outFirst > outLast, and callers take that as nothing to draw.
  if (height_ <= 0) return;
  for (int y = std::max(first, 0); y <= std::min(last, Screen::Height - 1); ++y) {
    outFirst = std::min(outFirst, showingFirst_[static_cast<std::size_t>(y)]);
    outLast = std::max(outLast, showingLast_[static_cast<std::size_t>(y)]);
  }
}

void PictureScaler::draw(const std::uint32_t* frame, int outFirst, int outLast, std::uint32_t* out,
                         int pitch) const {
  // The output is offset so that picture row r lands at out + r × pitch, while drawBand writes row
  // outFirst at band itself.
  const int first = std::max(outFirst, 0);
  drawBand(frame, first, outLast, out + static_cast<std::size_t>(first) * static_cast<std::size_t>(pitch),
           pitch);
}

void PictureScaler::drawBand(const std::uint32_t* frame, int outFirst, int outLast, std::uint32_t* band,
                             int pitch) const {
  // A source row at the picture's width: at the usual window's first size the frame's own row
  // (columns as they are), otherwise blended into the given buffer.
  auto scaledLine = [&](int sourceRow, std::vector<std::uint32_t>& buffer) -> const std::uint32_t* {
    const std::uint32_t* src = frame + static_cast<std::size_t>(sourceRow) * Screen::Width;
    // At the frame's width the row is used in place and columns_ is not read.
    if (width_ == Screen::Width) return src;
    for (int x = 0; x < width_; ++x) {
      const Tap& t = columns_[static_cast<std::size_t>(x)];
      buffer[static_cast<std::size_t>(x)] = blend(src[t.a], src[t.b], t.weight);
    }
    return buffer.data();
  };
  const std::uint32_t* lineA = nullptr;
  const std::uint32_t* lineB = nullptr;
  int lineARow = -1, lineBRow = -1;
  // Rows past the picture's last are ignored.
  for (int r = outFirst; r <= std::min(outLast, height_ - 1); ++r) {
    const Tap& t = rows_[static_cast<std::size_t>(r)];
    // Two scaled source rows are kept. When this row's a is the previous b, the swap reuses it,
    // because swapping the vectors exchanges their storage and so the pointers stay valid.
    if (lineARow != t.a) {
      if (lineBRow == t.a) {
        std::swap(lineA_, lineB_);
        std::swap(lineA, lineB);
        std::swap(lineARow, lineBRow);
      } else {
        lineA = scaledLine(t.a, lineA_);
        lineARow = t.a;
      }
    }
    std::uint32_t* dest = band + static_cast<std::size_t>(r - outFirst) * static_cast<std::size_t>(pitch);
    // With weight 0, row b is never scaled.
    if (t.weight == 0) {
      std::copy(lineA, lineA + width_, dest);
      continue;
    }
    if (lineBRow != t.b) {
      lineB = scaledLine(t.b, lineB_);
      lineBRow = t.b;
    }
    blendRow(lineA, lineB, t.weight, dest, width_);
  }
}

}  // namespace glossomat
