#pragma once
// Turns a browser's keydown event into the program's input, as the desktop window does: key
// texts (platform/key_texts.h) for the keys that type nothing, named by the event's `code`
// (the key's place), and the typed characters in Unicode from its `key` (what the layout
// types; the machine makes them key texts), so umlauts, ß and Cyrillic letters come from any
// layout. It also tells whether the page must keep the browser from acting on the key. Pure: it runs and is
// tested without a browser.
#include <string>
#include <string_view>
#include <vector>

namespace glossomat {

struct DomKeyEvent {
  std::string_view code;  // "KeyA", "ArrowUp", "F1", "Numpad8", ...
  std::string_view key;   // "a", "ä", "Enter", "Dead", ...
  bool shift = false, ctrl = false, alt = false;
  bool altGraph = false;  // AltGr held: it types characters (some systems report it as Ctrl+Alt)
  bool numLock = false;
};

struct DomKeyResult {
  std::vector<std::string> keyTexts;
  std::u32string typed;
  // True for keys the program uses and whose browser action (help, going back, scrolling,
  // the menu bar) would get in the way; browser shortcuts such as Ctrl+R or F5 stay the
  // browser's.
  bool preventDefault = false;
};

DomKeyResult domKeyDown(const DomKeyEvent& event);

}  // namespace glossomat
