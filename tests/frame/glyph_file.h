#pragma once
// A glyph-set file for tests: slot n is an 8x14 block of colour (n % 15) + 1.
#include <string>

namespace glossomat::testing {

inline std::string glyphFile(std::size_t size = 22407, unsigned char firstByte = 253) {
  std::string file(size, '\0');
  const unsigned char header[7] = {firstByte, 0, 0, 0, 0, 0x80, 0x57};  // body of 22400 bytes
  for (std::size_t i = 0; i < 7 && i < size; ++i) file[i] = static_cast<char>(header[i]);
  for (int n = 0; n < 100; ++n) {
    const std::size_t at = 7 + static_cast<std::size_t>(n) * 224;
    const int colour = n % 15 + 1;
    if (at + 60 > size) break;
    file[at] = 8;
    file[at + 2] = 14;
    for (int row = 0; row < 14; ++row)
      for (int plane = 0; plane < 4; ++plane)
        file[at + 4 + row * 4 + plane] = static_cast<char>((colour >> plane) & 1 ? 0xFF : 0x00);
  }
  return file;
}

}  // namespace glossomat::testing
