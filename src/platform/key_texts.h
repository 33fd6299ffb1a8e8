#pragma once
// The key texts the keyboard service reports, from a key press described without any
// window system: one code page 437 character for an ordinary key, NUL followed by the PC
// scan code for an extended key. Every host turns its own key events into a KeyPress and
// asks here, so that all hosts give the program the same texts.
#include <string>
#include <string_view>
#include <vector>

namespace glossomat {

// Keys that type no text, by what they are (not by where they sit).
enum class NamedKey {
  None,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Home,
  Up,
  PageUp,
  Left,
  Right,
  End,
  Down,
  PageDown,
  Insert,
  Delete,
  // The keypad's digits and point: cursor keys while Num Lock is off.
  Keypad0,
  Keypad1,
  Keypad2,
  Keypad3,
  Keypad4,
  Keypad5,
  Keypad6,
  Keypad7,
  Keypad8,
  Keypad9,
  KeypadPoint,
  Enter,
  KeypadEnter,
  Escape,
  Backspace,
  Tab,
  RightBracket,
};

struct KeyPress {
  NamedKey key = NamedKey::None;
  // 0-25 for the letter the key stands for (the layout's letter, or, on a layout whose key
  // gives no Latin letter, the letter at that place of a US keyboard); -1 for none.
  int letter = -1;
  // The key's place in the top row: 0-9 for 1-9 and 0, 10 minus, 11 equals; -1 elsewhere.
  int topRow = -1;
  bool shift = false;
  bool ctrl = false;     // not the Ctrl that AltGr reports
  bool leftAlt = false;  // AltGr types characters and is no Alt
  bool numLock = false;
};

// The key text of a key press, or "" when it types text or means nothing to the program.
std::string keyDownText(const KeyPress& press);

// The characters of typed UTF-8 text, in Unicode; control characters (they come from key
// presses) and malformed bytes are dropped. The machine makes them key texts
// (platform/typed_text.h), so that they arrive with the edition's codes on every host.
std::u32string typedCharacters(std::string_view utf8);

}  // namespace glossomat
