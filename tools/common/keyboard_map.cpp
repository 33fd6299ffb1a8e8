/*
 * Converts the Russian keyboard map between source text and its 256-byte file. parseKeyboardSource
 * decodes each line, checks the key and the letter, and stores the letter's glyph slot at the
 * key's code page 437 code. formatKeyboardSource checks a map and lists its entries in alphabet
 * order. The decode and encode functions copy the 256 bytes unchanged.
 */
#include "common/keyboard_map.h"

#include "common/lesson_text.h"
#include "common/tools_common.h"
#include "platform/cp437.h"

namespace glossomat::tools {

namespace {

// Glyph slots holding Cyrillic letters: capitals 0-32, small letters 50-82.
bool validGlyph(int g) {
  return (g >= 0 && g <= 32) || (g >= 50 && g <= 82);
}

}  // namespace

KeyboardMap parseKeyboardSource(std::string_view text, const std::string& fileName) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  KeyboardMap map;
  // definedAt keeps the 1-based source line that assigned each code, with 0 meaning not yet
  // assigned.
  map.fill(KeyNotMapped);
  std::array<int, 256> definedAt{};
  std::vector<std::string> lines = splitLines(text);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    int lineNo = static_cast<int>(n) + 1;
    std::u32string chars;
    try {
      chars = decodeUtf8All(lines[n]);
    } catch (const ToolError& e) {
      throw ToolError(where(fileName, lineNo) + e.what());
    }
    std::size_t first = chars.find_first_not_of(U" \t");
    if (first == std::u32string::npos) continue;
    // A comment needs "//" as its first non-blank characters.
    if (chars.compare(first, 2, U"//") == 0) continue;
    std::size_t second = chars.find_first_not_of(U" \t", first + 1);
    // The line must be the key character, at least one blank directly after it, one more
    // character, and nothing else: "ab а" and "a а x" both fail.
    if (first + 1 >= chars.size() || (chars[first + 1] != U' ' && chars[first + 1] != U'\t') ||
        second == std::u32string::npos || chars.find_first_not_of(U" \t", second + 1) != std::u32string::npos)
      throw ToolError(where(fileName, lineNo) + "expected a key, blanks and one Cyrillic letter");
    char32_t key = chars[first];
    char32_t letter = chars[second];
    int keyColumn = static_cast<int>(first) + 1;
    int code = cp437Byte(key);
    // Rejects both characters with no code page 437 byte (negative) and blanks or control codes.
    if (code < 33 || key < 33)
      throw ToolError(where(fileName, lineNo, keyColumn) + describeChar(key) +
                      " cannot be a key (code page 437, code 33 or more)");
    int letterCode = cyrillicCode(letter);
    if (letterCode < 0)
      throw ToolError(where(fileName, lineNo, static_cast<int>(second) + 1) + describeChar(letter) +
                      " is no Cyrillic letter");
    // A key whose own code is a Cyrillic letter's code may only type that same letter.
    if (cyrillicLetter(static_cast<unsigned char>(code)) != 0 && code != letterCode)
      throw ToolError(where(fileName, lineNo, keyColumn) + describeChar(key) + " has code " +
                      std::to_string(code) +
                      ", which is a Cyrillic letter's own code; letters clicked in the table would change");
    if (definedAt[static_cast<std::size_t>(code)] != 0)
      throw ToolError(where(fileName, lineNo, keyColumn) + "key " + describeChar(key) +
                      " is already assigned in line " +
                      std::to_string(definedAt[static_cast<std::size_t>(code)]));
    definedAt[static_cast<std::size_t>(code)] = lineNo;
    // Subtracting 156 turns the letter's code into its glyph slot: code 156 becomes slot 0 and
    // code 206 slot 50, matching validGlyph's ranges.
    map[static_cast<std::size_t>(code)] = static_cast<std::uint8_t>(letterCode - 156);
  }
  return map;
}

std::string formatKeyboardSource(const KeyboardMap& map, const std::string& fileName) {
  std::string out = "// Keyboard map: the key, then the Cyrillic letter it types.\n";
  for (int k = 0; k < 256; ++k) {
    int g = map[static_cast<std::size_t>(k)];
    if (g == KeyNotMapped) continue;
    // These checks mirror parseKeyboardSource's rules, so every map accepted here writes text that
    // parses back to it.
    if (!validGlyph(g))
      throw ToolError(fileName + ": key code " + std::to_string(k) + " types glyph " + std::to_string(g) +
                      ", which is no letter");
    if (k < 33) throw ToolError(fileName + ": key code " + std::to_string(k) + " cannot be written as a key");
    if (cyrillicLetter(static_cast<unsigned char>(k)) != 0 && k != g + 156)
      throw ToolError(fileName + ": key code " + std::to_string(k) +
                      " is a letter's own code and types another");
  }
  // Alphabet order, capital before small, as the adaptation screen walks the letters.
  for (int position = 0; position < 66; ++position) {
    // Even positions are capitals, slot position/2, and odd ones small letters, slot
    // 50+(position-1)/2; position 5 is slot 52. Several keys typing one letter are all listed, in
    // code order.
    int g = position % 2 == 0 ? position / 2 : (position - 1) / 2 + 50;
    for (int k = 33; k < 256; ++k) {
      if (map[static_cast<std::size_t>(k)] != g) continue;
      appendUtf8(out, cp437CodePoint(static_cast<unsigned char>(k)));
      out += ' ';
      appendUtf8(out, cyrillicLetter(static_cast<unsigned char>(g + 156)));
      out += '\n';
    }
  }
  return out;
}

KeyboardMap decodeKeyboardFile(std::string_view bytes, const std::string& fileName) {
  if (bytes.size() != 256)
    throw ToolError(fileName + ": a keyboard map has 256 bytes, this one " + std::to_string(bytes.size()));
  KeyboardMap map;
  // The bytes are copied without checks; formatKeyboardSource reports damaged entries.
  for (std::size_t k = 0; k < 256; ++k) map[k] = static_cast<std::uint8_t>(bytes[k]);
  return map;
}

std::string encodeKeyboardFile(const KeyboardMap& map) {
  return std::string(map.begin(), map.end());
}

}  // namespace glossomat::tools
