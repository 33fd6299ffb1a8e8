#pragma once
// Scales the 640x350 picture to its place in the window with the sharp look: enlarged by
// whole multiples with nearest-neighbour, then smoothed down to the final size. Used where
// there is no graphics processor: it redraws only the window rows that changed source rows
// touch, so an idle program with its ticker running costs almost nothing. Pure arithmetic
// on pixel arrays, tested without a window.
#include <cstdint>
#include <vector>

namespace glossomat {

class PictureScaler {
 public:
  // The picture's size in the window (its place is the caller's).
  void configure(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  // The picture rows (0..height-1) that show source rows first..last.
  void affectedRows(int first, int last, int& outFirst, int& outLast) const;

  // Draws picture rows outFirst..outLast from the 640x350 frame (0x??RRGGBB) into out,
  // whose row r starts at out + r * pitch (pitch in pixels).
  void draw(const std::uint32_t* frame, int outFirst, int outLast, std::uint32_t* out, int pitch) const;
  // The same rows into a band of their own: picture row outFirst (0 or more) goes to band.
  void drawBand(const std::uint32_t* frame, int outFirst, int outLast, std::uint32_t* band, int pitch) const;

 private:
  // One output position: a blend of two source positions, weight of b in 1/256.
  struct Tap {
    int a = 0, b = 0, weight = 0;
  };
  static std::vector<Tap> taps(int sourceSize, int size);

  int width_ = 0, height_ = 0;
  std::vector<Tap> columns_, rows_;
  std::vector<int> showingFirst_, showingLast_;  // per source row (none: height_, -1)
  mutable std::vector<std::uint32_t> lineA_, lineB_;
};

}  // namespace glossomat
