#pragma once
// A picture in the 16 colours of the screen's default palette (and transparent), written as PNG, with a small
// built-in figure font for labels (so pictures need no font file).
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace glossomat::tools {

// RGB of colour number 0-15 under the default palette.
std::uint32_t egaRgb(int colour);

class EgaPicture {
 public:
  // A pixel value beside the 16 colours: written as a transparent pixel.
  static constexpr int Transparent = 16;

  EgaPicture(int width, int height, int background = 0);

  int width() const { return width_; }
  int height() const { return height_; }
  int at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  // Pixels outside the picture are ignored.
  void set(int x, int y, int colour);
  void fill(int x, int y, int w, int h, int colour);
  // Text in a 3x5 figure font (digits, capitals A-Z and a few signs), each font pixel drawn
  // as a square of `scale` pixels; returns the width drawn.
  int label(int x, int y, std::string_view text, int colour, int scale = 1);

  // Each pixel becomes a sx x sy block.
  EgaPicture enlarged(int sx, int sy) const;

  // Writes an 8-bit RGB PNG; ToolError when it cannot.
  void writePng(const std::filesystem::path& path) const;

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace glossomat::tools
