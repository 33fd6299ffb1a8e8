#pragma once
// Text typed on a German keyboard as the browser reports it: each character's key place
// (DOM code), the character itself (DOM key) and whether Shift is held. The browser test
// (browser_test.mjs) sends the same events.
#include <string>
#include <string_view>
#include <vector>

namespace glossomat {

struct GermanKey {
  std::string code, key;
  bool shift = false;
};

inline std::vector<GermanKey> germanKeys(std::string_view utf8) {
  struct Special {
    std::string_view character, code;
    bool shift;
  };
  static constexpr Special Specials[] = {
      {"ä", "Quote", false},    {"Ä", "Quote", true},        {"ö", "Semicolon", false},
      {"Ö", "Semicolon", true}, {"ü", "BracketLeft", false}, {"Ü", "BracketLeft", true},
      {"ß", "Minus", false},    {" ", "Space", false},
  };
  std::vector<GermanKey> keys;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xE0 ? 3 : 2;
    const std::string c(utf8.substr(i, length));
    i += length;
    bool found = false;
    for (const Special& s : Specials)
      if (s.character == c) keys.push_back({std::string(s.code), c, s.shift}), found = true;
    if (found) continue;
    const char a = c[0];
    if (a >= '0' && a <= '9') {
      keys.push_back({std::string("Digit") + a, c, false});
    } else if ((a >= 'a' && a <= 'z') || (a >= 'A' && a <= 'Z')) {
      char place = static_cast<char>(a >= 'a' ? a - 32 : a);
      if (place == 'Y')
        place = 'Z';  // Y and Z swap places on the German layout
      else if (place == 'Z')
        place = 'Y';
      keys.push_back({std::string("Key") + place, c, a < 'a'});
    }
  }
  return keys;
}

}  // namespace glossomat
