#pragma once
// Texts inside the program are code page 437 bytes. Source files are UTF-8; these convert
// at the edges (terminal output, the lesson converter) and for the program's own texts.
#include <optional>
#include <string>
#include <string_view>

namespace glossomat {

// UTF-8 text to code page 437. A character code page 437 lacks becomes '?'.
std::string cp437(std::string_view utf8);

// UTF-8 text to code page 437, or nothing when a character has no code page 437 byte.
std::optional<std::string> tryCp437(std::string_view utf8);

// A command-line argument as the program sees it: code page 437 when every character has a
// byte there, otherwise the bytes as they came (no file could match such a name anyway).
std::string cp437FromArgument(std::string_view utf8);

// The code page 437 byte of one Unicode code point, or -1.
int cp437Byte(char32_t codePoint);

// The Unicode code point of a code page 437 byte: the symbol the adapter draws for it, so
// 0x01-0x1F and 0x7F give the graphic symbols (0 gives U+0000).
char32_t cp437CodePoint(unsigned char byte);

// One code point from UTF-8 at pos, advancing pos; nothing for a malformed sequence
// (which then skips one byte).
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& pos);

// Appends the UTF-8 encoding of a code point.
void appendUtf8(std::string& out, char32_t codePoint);

// Code page 437 text to UTF-8. Tabs, line feeds and carriage returns stay themselves;
// every other byte becomes the symbol cp437CodePoint() gives.
std::string utf8FromCp437(std::string_view text);

}  // namespace glossomat
