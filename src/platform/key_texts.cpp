#include "platform/key_texts.h"

#include "platform/cp437.h"

namespace glossomat {

namespace {

std::string extended(int scanCode) {
  return std::string{'\0', static_cast<char>(scanCode)};
}

// PC scan codes of the letter keys A-Z.
constexpr unsigned char LetterScanCodes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                               49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

int extendedScanCode(NamedKey key, bool numLock) {
  switch (key) {
    case NamedKey::F1:
      return 59;
    case NamedKey::F2:
      return 60;
    case NamedKey::F3:
      return 61;
    case NamedKey::F4:
      return 62;
    case NamedKey::F5:
      return 63;
    case NamedKey::F6:
      return 64;
    case NamedKey::F7:
      return 65;
    case NamedKey::F8:
      return 66;
    case NamedKey::F9:
      return 67;
    case NamedKey::F10:
      return 68;
    case NamedKey::F11:
      return 133;
    case NamedKey::F12:
      return 134;
    case NamedKey::Home:
      return 71;
    case NamedKey::Up:
      return 72;
    case NamedKey::PageUp:
      return 73;
    case NamedKey::Left:
      return 75;
    case NamedKey::Right:
      return 77;
    case NamedKey::End:
      return 79;
    case NamedKey::Down:
      return 80;
    case NamedKey::PageDown:
      return 81;
    case NamedKey::Insert:
      return 82;
    case NamedKey::Delete:
      return 83;
    default:
      break;
  }
  // The keypad's cursor block when Num Lock is off (with it on, the digits are typed text).
  if (!numLock) {
    switch (key) {
      case NamedKey::Keypad7:
        return 71;
      case NamedKey::Keypad8:
        return 72;
      case NamedKey::Keypad9:
        return 73;
      case NamedKey::Keypad4:
        return 75;
      case NamedKey::Keypad6:
        return 77;
      case NamedKey::Keypad1:
        return 79;
      case NamedKey::Keypad2:
        return 80;
      case NamedKey::Keypad3:
        return 81;
      case NamedKey::Keypad0:
        return 82;
      case NamedKey::KeypadPoint:
        return 83;
      default:
        break;
    }
  }
  return 0;
}

// A function or cursor key held with Shift, Ctrl or Alt has a code of its own, as the
// keyboard service reports it; the program reacts only to the plain ones.
int modifiedScanCode(int scan, bool shift, bool ctrl, bool alt) {
  if (scan >= 59 && scan <= 68)
    return alt ? scan + 45 : ctrl ? scan + 35 : shift ? scan + 25 : scan;  // F1-F10
  if (scan == 133 || scan == 134)
    return alt ? scan + 6 : ctrl ? scan + 4 : shift ? scan + 2 : scan;  // F11, F12
  struct Combination {
    int plain, ctrl, alt;
  };
  // Home, Up, Page Up, Left, Right, End, Down, Page Down, Insert, Delete; Shift changes nothing.
  constexpr Combination cursorBlock[] = {{71, 119, 151}, {72, 141, 152}, {73, 132, 153}, {75, 115, 155},
                                         {77, 116, 157}, {79, 117, 159}, {80, 145, 160}, {81, 118, 161},
                                         {82, 146, 162}, {83, 147, 163}};
  for (const Combination& c : cursorBlock)
    if (c.plain == scan) return alt ? c.alt : ctrl ? c.ctrl : scan;
  return scan;
}

}  // namespace

std::string keyDownText(const KeyPress& press) {
  if (press.leftAlt) {
    if (press.letter >= 0 && press.letter < 26) return extended(LetterScanCodes[press.letter]);
    // The top row's digits, minus and equals: 120 to 131.
    if (press.topRow >= 0 && press.topRow <= 11) return extended(120 + press.topRow);
  }
  if (const int scan = extendedScanCode(press.key, press.numLock); scan != 0)
    return extended(modifiedScanCode(scan, press.shift, press.ctrl, press.leftAlt));
  switch (press.key) {
    case NamedKey::Enter:
    case NamedKey::KeypadEnter:
      return "\r";
    case NamedKey::Escape:
      return "\x1b";
    case NamedKey::Backspace:
      return "\b";
    case NamedKey::Tab:
      return press.shift ? extended(15) : "\t";
    default:
      break;
  }
  if (press.ctrl && !press.leftAlt) {
    if (press.letter >= 0 && press.letter < 26) return std::string(1, static_cast<char>(press.letter + 1));
    if (press.key == NamedKey::RightBracket) return "\x1d";
  }
  return {};
}

std::u32string typedCharacters(std::string_view utf8) {
  std::u32string characters;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::optional<char32_t> cp = decodeUtf8(utf8, i);
    if (!cp || *cp < 0x20 || *cp == 0x7F) continue;  // control characters come from key presses
    characters += *cp;
  }
  return characters;
}

}  // namespace glossomat
