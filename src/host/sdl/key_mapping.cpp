#include "host/sdl/key_mapping.h"

#include "platform/cp437.h"

namespace glossomat {

namespace {

std::string extended(int scanCode) {
  return std::string{'\0', static_cast<char>(scanCode)};
}

// PC scan codes of the letter keys A-Z.
constexpr unsigned char LetterScanCodes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                               49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// The letter a key stands for: the layout's letter, or, on a layout whose key gives no Latin
// letter (Cyrillic), the letter at that position of a US keyboard.
int letterOf(SDL_Keycode key, SDL_Scancode scancode) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<int>(key - SDLK_a);
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return scancode - SDL_SCANCODE_A;
  return -1;
}

int extendedScanCode(SDL_Keycode key, Uint16 modifiers) {
  switch (key) {
    case SDLK_F1:
      return 59;
    case SDLK_F2:
      return 60;
    case SDLK_F3:
      return 61;
    case SDLK_F4:
      return 62;
    case SDLK_F5:
      return 63;
    case SDLK_F6:
      return 64;
    case SDLK_F7:
      return 65;
    case SDLK_F8:
      return 66;
    case SDLK_F9:
      return 67;
    case SDLK_F10:
      return 68;
    case SDLK_F11:
      return 133;
    case SDLK_F12:
      return 134;
    case SDLK_HOME:
      return 71;
    case SDLK_UP:
      return 72;
    case SDLK_PAGEUP:
      return 73;
    case SDLK_LEFT:
      return 75;
    case SDLK_RIGHT:
      return 77;
    case SDLK_END:
      return 79;
    case SDLK_DOWN:
      return 80;
    case SDLK_PAGEDOWN:
      return 81;
    case SDLK_INSERT:
      return 82;
    case SDLK_DELETE:
      return 83;
    default:
      break;
  }
  // The keypad's cursor block when Num Lock is off (with it on, the digits are typed text).
  if ((modifiers & KMOD_NUM) == 0) {
    switch (key) {
      case SDLK_KP_7:
        return 71;
      case SDLK_KP_8:
        return 72;
      case SDLK_KP_9:
        return 73;
      case SDLK_KP_4:
        return 75;
      case SDLK_KP_6:
        return 77;
      case SDLK_KP_1:
        return 79;
      case SDLK_KP_2:
        return 80;
      case SDLK_KP_3:
        return 81;
      case SDLK_KP_0:
        return 82;
      case SDLK_KP_PERIOD:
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

// Decodes one UTF-8 sequence at text[i], advancing i; malformed bytes give U+FFFD.
char32_t nextCodePoint(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  char32_t cp = lead & (0x3F >> extra);
  for (; extra > 0; --extra) {
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  return cp;
}

}  // namespace

std::string KeyMapping::keyDownText(SDL_Keycode key, SDL_Scancode scancode, Uint16 modifiers) {
  const bool leftAlt = (modifiers & KMOD_LALT) != 0;
  const bool ctrl = (modifiers & KMOD_CTRL) != 0 && (modifiers & KMOD_RALT) == 0;  // not AltGr

  if (leftAlt) {
    const int letter = letterOf(key, scancode);
    if (letter >= 0) return extended(LetterScanCodes[letter]);
    // The top row's digits, minus and equals: 120 to 131.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0)
      return extended(120 + (scancode - SDL_SCANCODE_1));
    if (scancode == SDL_SCANCODE_MINUS) return extended(130);
    if (scancode == SDL_SCANCODE_EQUALS) return extended(131);
  }
  if (const int scan = extendedScanCode(key, modifiers); scan != 0)
    return extended(modifiedScanCode(scan, (modifiers & KMOD_SHIFT) != 0, ctrl, leftAlt));
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return "\r";
    case SDLK_ESCAPE:
      return "\x1b";
    case SDLK_BACKSPACE:
      return "\b";
    case SDLK_TAB:
      return (modifiers & KMOD_SHIFT) != 0 ? extended(15) : "\t";
    default:
      break;
  }
  if (ctrl && !leftAlt) {
    const int letter = letterOf(key, scancode);
    if (letter >= 0) return std::string(1, static_cast<char>(letter + 1));
    if (key == SDLK_RIGHTBRACKET || scancode == SDL_SCANCODE_RIGHTBRACKET) return "\x1d";
  }
  return {};
}

std::vector<std::string> KeyMapping::textInputTexts(std::string_view utf8) {
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t cp = nextCodePoint(utf8, i);
    if (cp < 0x20 || cp == 0x7F) continue;  // control characters come from key presses
    const int byte = cp437Byte(cp);
    if (byte > 0) texts.emplace_back(1, static_cast<char>(byte));
  }
  return texts;
}

bool KeyMapping::isFullscreenToggle(const SDL_Event& event) {
  return event.type == SDL_KEYDOWN && (event.key.keysym.mod & KMOD_ALT) != 0 &&
         (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER);
}

std::vector<std::string> KeyMapping::keyTexts(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      leftAltHeld_ = (event.key.keysym.mod & KMOD_LALT) != 0;
      if (event.type == SDL_KEYUP || isFullscreenToggle(event)) return {};
      if (std::string text =
              keyDownText(event.key.keysym.sym, event.key.keysym.scancode, event.key.keysym.mod);
          !text.empty())
        return {std::move(text)};
      return {};
    case SDL_TEXTINPUT:
      if (leftAltHeld_) return {};
      return textInputTexts(event.text.text);
    default:
      return {};
  }
}

}  // namespace glossomat
