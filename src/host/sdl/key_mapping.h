#pragma once
// Turns SDL's keyboard events into the key texts the program reads (platform/key_texts.h).
// Printable characters come from text input, so every keyboard layout types what its keys
// show; keys that type nothing (Enter, Esc, cursor keys, F1, Ctrl and Alt combinations)
// come from the key presses. Pure: no window is needed to use or test it.
#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

namespace glossomat {

class KeyMapping {
 public:
  // The key texts for one event, in order (none for most events).
  std::vector<std::string> keyTexts(const SDL_Event& event);

  // Whether the key texts of the last event came from the auto-repeat of a held key: a
  // repeated key press, or the text that such a press typed.
  bool repeating() const { return repeating_; }

  // Alt+Enter: switches between window and full screen; it types nothing.
  static bool isFullscreenToggle(const SDL_Event& event);

  // The key text of a key press, or "" when it types text or means nothing to the program.
  static std::string keyDownText(SDL_Keycode key, SDL_Scancode scancode, Uint16 modifiers);
  // The key texts of typed UTF-8 text; characters code page 437 lacks are dropped.
  static std::vector<std::string> textInputTexts(std::string_view utf8);

 private:
  // The left Alt key as the event stream last reported it: while it is held, the typed text
  // SDL reports besides the Alt combination is not the user's.
  bool leftAltHeld_ = false;
  // Set by every key press from its repeat flag; SDL reports the text a press types after it.
  bool repeating_ = false;
};

}  // namespace glossomat
