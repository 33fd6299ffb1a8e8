/*
 * Holds a picture as one palette byte per pixel, row by row, in the 16 EGA colours or a
 * transparent value, and saves it as PNG. set drops coordinates outside the picture, so fill and
 * the 3x5 label font may draw partly off the edge. enlarged scales by whole factors, and writePng
 * turns each byte into RGB through egaRgb, adding an alpha channel only when some pixel is
 * transparent.
 */
#include "common/ega_picture.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include "common/tools_common.h"

namespace glossomat::tools {

std::uint32_t egaRgb(int colour) {
  static constexpr std::array<std::uint32_t, 16> rgb = {
      0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
      0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  // colour & 15 keeps only the low four bits, so 17 gives entry 1.
  return rgb[static_cast<std::size_t>(colour & 15)];
}

EgaPicture::EgaPicture(int width, int height, int background)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * height, static_cast<std::uint8_t>(background)) {}

void EgaPicture::set(int x, int y, int colour) {
  // Writes outside the picture are dropped without error.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Transparent is stored as is; any other colour keeps only its low four bits.
  pixels_[static_cast<std::size_t>(y) * width_ + x] =
      static_cast<std::uint8_t>(colour == Transparent ? Transparent : colour & 15);
}

void EgaPicture::fill(int x, int y, int w, int h, int colour) {
  // Clipping is left to set; a zero or negative width or height draws nothing.
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) set(x + i, y + j, colour);
}

namespace {

// 3x5 figures, one row per 3 bits, top row first.
const std::array<std::uint16_t, 5>* figure(char c) {
  struct Entry {
    char c;
    std::array<std::uint16_t, 5> rows;
  };
  static const Entry font[] = {
      {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 3, 1, 7}},
      {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 2, 2}},
      {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}},
      {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}}, {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}},
      {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}}, {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}},
      {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}}, {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}},
      {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}}, {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}},
      {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}}, {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}},
      {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}}, {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}},
      {'-', {0, 0, 7, 0, 0}}, {'.', {0, 0, 0, 0, 2}}, {':', {0, 2, 0, 2, 0}}, {'/', {1, 1, 2, 4, 4}},
      {'(', {1, 2, 2, 2, 1}}, {')', {4, 2, 2, 2, 4}}, {' ', {0, 0, 0, 0, 0}}};
  // Lower-case letters share the capital figures.
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (const Entry& e : font)
    if (e.c == c) return &e.rows;
  return nullptr;
}

}  // namespace

// Each character takes 4 * scale columns, three for the figure and one gap, so "AB" at scale 2
// returns 16, trailing gap included; characters without a figure draw nothing but still advance.
int EgaPicture::label(int x, int y, std::string_view text, int colour, int scale) {
  int cx = x;
  for (char c : text) {
    if (const auto* rows = figure(c)) {
      // 4 >> b is 4, 2, 1 for b = 0, 1, 2, so bit 2 is the left column; a row value of 5 lights
      // the left and right columns.
      for (int r = 0; r < 5; ++r)
        for (int b = 0; b < 3; ++b)
          if ((*rows)[static_cast<std::size_t>(r)] & (4 >> b))
            fill(cx + b * scale, y + r * scale, scale, scale, colour);
    }
    cx += 4 * scale;
  }
  return cx - x;
}

// Each source pixel becomes an sx by sy block: with sx = 2, output column 5 reads source column 2.
EgaPicture EgaPicture::enlarged(int sx, int sy) const {
  EgaPicture out(width_ * sx, height_ * sy);
  for (int y = 0; y < out.height_; ++y)
    for (int x = 0; x < out.width_; ++x) out.set(x, y, at(x / sx, y / sy));
  return out;
}

void EgaPicture::writePng(const std::filesystem::path& path) const {
  // An alpha channel only for pictures that need one.
  const bool alpha = std::find(pixels_.begin(), pixels_.end(), Transparent) != pixels_.end();
  const std::size_t channels = alpha ? 4 : 3;
  // The buffer starts zeroed, so a skipped transparent pixel is zero in every channel.
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width_) * height_ * channels);
  for (std::size_t i = 0; i < pixels_.size(); ++i) {
    std::uint8_t* out = &rgb[i * channels];
    if (pixels_[i] == Transparent) continue;  // transparent black
    std::uint32_t c = egaRgb(pixels_[i]);
    // egaRgb packs red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7.
    out[0] = static_cast<std::uint8_t>(c >> 16);
    out[1] = static_cast<std::uint8_t>(c >> 8);
    out[2] = static_cast<std::uint8_t>(c);
    if (alpha) out[3] = 255;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width_);
  image.height = static_cast<png_uint_32>(height_);
  image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  // With no buffer, the call only reports the encoded size in size; a row stride of 0 means rows
  // are packed.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr))
    throw ToolError(path.string() + ": PNG cannot be made: " + image.message);
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), 0, nullptr))
    throw ToolError(path.string() + ": PNG cannot be made: " + image.message);
  // The second call sets size to the bytes actually written.
  bytes.resize(size);
  // Nothing is written until the whole PNG is built, so an encoding failure leaves the file
  // untouched.
  writeFileAtomic(path, bytes);
}

}  // namespace glossomat::tools
