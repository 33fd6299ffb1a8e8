// The program's own pointer figure and the idle animation, with plain coloured blocks as
// glyphs so that every drawing shows where it went.
#include "input/pointer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <span>

#include "input/keys.h"
#include "menus/main_screen.h"
#include "screen/glyph_set.h"
#include "support/program_fixture.h"
#include "support/screen_text.h"

namespace glossomat {
namespace {

constexpr int Figure = 15;  // colour of the figure glyph 39; its mask 44 clears the cell

// Glyph slot n as a solid 8x14 block of one colour.
void solidGlyph(Program& program, int n, int colour) {
  std::span<Word> slot(program.glyphTable.data() + glyphSlotStart(n), GlyphSlotWords);
  std::fill(slot.begin(), slot.end(), 0);
  slot[0] = 8;
  slot[1] = 14;
  for (int row = 0; row < 14; ++row)
    for (int plane = 0; plane < 4; ++plane)
      setImageByte(slot, static_cast<std::size_t>(4 + row * 4 + plane),
                   ((colour >> plane) & 1) ? 0xFF : 0x00);
}

struct PointerProgram : HeadlessProgram {
  PointerProgram() {
    machine.graphicsMode();
    host.setExhaustTimeout(1.0);
    for (int n = 34; n <= 43; ++n) solidGlyph(program, n, 1);  // looking about and blinking
    solidGlyph(program, 39, Figure);
    solidGlyph(program, 44, 0);
    // A background of stripes in colours 0-6, so the figure (15) stands out.
    for (int y = 0; y < 350; ++y) machine.screen.line(0, y, 639, y, (y / 3) % 7);
  }

