/*
 * Turns SDL key and text-input events into the program's input. keyDownText gathers a KeyPress
 * (named key, letter index, top-row index, Shift, Ctrl, left Alt, Num Lock) and hands it to the
 * shared keyDownText of platform/key_texts.h. keyTexts runs that for each key event and records
 * the left Alt and repeat state, which typedText then reads, so each key event must pass through
 * keyTexts before the text-input event that follows it.
 */
#include "host/sdl/key_mapping.h"

#include "platform/key_texts.h"

namespace glossomat {

namespace {

// The letter a key stands for: the layout's letter, or, on a layout whose key gives no Latin
// letter (Cyrillic), the letter at that position of a US keyboard.
int letterOf(SDL_Keycode key, SDL_Scancode scancode) {
  // SDLK_a..SDLK_z are the contiguous ASCII letters, so the result is 0..25 (for example 'q' gives
  // 16), and the layout's own letter wins over the key's position.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<int>(key - SDLK_a);
  // SDL's letter scancodes are contiguous too; anything else gives -1.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return scancode - SDL_SCANCODE_A;
  return -1;
}

// The position of a top-row key by scancode, whatever symbol the layout puts on it: 1..9 give
// 0..8, and 0 gives 9 because SDL_SCANCODE_0 follows SDL_SCANCODE_9. Minus gives 10, equals gives
// 11, and anything else gives -1.
int topRowOf(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0) return scancode - SDL_SCANCODE_1;
  if (scancode == SDL_SCANCODE_MINUS) return 10;
  if (scancode == SDL_SCANCODE_EQUALS) return 11;
  return -1;
}

// The keycode decides first, so a key is named by what the layout reports for it.
NamedKey namedKey(SDL_Keycode key, SDL_Scancode scancode) {
  switch (key) {
    case SDLK_F1:
      return NamedKey::F1;
    case SDLK_F2:
      return NamedKey::F2;
    case SDLK_F3:
      return NamedKey::F3;
    case SDLK_F4:
      return NamedKey::F4;
    case SDLK_F5:
      return NamedKey::F5;
    case SDLK_F6:
      return NamedKey::F6;
    case SDLK_F7:
      return NamedKey::F7;
    case SDLK_F8:
      return NamedKey::F8;
    case SDLK_F9:
      return NamedKey::F9;
    case SDLK_F10:
      return NamedKey::F10;
    case SDLK_F11:
      return NamedKey::F11;
    case SDLK_F12:
      return NamedKey::F12;
    case SDLK_HOME:
      return NamedKey::Home;
    case SDLK_UP:
      return NamedKey::Up;
    case SDLK_PAGEUP:
      return NamedKey::PageUp;
    case SDLK_LEFT:
      return NamedKey::Left;
    case SDLK_RIGHT:
      return NamedKey::Right;
    case SDLK_END:
      return NamedKey::End;
    case SDLK_DOWN:
      return NamedKey::Down;
    case SDLK_PAGEDOWN:
      return NamedKey::PageDown;
    case SDLK_INSERT:
      return NamedKey::Insert;
    case SDLK_DELETE:
      return NamedKey::Delete;
    case SDLK_KP_0:
      return NamedKey::Keypad0;
    case SDLK_KP_1:
      return NamedKey::Keypad1;
    case SDLK_KP_2:
      return NamedKey::Keypad2;
    case SDLK_KP_3:
      return NamedKey::Keypad3;
    case SDLK_KP_4:
      return NamedKey::Keypad4;
    case SDLK_KP_5:
      return NamedKey::Keypad5;
    case SDLK_KP_6:
      return NamedKey::Keypad6;
    case SDLK_KP_7:
      return NamedKey::Keypad7;
    case SDLK_KP_8:
      return NamedKey::Keypad8;
    case SDLK_KP_9:
      return NamedKey::Keypad9;
    case SDLK_KP_PERIOD:
      return NamedKey::KeypadPoint;
    case SDLK_RETURN:
      return NamedKey::Enter;
    case SDLK_KP_ENTER:
      return NamedKey::KeypadEnter;
    case SDLK_ESCAPE:
      return NamedKey::Escape;
    case SDLK_BACKSPACE:
      return NamedKey::Backspace;
    case SDLK_TAB:
      return NamedKey::Tab;
    case SDLK_RIGHTBRACKET:
      return NamedKey::RightBracket;
    default:
      break;
  }
  // Only the right bracket has a fallback by position, for a layout that reports another keycode
  // on that key.
  return scancode == SDL_SCANCODE_RIGHTBRACKET ? NamedKey::RightBracket : NamedKey::None;
}

}  // namespace

std::string KeyMapping::keyDownText(SDL_Keycode key, SDL_Scancode scancode, Uint16 modifiers) {
  KeyPress press;
  press.key = namedKey(key, scancode);
  press.letter = letterOf(key, scancode);
  press.topRow = topRowOf(scancode);
  press.shift = (modifiers & KMOD_SHIFT) != 0;
  // Whenever right Alt is held, the press does not count as Ctrl, even with Ctrl itself down.
  press.ctrl = (modifiers & KMOD_CTRL) != 0 && (modifiers & KMOD_RALT) == 0;  // not AltGr
  // Only the left Alt key counts as Alt here.
  press.leftAlt = (modifiers & KMOD_LALT) != 0;
  press.numLock = (modifiers & KMOD_NUM) != 0;
  return glossomat::keyDownText(press);
}

// Either Alt with either Enter matches, repeats included; the caller skips the repeats.
bool KeyMapping::isFullscreenToggle(const SDL_Event& event) {
  return event.type == SDL_KEYDOWN && (event.key.keysym.mod & KMOD_ALT) != 0 &&
         (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER);
}

std::vector<std::string> KeyMapping::keyTexts(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Key-up events update this too, so releasing left Alt clears it before the next text input.
      leftAltHeld_ = (event.key.keysym.mod & KMOD_LALT) != 0;
      // A key-up event always clears the repeat state.
      repeating_ = event.type == SDL_KEYDOWN && event.key.repeat != 0;
      // Alt+Enter yields no key text because the host toggles full screen for it instead.
      if (event.type == SDL_KEYUP || isFullscreenToggle(event)) return {};
      // A key press yields at most one text; an empty one means the key types text or means
      // nothing.
      if (std::string text =
              keyDownText(event.key.keysym.sym, event.key.keysym.scancode, event.key.keysym.mod);
          !text.empty())
        return {std::move(text)};
      return {};
    default:
      return {};
  }
}

std::u32string KeyMapping::typedText(const SDL_Event& event) const {
  // Text that arrives while left Alt was down at the last key event is dropped.
  if (event.type != SDL_TEXTINPUT || leftAltHeld_) return {};
  return typedCharacters(event.text.text);
}

}  // namespace glossomat
