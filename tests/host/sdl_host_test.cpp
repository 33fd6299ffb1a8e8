/*
 * Runs the SDL host on SDL's offscreen video driver: a test pushes raw SDL events onto SDL's
 * queue, then `pumpEvents` or `waitUntil` drains them into a sink that keeps each kind of input
 * apart for checking. Each fixture builds its host from fixed settings, and `SetUp` skips the test
 * when the display cannot be opened. The wait test also measures processor time, so a wait that
 * polls instead of sleeping fails.
 */
#include "host/sdl/sdl_host.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace glossomat {
namespace {

// Keeps each callback's input in its own field; typed text lands in `text` or `repeatedText` by
// the repeated flag, so a test can tell a fresh press's text from an auto-repeat's.
struct Collected : InputSink {
  void keyTyped(std::string_view k) override { keys.emplace_back(k); }
  void keyRepeated(std::string_view k) override { repeats.emplace_back(k); }
  void textTyped(char32_t c, bool repeated) override { (repeated ? repeatedText : text) += c; }
  void mouseMoved(int x, int y) override { moves.push_back({x, y}); }
  void mouseButtons(int b) override { buttons.push_back(b); }
  void quitRequested() override { quit = true; }
  std::vector<std::string> keys;
  std::vector<std::string> repeats;
  std::u32string text;
  std::u32string repeatedText;
  std::vector<std::pair<int, int>> moves;
  std::vector<int> buttons;
  bool quit = false;
};

// The SDL host on SDL's invisible display, asked for by name: everything but the pixels
// reaching a monitor is the real thing.
class SdlHostTest : public ::testing::Test {
 protected:
  // The environment variables must be set before `SdlHost` is built, and `host` is initialised
  // from this function, so they take effect for that host; the overwrite flag 1 replaces any value
  // already set.
  static WindowSettings settings() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    WindowSettings s;
    s.scale = 1;
    s.aspect = false;
    s.volume = 0;
    return s;
  }
  void SetUp() override {
    if (!host.openDisplay()) GTEST_SKIP() << "SDL's offscreen display is not available";
  }
  void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

  // Member initialisers run before `SetUp`, so `openDisplay` sees a host already built with these
  // settings.
  SdlHost host{settings()};
  Collected sink;
};

TEST_F(SdlHostTest, DeliversKeysPointerButtonsAndTheQuitRequest) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_F1;
  e.key.keysym.scancode = SDL_SCANCODE_F1;
  push(e);
  e = {};
  e.type = SDL_TEXTINPUT;
  std::snprintf(e.text.text, sizeof e.text.text, "%s", "äд");
  push(e);
  e = {};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 100;
  e.motion.y = 50;
  push(e);
  e = {};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_RIGHT;
  e.button.x = 100;
  e.button.y = 50;
  push(e);
  e = {};
  e.type = SDL_QUIT;
  push(e);

  host.pumpEvents(sink);
  // F1 arrives as the two-byte key text of a zero byte and scan code 59, which is the character
  // ';'; the right button is reported as 2.
  EXPECT_EQ(sink.keys, (std::vector<std::string>{std::string("\0;", 2)}));
  EXPECT_EQ(sink.text, U"äд") << "typed text goes out in Unicode";
  ASSERT_FALSE(sink.moves.empty());
  EXPECT_EQ(sink.moves.front(), std::make_pair(100, 50));
  EXPECT_EQ(sink.buttons, std::vector<int>{2});
  EXPECT_TRUE(sink.quit);
}

TEST_F(SdlHostTest, DeliversTheAutoRepeatOfAHeldKeyAsARepeat) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_UP;
  e.key.keysym.scancode = SDL_SCANCODE_UP;
  push(e);
  e.key.repeat = 1;
  push(e);
  push(e);
  // A held letter key: its press types text, and so does each of its repeats.
  SDL_Event letter{};
  letter.type = SDL_KEYDOWN;
  letter.key.keysym.sym = SDLK_a;
  letter.key.keysym.scancode = SDL_SCANCODE_A;
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "д");
  push(letter);
  push(text);
  letter.key.repeat = 1;
  push(letter);
  push(text);
  host.pumpEvents(sink);
  // Up's first press goes to `keyTyped` and its two repeat-marked presses to `keyRepeated`, each
  // as zero then 72 ('H'); the letter key's presses give no key text, and the text after its
  // repeat goes to `repeatedText`.
  EXPECT_EQ(sink.keys, std::vector<std::string>{std::string("\0H", 2)});
  EXPECT_EQ(sink.repeats, (std::vector<std::string>{std::string("\0H", 2), std::string("\0H", 2)}));
  EXPECT_EQ(sink.text, U"д");
  EXPECT_EQ(sink.repeatedText, U"д");
}

TEST_F(SdlHostTest, WaitingSleepsUntilTheDeadlineWithoutSpinning) {
  Screen screen;
  screen.clear();
  screen.fillBox(0, 0, 99, 99, 4);
  host.present(screen, true, 10, 10);
  host.pumpEvents(sink);

  // `waitUntil` may return before the deadline, hence the loop; the processor time spent over 0.2
  // seconds must stay under 0.05.
  const double start = host.now();
  const std::clock_t cpuStart = std::clock();
  while (host.now() < start + 0.2) host.waitUntil(start + 0.2, sink);
  const double cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  EXPECT_GE(host.now(), start + 0.2);
  EXPECT_LT(host.now(), start + 0.5);
  EXPECT_LT(cpuSeconds, 0.05) << "the wait used the processor";

  // An event ends the wait early and is delivered.
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_ESCAPE;
  e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  push(e);
  const double before = host.now();
  // The Escape already queued must end a 5-second wait within a second and arrive as the single
  // byte 27.
  host.waitUntil(before + 5.0, sink);
  EXPECT_LT(host.now(), before + 1.0);
  EXPECT_EQ(sink.keys, std::vector<std::string>{"\x1b"});
}

}  // namespace
}  // namespace glossomat
