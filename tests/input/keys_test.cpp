/*
 * Tests how key text becomes a numeric code and how the waits for a key, a click or a time span
 * end. keyCodeOf is checked directly; the wait tests script a headless host with pauses, keys and
 * clicks, then check the key text, code and virtual time the program is left with.
 */
#include "input/keys.h"

#include <gtest/gtest.h>

#include "frame/glyph_file.h"
#include "screen/glyph_set.h"
#include "support/program_fixture.h"
#include "support/screen_text.h"

namespace glossomat {
namespace {

// A one-byte key gives its byte value; NUL plus a scan byte gives 1000 plus that byte, so F1 (NUL,
// 59) is 1059 and a lone NUL is 1000.
TEST(KeyCode, FollowsTheKeyCodeRule) {
  struct Case {
    std::string keyText;
    int code;
  };
  const Case cases[] = {
      {"", 0},
      {"a", 97},
      {"A", 65},
      {"\r", 13},
      {"\x1b", 27},
      {"\x84", 132},  // ä
      {"\xff", 255},
      {std::string("\0;", 2), 1059},     // F1
      {std::string("\0P", 2), 1080},     // cursor down
      {std::string("\0\x26", 2), 1038},  // Alt+L
      {std::string(1, '\0'), 1000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(keyCodeOf(c.keyText), c.code) << "key text of length " << c.keyText.size();
  }
}

// SetUp stops every wait test unless the fixture starts in text mode.
class Waits : public ProgramFixture {
 protected:
  void SetUp() override { ASSERT_EQ(machine.graphicsMode(), 0); }
};

TEST_F(Waits, AKeyEndsTheWaitWithItsCode) {
  struct Case {
    std::string keyText;
    int code;
  };
  const Case cases[] = {{"a", 97}, {"A", 65}, {std::string("\0P", 2), 1080}};
  for (const Case& c : cases) {
    host.pause(0.5);
    host.key(c.keyText);
    waitKeyOrClick(program);
    EXPECT_EQ(program.keyText, c.keyText);
    EXPECT_EQ(program.keyCode, c.code);
  }
}

// The code set beforehand shows that a click clears both the code and the key text.
TEST_F(Waits, AClickEndsTheWaitWithCodeZero) {
  program.keyCode = 97;
  host.click(100, 100);
  waitKeyOrClick(program);
  EXPECT_EQ(program.keyCode, 0);
  EXPECT_EQ(program.keyText, "");
}

// Keys already waiting end each wait with no time passing, one key per call.
TEST_F(Waits, AKeyTypedAheadEndsTheWaitAtOnce) {
  host.typeAhead("q");
  host.typeAhead("r");
  waitKeyOrClick(program);
  EXPECT_EQ(program.keyText, "q");
  EXPECT_LT(host.now(), 0.001);
  waitKeyOrClick(program);
  EXPECT_EQ(program.keyText, "r") << "keys typed ahead come one per wait, in order";
}

// F1 first runs the help for topic 4, which takes the scripted x to close it; the wait then still
// reports 1059.
TEST_F(Waits, F1OpensTheHelpBeforeTheWaitReturns) {
  program.helpTopic = 4;
  host.extendedKey(59);
  host.pause(0.5);
  host.key("x");  // closes the help
  waitKeyOrClick(program);
  EXPECT_EQ(program.keyCode, 1059);
  EXPECT_TRUE(host.scriptDone()) << "the help took the key that closed it";
}

// With a glyph set loaded, the animated wait tracks the pointer figure and moves the ticker in
// along rows 336-349, yet leaves the figure hidden on return.
TEST_F(Waits, TheAnimatedWaitRunsTheTickerAndLeavesNoPointerFigure) {
  putFile("ENGLISCH.FON", testing::glyphFile());
  ASSERT_TRUE(loadGlyphSet(program));
  program.ticker.tickerText = "AB" + std::string(40, ' ');

  host.mouseMove(300, 200);
  host.pause(1.0);
  host.key("k");
  waitKeyOrClickAnimated(program);
  EXPECT_EQ(program.keyCode, 'k');
  EXPECT_GT(program.pointer.lastPointerMove, 0.0) << "the pointer figure was tracked";
  EXPECT_EQ(program.pointer.pointerShown, 0);
  EXPECT_TRUE(regionIs(machine.screen, 0, 0, 639, 335, 0)) << "nothing left above the ticker";
  EXPECT_GT(countColour(machine.screen, 16, 336, 627, 349, 2), 0) << "the ticker moved in";
}

TEST(WaitSeconds, EndsAfterTheTimeAlsoAcrossMidnight) {
  struct Case {
    double timeOfDay;
    double seconds;
    double endsAt;  // virtual seconds after the start
  };
  // Past midnight the end counts from midnight: from 86399.0 midnight is 1 s away, so 2 s ends at
  // 3.0; from 86399.9 it is 0.1 + 0.5 = 0.6.
  const Case cases[] = {
      {36000.0, 2.0, 2.0},
      {36000.0, 0.03, 0.03},
      {86399.0, 2.0, 3.0},  // two seconds after midnight, not after the start
      {86399.9, 0.5, 0.6},
  };
  for (const Case& c : cases) {
    HeadlessProgram p(englishEdition(), false, c.timeOfDay);
    waitSeconds(p.program, c.seconds);
    EXPECT_NEAR(p.host.now(), c.endsAt, Machine::TickSeconds + 0.02) << "from " << c.timeOfDay;
  }
}

}  // namespace
}  // namespace glossomat
