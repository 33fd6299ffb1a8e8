#pragma once
// Turns SDL's keyboard events into the program's input: key texts for the keys that type
// nothing (Enter, Esc, cursor keys, F1, Ctrl and Alt combinations: platform/key_texts.h),
// and the characters of typed text in Unicode, so every keyboard layout types what its keys
// show (the machine makes them key texts). Pure: no window is needed to use or test it.
#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

namespace glossomat {

class KeyMapping {
 public:
  // The key texts of a key event (none for most events, and for text input).
  std::vector<std::string> keyTexts(const SDL_Event& event);
  // The characters of a text-input event (none for other events).
  std::u32string typedText(const SDL_Event& event) const;

  // Whether the key texts of the last event came from the auto-repeat of a held key: a
  // repeated key press, or the text that such a press typed.
  bool repeating() const { return repeating_; }

  // Alt+Enter: switches between window and full screen; it types nothing.
  static bool isFullscreenToggle(const SDL_Event& event);

  // The key text of a key press, or "" when it types text or means nothing to the program.
  static std::string keyDownText(SDL_Keycode key, SDL_Scancode scancode, Uint16 modifiers);

 private:
  // The left Alt key as the event stream last reported it: while it is held, the typed text
  // SDL reports besides the Alt combination is not the user's.
  bool leftAltHeld_ = false;
  // Set by every key press from its repeat flag; SDL reports the text a press types after it.
  bool repeating_ = false;
};

}  // namespace glossomat
