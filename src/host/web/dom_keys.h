#pragma once
// Turns a browser's keydown event into the key texts the program reads (platform/key_texts.h)
// and tells whether the page must keep the browser from acting on the key. The event's
// `code` (the key's place) names the keys that type nothing, its `key` (what the layout
// types) gives the characters, so umlauts and ß come from any layout. Pure: it runs and is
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
  // True for keys the program uses and whose browser action (help, going back, scrolling,
  // the menu bar) would get in the way; browser shortcuts such as Ctrl+R or F5 stay the
  // browser's.
  bool preventDefault = false;
};

DomKeyResult domKeyDown(const DomKeyEvent& event);

}  // namespace glossomat
