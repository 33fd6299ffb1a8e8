#pragma once
// The picture a host shows: the screen in the host's 32-bit pixels with the driver's pointer
// drawn in. A present converts only the rows that changed since the one before (most passes
// change the ticker's rows and nothing else), and tells the host which rows those are.
#include <cstdint>
#include <vector>

namespace glossomat {

class Screen;

// A colour 0xRRGGBB as RGBA bytes in memory order (as a canvas's image data holds them), read
// as one little-endian word.
constexpr std::uint32_t rgbaPixel(std::uint32_t rgb) {
  return 0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

class PresentedFrame {
 public:
  // pixel: the host's 32-bit value of a colour 0xRRGGBB.
  using PixelFormat = std::uint32_t (*)(std::uint32_t rgb);
  explicit PresentedFrame(PixelFormat pixel);

  // Brings the frame up to the screen and the pointer; false when nothing the user could see
  // changed. Otherwise rows first..last were redrawn. The screen's dirty rows must cover every
  // change since the last update (the machine clears them after each present); a host that
  // shows nothing for a while calls invalidate().
  bool update(const Screen& screen, bool pointerVisible, int pointerX, int pointerY, int& first, int& last);
  // The next update redraws every row.
  void invalidate() { valid_ = false; }
  bool valid() const { return valid_; }
  const std::uint32_t* data() const { return frame_.data(); }

 private:
  PixelFormat pixel_;
  std::vector<std::uint32_t> frame_;
  std::vector<std::uint8_t> shownPixels_;  // the screen memory the frame shows
  std::uint32_t shownColours_[16] = {};
  bool valid_ = false;
  bool shownPointerVisible_ = false;
  int shownPointerX_ = 0, shownPointerY_ = 0;
};

}  // namespace glossomat
