/*
 * Checks how SDL key and text events become the program's key texts, and the helpers that fit the
 * 640x350 picture into a window. `KeyMapping` turns a key press into key texts and a text event
 * into Unicode characters, keeping state across events such as a held left Alt and auto-repeat.
 * `typed` feeds a sequence through one mapping in event order, as the program sees it. The layout
 * tests cover the picture's rectangle, pointer mapping both ways, zoom choice and settings read
 * from the environment.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/sdl/key_mapping.h"
#include "host/sdl/window_layout.h"
#include "platform/key_texts.h"
#include "platform/typed_text.h"

namespace glossomat {
namespace {

// The zeroed event leaves `repeat` at 0 and every other field empty unless a caller sets it.
SDL_Event keyEvent(Uint32 type, SDL_Keycode key, SDL_Scancode scancode, Uint16 modifiers) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = scancode;
  e.key.keysym.mod = modifiers;
  return e;
}

SDL_Event keyDown(SDL_Keycode key, SDL_Scancode scancode, Uint16 modifiers = KMOD_NONE) {
  return keyEvent(SDL_KEYDOWN, key, scancode, modifiers);
}

// `strncpy` copies at most size minus one bytes into a zeroed buffer, so the text always ends in a
// zero byte.
SDL_Event textInput(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  return e;
}

// An extended key text: a zero byte then the scan code, so `ext(72)` is "\0H", the Up key.
std::string ext(int scan) {
  return std::string{'\0', static_cast<char>(scan)};
}

// Feeds a sequence of events through one mapping and collects every key text, with typed
// text made keys as the machine makes them.
std::vector<std::string> typed(const std::vector<SDL_Event>& events) {
  // One mapping serves the whole sequence because its state carries from event to event; a fresh
  // mapping per event would lose a held Alt.
  KeyMapping mapping;
  std::vector<std::string> out;
  for (const SDL_Event& e : events) {
    for (std::string& t : mapping.keyTexts(e)) out.push_back(std::move(t));
    for (char32_t c : mapping.typedText(e)) out.push_back(keyTextOfTyped(c, LetterTable{}));
  }
  return out;
}

TEST(KeyMapping, KeyPressesGiveTheProgramsKeyTexts) {
  struct Case {
    const char* name;
    SDL_Keycode key;
    SDL_Scancode scancode;
    Uint16 modifiers;
    std::string expected;
  };
  // Alt with a letter goes by the scancode rather than the keycode, so the German layout's Z key
  // (scancode Y) and a Cyrillic letter on scancode A give the codes of the key's place. Ctrl with
  // a letter gives its control code (A 1, Z 26, ] 29). Right Alt is not taken as Alt, so AltGr+F1
  // stays 59. An empty text means the key gives only the text that follows it.
  const Case cases[] = {
      {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, "\r"},
      {"keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NUM, "\r"},
      {"Esc", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, "\x1b"},
      {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE, "\b"},
      {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_NONE, "\t"},
      {"F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE, ext(59)},
      {"F10", SDLK_F10, SDL_SCANCODE_F10, KMOD_NONE, ext(68)},
      {"Up", SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE, ext(72)},
      {"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE, ext(75)},
      {"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_NONE, ext(77)},
      {"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, KMOD_NONE, ext(80)},
      {"Home", SDLK_HOME, SDL_SCANCODE_HOME, KMOD_NONE, ext(71)},
      {"End", SDLK_END, SDL_SCANCODE_END, KMOD_NONE, ext(79)},
      {"Page Up", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, KMOD_NONE, ext(73)},
      {"Page Down", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, KMOD_NONE, ext(81)},
      {"Insert", SDLK_INSERT, SDL_SCANCODE_INSERT, KMOD_NONE, ext(82)},
      {"Delete", SDLK_DELETE, SDL_SCANCODE_DELETE, KMOD_NONE, ext(83)},
      {"keypad 2 without Num Lock", SDLK_KP_2, SDL_SCANCODE_KP_2, KMOD_NONE, ext(80)},
      {"keypad 2 with Num Lock types text", SDLK_KP_2, SDL_SCANCODE_KP_2, KMOD_NUM, ""},
      {"Alt+M", SDLK_m, SDL_SCANCODE_M, KMOD_LALT, ext(50)},
      {"Alt+W", SDLK_w, SDL_SCANCODE_W, KMOD_LALT, ext(17)},
      {"Alt+A with Shift", SDLK_a, SDL_SCANCODE_A, KMOD_LALT | KMOD_LSHIFT, ext(30)},
      {"Alt+Z on a German layout (the key labelled Z)", SDLK_z, SDL_SCANCODE_Y, KMOD_LALT, ext(44)},
      {"Alt on a Cyrillic layout uses the key's place", 0x0444, SDL_SCANCODE_A, KMOD_LALT, ext(30)},
      {"AltGr+Q types text only", SDLK_q, SDL_SCANCODE_Q, KMOD_RALT, ""},
      {"Ctrl+A", SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL, "\x01"},
      {"Ctrl+Z", SDLK_z, SDL_SCANCODE_Z, KMOD_RCTRL, "\x1a"},
      {"Ctrl+]", SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, KMOD_LCTRL, "\x1d"},
      {"a plain letter types text only", SDLK_a, SDL_SCANCODE_A, KMOD_NONE, ""},
      // Held with Shift, Ctrl or Alt, function and cursor keys have codes of their own, so
      // that Shift+F1 opens no help and Ctrl+Right pages nothing.
      {"Shift+F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_LSHIFT, ext(84)},
      {"Ctrl+F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_LCTRL, ext(94)},
      {"Alt+F10", SDLK_F10, SDL_SCANCODE_F10, KMOD_LALT, ext(113)},
      {"Shift+F12", SDLK_F12, SDL_SCANCODE_F12, KMOD_RSHIFT, ext(136)},
      {"AltGr+F1 is F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_RALT | KMOD_LCTRL, ext(59)},
      {"Shift+Up is Up", SDLK_UP, SDL_SCANCODE_UP, KMOD_LSHIFT, ext(72)},
      {"Ctrl+Left", SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_LCTRL, ext(115)},
      {"Ctrl+Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_RCTRL, ext(116)},
      {"Ctrl+Page Up", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, KMOD_LCTRL, ext(132)},
      {"Ctrl+Page Down", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, KMOD_LCTRL, ext(118)},
      {"Ctrl+Down", SDLK_DOWN, SDL_SCANCODE_DOWN, KMOD_LCTRL, ext(145)},
      {"Alt+Up", SDLK_UP, SDL_SCANCODE_UP, KMOD_LALT, ext(152)},
      {"Ctrl+keypad 4 without Num Lock", SDLK_KP_4, SDL_SCANCODE_KP_4, KMOD_LCTRL, ext(115)},
      {"Shift+Tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT, ext(15)},
      {"Alt+1", SDLK_1, SDL_SCANCODE_1, KMOD_LALT, ext(120)},
      {"Alt+0", SDLK_0, SDL_SCANCODE_0, KMOD_LALT, ext(129)},
      {"Alt+=", SDLK_EQUALS, SDL_SCANCODE_EQUALS, KMOD_LALT, ext(131)},
      {"Shift alone", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, ""},
  };
  // `keyDownText` is static, so each case depends only on the keycode, scancode and modifiers,
  // never on earlier events.
  for (const Case& c : cases) {
    EXPECT_EQ(KeyMapping::keyDownText(c.key, c.scancode, c.modifiers), c.expected) << c.name;
  }
}

TEST(KeyMapping, TypedTextIsHandedOverInUnicode) {
  EXPECT_EQ(typedCharacters("aäÖß@{ "), U"aäÖß@{ ");
  EXPECT_EQ(typedCharacters("дЁ€"), U"дЁ€") << "whatever the layout types";
  // The byte 0xFF and a lead byte 0xD0 cut off at the end are both dropped, leaving "xy".
  EXPECT_EQ(typedCharacters("x\xffy\xd0"), U"xy") << "malformed UTF-8 is dropped";
  // A key press gives no text of its own, text input no key text.
  KeyMapping mapping;
  // A key press and a text event each yield only their own kind of output.
  EXPECT_TRUE(mapping.typedText(keyDown(SDLK_a, SDL_SCANCODE_A)).empty());
  EXPECT_TRUE(mapping.keyTexts(textInput("a")).empty());
}

// After left Alt+M gives `ext(50)`, its "m" text is swallowed; once Alt is released, the plain M
// press gives nothing and its text gives "m".
TEST(KeyMapping, LeftAltLetterGivesOnlyTheAltKeyButAltGrStillTypes) {
  // SDL reports both the key press and the text; with left Alt held only the Alt key counts.
  EXPECT_EQ(
      typed({keyDown(SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT), keyDown(SDLK_m, SDL_SCANCODE_M, KMOD_LALT),
             textInput("m"), keyEvent(SDL_KEYUP, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_NONE),
             keyDown(SDLK_m, SDL_SCANCODE_M), textInput("m")}),
      (std::vector<std::string>{ext(50), "m"}));
  // With right Alt (`SDLK_MODE`) the Q press gives no key text, and the "@" it types passes
  // through.
  EXPECT_EQ(typed({keyDown(SDLK_MODE, SDL_SCANCODE_RALT, KMOD_RALT),
                   keyDown(SDLK_q, SDL_SCANCODE_Q, KMOD_RALT), textInput("@")}),
            (std::vector<std::string>{"@"}));
  // Alt+Enter switches the full screen and types nothing.
  const SDL_Event altEnter = keyDown(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);
  // Alt+Enter is recognised as the full-screen toggle and yields neither key text nor text.
  EXPECT_TRUE(KeyMapping::isFullscreenToggle(altEnter));
  EXPECT_TRUE(typed({altEnter}).empty());
}

TEST(KeyMapping, TheAutoRepeatOfAHeldKeyIsToldApart) {
  // SDL marks a repeated key press; the text such a press types follows it.
  KeyMapping mapping;
  SDL_Event right = keyDown(SDLK_RIGHT, SDL_SCANCODE_RIGHT);
  SDL_Event a = keyDown(SDLK_a, SDL_SCANCODE_A);
  struct Step {
    const SDL_Event* event;
    int repeat;
    bool repeating;
  } steps[] = {{&right, 0, false}, {&right, 1, true},  {&a, 0, false}, {nullptr, 0, false},
               {&a, 1, true},      {nullptr, 0, true}, {&a, 0, false}, {nullptr, 0, false}};
  for (const Step& s : steps) {
    SDL_Event e = s.event != nullptr ? *s.event : textInput("a");
    if (s.event != nullptr) e.key.repeat = static_cast<Uint8>(s.repeat);
    // A letter press yields nothing itself, while Right and each text event yield something.
    const bool types = s.event != &a;  // the letter key types through the text that follows
    const bool nothing = mapping.keyTexts(e).empty() && mapping.typedText(e).empty();
    EXPECT_EQ(nothing, !types);
    EXPECT_EQ(mapping.repeating(), s.repeating) << (s.event == &right ? "right" : s.event ? "a" : "text");
  }
  // Releasing the key also ends the repeating state.
  mapping.keyTexts(keyEvent(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A, KMOD_NONE));
  EXPECT_FALSE(mapping.repeating());
}

TEST(WindowLayout, PictureKeepsItsShapeAndMapsThePointer) {
  // 4:3 in a 4:3 window fills it; square pixels at zoom 1 are exactly the screen.
  PixelRect r = pictureRect(1280, 960, true);
  EXPECT_EQ(r.x, 0);
  EXPECT_EQ(r.w, 1280);
  EXPECT_EQ(r.h, 960);
  r = pictureRect(640, 350, false);
  EXPECT_EQ(r.w, 640);
  EXPECT_EQ(r.h, 350);
  // A wide window gets bars left and right.
  r = pictureRect(1000, 480, true);
  EXPECT_EQ(r.w, 640);
  EXPECT_EQ(r.h, 480);
  EXPECT_EQ(r.x, 180);
  EXPECT_EQ(r.y, 0);

  int x = 0, y = 0;
  outputToScreen(r, 180.0, 0.0, x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  // Window points inside the picture scale onto 640x350: 180 + 639.9 gives column 639, and row
  // 479.9 gives row 349.
  outputToScreen(r, 180.0 + 639.9, 479.9, x, y);
  EXPECT_EQ(x, 639);
  EXPECT_EQ(y, 349);
  outputToScreen(r, 10.0, 900.0, x, y);  // on the bars: clamped
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 349);
  // A screen pixel's centre maps back to the same pixel, so moving the pointer is exact.
  for (int sx : {0, 100, 333, 639})
    for (int sy : {0, 100, 211, 349}) {
      double ox = 0, oy = 0;
      screenToOutput(r, sx, sy, ox, oy);
      outputToScreen(r, ox, oy, x, y);
      EXPECT_EQ(x, sx);
      EXPECT_EQ(y, sy);
    }
}

TEST(WindowLayout, ZoomAndSharpScaling) {
  // With aspect, 1920x1032 fits 1280x960 at 2 but not 1920x1440 at 3; without aspect, 1920x1080
  // fits 3 x 640x350. 600x300 fits none, yet the result is 1.
  EXPECT_EQ(fittingScale(1920, 1080 - 48, true), 2);
  EXPECT_EQ(fittingScale(1920, 1080, false), 3);
  EXPECT_EQ(fittingScale(600, 300, true), 1);
  // 350 rows shown as 480: enlarged twice, then smoothed down; 640 columns stay exact.
  EXPECT_EQ(sharpFactor(350, 480), 2);
  EXPECT_EQ(sharpFactor(640, 640), 1);
  EXPECT_EQ(sharpFactor(640, 1281), 3);
}

TEST(WindowLayout, SettingsFromTheEnvironment) {
  setenv("GLOSSOMAT_SCALE", "1", 1);
  setenv("GLOSSOMAT_ASPECT", "0", 1);
  setenv("GLOSSOMAT_FULLSCREEN", "1", 1);
  setenv("GLOSSOMAT_VOLUME", "0", 1);
  WindowSettings s = WindowSettings::fromEnvironment();
  EXPECT_EQ(s.scale, 1);
  EXPECT_FALSE(s.aspect);
  EXPECT_TRUE(s.fullscreen);
  EXPECT_EQ(s.volume, 0);
  // Bad values: "two" gives scale 0, "5" keeps aspect on, volume 101 is held to 100, and an unset
  // full-screen variable means windowed.
  setenv("GLOSSOMAT_SCALE", "two", 1);
  setenv("GLOSSOMAT_ASPECT", "5", 1);
  setenv("GLOSSOMAT_VOLUME", "101", 1);
  unsetenv("GLOSSOMAT_FULLSCREEN");
  s = WindowSettings::fromEnvironment();
  EXPECT_EQ(s.scale, 0);
  EXPECT_TRUE(s.aspect);
  EXPECT_FALSE(s.fullscreen);
  EXPECT_EQ(s.volume, 100);
  // Unsetting the variables keeps later tests from inheriting them.
  for (const char* name : {"GLOSSOMAT_SCALE", "GLOSSOMAT_ASPECT", "GLOSSOMAT_VOLUME"}) unsetenv(name);
}

}  // namespace
}  // namespace glossomat
