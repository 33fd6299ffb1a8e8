#pragma once
// The Russian keyboard map: readable source <-> the 256-byte map file (byte k: the glyph the
// key whose first character has code k types; 255: not mapped).
//
// Source: one assignment a line, the key's character, blanks, the Cyrillic letter it types:
//   a а
//   A А
// Lines starting with "//" are comments; blank lines are ignored.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace glossomat::tools {

using KeyboardMap = std::array<std::uint8_t, 256>;
constexpr std::uint8_t KeyNotMapped = 255;

// ToolError naming line and column for a key outside code page 437 or below code 33, a key
// whose code is another Cyrillic letter's own (156-188, 206-238: those letters pass through
// the map when clicked in the letter table), a letter that is not Cyrillic, or a key given
// twice. Keys the program lets the user assign are accepted, so every map it writes has a
// source.
KeyboardMap parseKeyboardSource(std::string_view text, const std::string& fileName);

// The source text of a map, in alphabet order; ToolError for an entry that is no letter, a
// key below 33, or a letter's own code typing another letter (a damaged map file).
std::string formatKeyboardSource(const KeyboardMap& map, const std::string& fileName);

KeyboardMap decodeKeyboardFile(std::string_view bytes, const std::string& fileName);
std::string encodeKeyboardFile(const KeyboardMap& map);

}  // namespace glossomat::tools