  // One paced pass: the host hands over the next scripted event.
  void pass() { machine.inkey(); }
  void moveTo(int x, int y) {
    host.mouseMove(x, y);
    pass();
  }
  // True when the figure's 8x14 block is drawn with its top left at (x, y).
  bool figureAt(int x, int y) const { return regionIs(machine.screen, x, y, x + 7, y + 13, Figure); }
  int figurePixels() const { return countColour(machine.screen, 0, 0, 639, 349, Figure); }
  bool backgroundAt(int x, int y) const { return machine.screen.point(x, y) == (y / 3) % 7; }
  int tonesOf(int frequency) const {
    return static_cast<int>(std::count_if(host.tones().begin(), host.tones().end(),
                                          [&](const ToneRecord& t) { return t.frequency == frequency; }));
  }
  bool dimmed() const {
    for (int a = 1; a < 16; ++a)
      if (machine.screen.paletteValue(a) != (a == 2 ? 2 : 32)) return false;
    return true;
  }
  bool runsToEnd(const std::function<void()>& body) {
    try {
      body();
      return true;
    } catch (const ScriptExhausted&) {
      return false;
    }
  }
};

struct PointerTest : ::testing::Test, PointerProgram {};

TEST_F(PointerTest, TrackDrawsTheFigureWhereTheMouseIsAndHideTakesItAway) {
  moveTo(100, 100);
  updatePointer(program, pointerRequest::Track);
  EXPECT_TRUE(figureAt(100, 100));
  EXPECT_EQ(figurePixels(), 8 * 14);
  EXPECT_EQ(program.pointer.pointerShown, 1);
  EXPECT_GT(program.pointer.lastPointerMove, 0.0);

  moveTo(200, 150);
  updatePointer(program, pointerRequest::Track);
  EXPECT_TRUE(figureAt(200, 150));
  EXPECT_TRUE(backgroundAt(100, 100));
  EXPECT_EQ(figurePixels(), 8 * 14);

  updatePointer(program, pointerRequest::Hide);
  EXPECT_EQ(figurePixels(), 0);
  EXPECT_TRUE(backgroundAt(203, 155));
  EXPECT_EQ(program.pointer.pointerShown, 0);
  EXPECT_EQ(program.pointer.pointerX, 0);
}

TEST_F(PointerTest, EveryRequestKeepsTheMouseWhereTheFigureFits) {
  const struct {
    int x, y, cx, cy;
  } cases[] = {{0, 0, 1, 1}, {639, 349, 620, 320}, {300, 330, 300, 320}, {630, 5, 620, 5}};
  for (auto c : cases) {
    for (int request : {pointerRequest::Hide, 7, pointerRequest::Track}) {
      moveTo(c.x, c.y);
      updatePointer(program, request);
      EXPECT_EQ(machine.mouseX(), c.cx);
      EXPECT_EQ(machine.mouseY(), c.cy);
    }
  }
  EXPECT_TRUE(figureAt(620, 5));
}

TEST_F(PointerTest, IdleAnimationStartsAfterTwoMinutesWithoutMovement) {
  for (double idle : {119.0, 121.0}) {
    HeadlessProgram p;
    p.machine.graphicsMode();
    p.host.setExhaustTimeout(1.0);
    p.host.mouseMove(300, 200);
    p.host.pause(idle);
    p.host.key("a");  // ends the wait, or (during the animation) is used up by it
    p.host.key("b");
    waitKeyOrClickAnimated(p.program);
    const bool animated = std::any_of(p.host.tones().begin(), p.host.tones().end(),
                                      [](const ToneRecord& t) { return t.frequency == 1200; });
    EXPECT_EQ(animated, idle > 120.0) << idle;
    EXPECT_EQ(p.program.keyText, animated ? "b" : "a") << idle;
  }
}

TEST_F(PointerTest, AKeyStopsTheAnimationAndIsUsedUp) {
  moveTo(300, 200);
  updatePointer(program, pointerRequest::Track);
  host.pause(1.5);  // into the second sequence, which looks at keys
  host.key("k");
  updatePointer(program, pointerRequest::Animate);
  EXPECT_LT(host.now(), 3.0);
  EXPECT_FALSE(machine.keyWaiting());
  EXPECT_EQ(figurePixels(), 0);
  EXPECT_FALSE(dimmed());
}

TEST_F(PointerTest, AClickWithoutMovementDoesNotStopIt) {
  moveTo(300, 200);
  updatePointer(program, pointerRequest::Track);
  host.pause(1.0);
  host.mouseDown();
  host.mouseUp();
  host.pause(2.0);
  host.key("k");  // seen at the next look, 4.7 s in
  host.setExhaustTimeout(5.0);
  updatePointer(program, pointerRequest::Animate);
  EXPECT_GT(host.now(), 3.0);  // it went on until the key
}

TEST_F(PointerTest, ThePointerComesBackWhereTheFigureWas) {
  moveTo(300, 200);
  updatePointer(program, pointerRequest::Track);
  host.pause(7.0);  // well into the hops to the left
  host.key("k");
  updatePointer(program, pointerRequest::Animate);
  const int x = machine.mouseX(), y = machine.mouseY();
  EXPECT_LT(x, 300);
  EXPECT_GT(tonesOf(200), 0);
  EXPECT_EQ(program.pointer.pointerX, 0);
  EXPECT_EQ(figurePixels(), 0);

  updatePointer(program, pointerRequest::Track);
  EXPECT_TRUE(figureAt(x, y));
  EXPECT_EQ(figurePixels(), 8 * 14);
}

TEST_F(PointerTest, NearTheLeftEdgeTheFirstHopEndsAtOnceAndTheScreenDims) {
  for (int x : {12, 300}) {
    PointerProgram t;
    t.moveTo(x, 200);
    updatePointer(t.program, pointerRequest::Track);
    t.host.setExhaustTimeout(20.0);
    // Without an end the animation reaches the dimmed screen and waits there.
    EXPECT_FALSE(t.runsToEnd([&] { updatePointer(t.program, pointerRequest::Animate); }));
    EXPECT_TRUE(t.dimmed()) << x;
    EXPECT_EQ(t.tonesOf(200) == 0, x < 18) << x;  // no round finished a hop
    EXPECT_EQ(t.figurePixels(), 0) << x;
  }
}

TEST_F(PointerTest, MovingTheMouseEndsTheDimmedScreen) {
  moveTo(12, 200);
  updatePointer(program, pointerRequest::Track);
  host.pause(10.0);
  host.mouseMove(400, 100);
  updatePointer(program, pointerRequest::Animate);
  EXPECT_FALSE(dimmed());
  EXPECT_EQ(machine.screen.paletteValue(7), 7);
}

TEST_F(PointerTest, AltBStartsTheAnimationAtOnceOnTheMainScreen) {
  host.mouseMove(300, 200);
  host.pause(0.5);
  host.extendedKey(48);  // Alt+B
  host.pause(0.3);
  host.key("k");  // stops it
  host.key("\x1b");
  runMainScreen(program);
  ASSERT_GT(tonesOf(1200), 0);
  const auto first = std::find_if(host.tones().begin(), host.tones().end(),
                                  [](const ToneRecord& t) { return t.frequency == 1200; });
  EXPECT_LT(first->start, 1.0);
}

}  // namespace
}  // namespace glossomat
