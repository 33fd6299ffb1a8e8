#include "input/keyboard_map.h"

namespace glossomat {

std::string applyKeyboardMap(const Program& program, std::string_view keyText) {
  using namespace keyboardMapping;
  if (keyText.empty()) return std::string(keyText);
  const int key = static_cast<unsigned char>(keyText.front());
  // No key below 33 can be assigned, so a map file that names one (a file of zero bytes,
  // say) must not take Enter, Esc, Backspace or the cursor keys away from the user.
  if (key < FirstAssignableKey) return std::string(keyText);
  const int entry = program.keyboardMap[static_cast<std::size_t>(key)];
  // Entries from 100 on would need a character code above 255.
  if (entry < 0 || entry > HighestGlyph) return std::string(keyText);
  return std::string(1, static_cast<char>(entry + FirstGlyphCode));
}

}  // namespace glossomat
