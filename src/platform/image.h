#pragma once
// The planar image format in which the graphics mode grabs and puts rectangles, and in
// which every glyph and every saved screen area is held:
//   word 0  width in pixels, word 1  height in rows,
//   then each row as four plane rows (blue, green, red, intensity), each plane row
//   ceil(width / 8) bytes, leftmost pixel in the most significant bit.
// Images live in arrays of 16-bit words (little-endian byte order inside a word, as on
// the PC), so that a glyph slot or a screen save is just a range of words.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

namespace glossomat {

using Word = std::int16_t;

// How a put image is combined with the screen, colour numbers bit by bit.
enum class PutMode { Copy, And, Or, Xor };

// Bytes of one plane row of an image of the given width.
constexpr int planeRowBytes(int width) {
  return (width + 7) / 8;
}

// Bytes an image of width x height takes, header included.
constexpr int imageBytes(int width, int height) {
  return 4 + height * 4 * planeRowBytes(width);
}

// Words an image of width x height takes, header included (rounded up).
constexpr int imageWords(int width, int height) {
  return (imageBytes(width, height) + 1) / 2;
}

// Byte access to an image held in words.
// On a little-endian machine a word's low byte comes first in memory, so the bytes are
// simply the words' memory.
inline std::uint8_t imageByte(std::span<const Word> words, std::size_t index) {
  if constexpr (std::endian::native == std::endian::little)
    return reinterpret_cast<const std::uint8_t*>(words.data())[index];
  auto w = static_cast<std::uint16_t>(words[index / 2]);
  return static_cast<std::uint8_t>(index % 2 == 0 ? (w & 0xFF) : (w >> 8));
}

inline void setImageByte(std::span<Word> words, std::size_t index, std::uint8_t value) {
  if constexpr (std::endian::native == std::endian::little) {
    reinterpret_cast<std::uint8_t*>(words.data())[index] = value;
    return;
  }
  auto w = static_cast<std::uint16_t>(words[index / 2]);
  if (index % 2 == 0)
    w = static_cast<std::uint16_t>((w & 0xFF00) | value);
  else
    w = static_cast<std::uint16_t>((w & 0x00FF) | (value << 8));
  words[index / 2] = static_cast<Word>(w);
}

}  // namespace glossomat
