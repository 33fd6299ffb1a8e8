#include "platform/presented_frame.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/pointer_arrow.h"
#include "platform/screen.h"

namespace glossomat {

namespace {

constexpr int W = Screen::Width;

// Whether two rows of pixels differ, a word at a time (the browser build's byte-wise memcmp
// would cost more than the rest of an idle pass).
bool rowsDiffer(const std::uint8_t* a, const std::uint8_t* b) {
  static_assert(W % 8 == 0);
  for (int x = 0; x < W; x += 8) {
    std::uint64_t wa = 0, wb = 0;
    std::memcpy(&wa, a + x, 8);
    std::memcpy(&wb, b + x, 8);
    if (wa != wb) return true;
  }
  return false;
}

}  // namespace

PresentedFrame::PresentedFrame(PixelFormat pixel)
    : pixel_(pixel),
      frame_(static_cast<std::size_t>(W) * Screen::Height, pixel(0)),
      shownPixels_(frame_.size(), 0) {}

bool PresentedFrame::update(const Screen& screen, bool pointerVisible, int pointerX, int pointerY, int& first,
                            int& last) {
  std::uint32_t colours[16];
  for (int a = 0; a < 16; ++a) colours[a] = pixel_(screen.attributeRgb(a));
  const std::uint8_t* pixels = screen.pixels();

  // The rows that differ from what is shown, the pointer's old and new places included.
  first = 0;
  last = Screen::Height - 1;
  if (valid_ && std::equal(std::begin(colours), std::end(colours), std::begin(shownColours_))) {
    first = Screen::Height;
    last = -1;
    // Rows the screen has not touched since the last present still show what they hold.
    for (int y = screen.dirtyFirstRow(); y <= screen.dirtyLastRow(); ++y) {
      if (rowsDiffer(pixels + y * W, shownPixels_.data() + y * W)) {
        first = std::min(first, y);
        last = y;
      }
    }
    auto includePointer = [&](bool visible, int py) {
      if (!visible) return;
      first = std::min(first, std::max(py, 0));
      last = std::max(last, std::min(py + PointerArrowRows - 1, Screen::Height - 1));
    };
    if (pointerVisible != shownPointerVisible_ || pointerX != shownPointerX_ || pointerY != shownPointerY_) {
      includePointer(shownPointerVisible_, shownPointerY_);
      includePointer(pointerVisible, pointerY);
    }
    if (first > last) return false;
  }

  for (int y = first; y <= last; ++y)
    for (int x = 0; x < W; ++x) frame_[static_cast<std::size_t>(y) * W + x] = colours[pixels[y * W + x] & 15];
  if (pointerVisible)
    drawPointerArrow(frame_.data(), pointerX, pointerY, first, last, pixel_(0), pixel_(0xFFFFFF));
  std::memcpy(shownPixels_.data() + first * W, pixels + first * W,
              static_cast<std::size_t>(last - first + 1) * W);
  std::copy(std::begin(colours), std::end(colours), std::begin(shownColours_));
  shownPointerVisible_ = pointerVisible;
  shownPointerX_ = pointerX;
  shownPointerY_ = pointerY;
  valid_ = true;
  return true;
}

}  // namespace glossomat
