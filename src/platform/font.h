#pragma once
// The 8x14 code page 437 character set of the graphics mode.
#include <array>
#include <cstdint>

namespace glossomat {

// 14 rows per character, leftmost pixel in the most significant bit.
using FontGlyph = std::array<std::uint8_t, 14>;

const std::array<FontGlyph, 256>& cp437Font();

}  // namespace glossomat
