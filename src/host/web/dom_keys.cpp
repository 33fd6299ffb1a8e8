/*
 * Turns one keydown into the program's input. The event's code gives the named key and the top-row
 * index, and key or code gives the Latin letter; keyDownText() then decides whether a key text
 * results. Only when it gives none, and neither Ctrl nor left Alt is held, does a key value of one
 * character become typed Unicode through typedCharacters(). AltGr clears Ctrl and Alt, so that its
 * characters are typed.
 */
#include "host/web/dom_keys.h"

#include <utility>

#include "platform/key_texts.h"

namespace glossomat {

namespace {

// A linear search of the table; codes it does not list, such as "KeyA" or "Digit1", give
// NamedKey::None.
NamedKey namedKey(std::string_view code) {
  static constexpr std::pair<std::string_view, NamedKey> Names[] = {
      {"F1", NamedKey::F1},
      {"F2", NamedKey::F2},
      {"F3", NamedKey::F3},
      {"F4", NamedKey::F4},
      {"F5", NamedKey::F5},
      {"F6", NamedKey::F6},
      {"F7", NamedKey::F7},
      {"F8", NamedKey::F8},
      {"F9", NamedKey::F9},
      {"F10", NamedKey::F10},
      {"F11", NamedKey::F11},
      {"F12", NamedKey::F12},
      {"Home", NamedKey::Home},
      {"ArrowUp", NamedKey::Up},
      {"PageUp", NamedKey::PageUp},
      {"ArrowLeft", NamedKey::Left},
      {"ArrowRight", NamedKey::Right},
      {"End", NamedKey::End},
      {"ArrowDown", NamedKey::Down},
      {"PageDown", NamedKey::PageDown},
      {"Insert", NamedKey::Insert},
      {"Delete", NamedKey::Delete},
      {"Numpad0", NamedKey::Keypad0},
      {"Numpad1", NamedKey::Keypad1},
      {"Numpad2", NamedKey::Keypad2},
      {"Numpad3", NamedKey::Keypad3},
      {"Numpad4", NamedKey::Keypad4},
      {"Numpad5", NamedKey::Keypad5},
      {"Numpad6", NamedKey::Keypad6},
      {"Numpad7", NamedKey::Keypad7},
      {"Numpad8", NamedKey::Keypad8},
      {"Numpad9", NamedKey::Keypad9},
      {"NumpadDecimal", NamedKey::KeypadPoint},
      {"Enter", NamedKey::Enter},
      {"NumpadEnter", NamedKey::KeypadEnter},
      {"Escape", NamedKey::Escape},
      {"Backspace", NamedKey::Backspace},
      {"Tab", NamedKey::Tab},
      {"BracketRight", NamedKey::RightBracket},
  };
  for (const auto& [name, key] : Names)
    if (name == code) return key;
  return NamedKey::None;
}

// The layout's Latin letter, or the letter at the key's place of a US keyboard.
int letterOf(std::string_view key, std::string_view code) {
  if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') return key[0] - 'a';
  if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z') return key[0] - 'A';
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
    return code[3] - 'A';
  return -1;
}

// The index along the top row: Digit1..Digit9 give 0..8, Digit0 gives 9, Minus 10 and Equal 11.
int topRowOf(std::string_view code) {
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
    return code[5] == '0' ? 9 : code[5] - '1';
  if (code == "Minus") return 10;
  if (code == "Equal") return 11;
  return -1;
}

// One character: a key value that is not a name like "Enter" or "Dead".
bool isCharacter(std::string_view key) {
  if (key.empty()) return false;
  const auto lead = static_cast<unsigned char>(key[0]);
  // The length follows from the UTF-8 lead byte: "ä" leads with 0xC3, so it needs 2 bytes and
  // passes; "Enter" is 5 bytes where 1 is needed, so it fails.
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  return key.size() == length;
}

}  // namespace

DomKeyResult domKeyDown(const DomKeyEvent& event) {
  KeyPress press;
  press.key = namedKey(event.code);
  press.letter = letterOf(event.key, event.code);
  press.topRow = topRowOf(event.code);
  press.shift = event.shift;
  // AltGr reported as Ctrl+Alt must count as neither, or its characters would never be typed.
  press.ctrl = event.ctrl && !event.altGraph;
  press.leftAlt = event.alt && !event.altGraph;
  press.numLock = event.numLock;

  DomKeyResult result;
  if (std::string text = keyDownText(press); !text.empty()) {
    result.keyTexts.push_back(std::move(text));
    // Keys from F2 through F12 in NamedKey's order, and Ctrl with a key outside the table
    // (Ctrl+R), keep their browser action.
    const bool browserKey = (press.key >= NamedKey::F2 && press.key <= NamedKey::F12) ||
                            (press.ctrl && !press.leftAlt && press.key == NamedKey::None);
    result.preventDefault = !browserKey;
    return result;
  }
  // With Ctrl or left Alt held, or a key value that names a key ("Dead", "Shift"), nothing is
  // typed and the browser keeps the key.
  if (press.ctrl || press.leftAlt || !isCharacter(event.key)) return result;
  result.typed = typedCharacters(event.key);
  // A typed character must not start the browser's find-as-you-type or scroll the page.
  result.preventDefault = !result.typed.empty();
  return result;
}

}  // namespace glossomat
