/*
 * Tests the glyph set. prepareGlyphSlots fills the program's glyphTable with 100 slots, each
 * headed by width 8 and height 14 and otherwise blank. loadGlyphSet replaces them from the .FON
 * file. drawGlyph puts slot n at a pixel position under a put mode, and numbers outside 0..99 draw
 * nothing. A refused file leaves the slots blank, shows a message on row 1 in colour 8, sometimes
 * rings the bell, and waits for a key.
 */
#include "screen/glyph_set.h"

#include <gtest/gtest.h>

#include "frame/glyph_file.h"
#include "platform/cp437.h"
#include "support/program_fixture.h"
#include "support/screen_text.h"

namespace glossomat {
namespace {

using testing::glyphFile;

class GlyphSet : public ProgramFixture {
 protected:
  // Every test starts in screen mode 0 with blank slots prepared.
  void SetUp() override {
    ASSERT_EQ(machine.graphicsMode(), 0);
    prepareGlyphSlots(program);
  }
};

TEST_F(GlyphSet, PreparedSlotsAreBlankGlyphs) {
  EXPECT_EQ(machine.screen.colour(), 8);
  for (int n : {0, 50, 99}) {
    EXPECT_EQ(program.glyphTable[glyphSlotStart(n)], 8);
    EXPECT_EQ(program.glyphTable[glyphSlotStart(n) + 1], 14);
  }
  drawGlyph(program, 5, 100, 100, PutMode::Copy);
  EXPECT_TRUE(regionIs(machine.screen, 100, 100, 107, 113, 0));
}

TEST_F(GlyphSet, LoadsTheFileAndDrawsEachGlyphFromItsSlot) {
  putFile("ENGLISCH.FON", glyphFile());
  ASSERT_TRUE(loadGlyphSet(program));
  EXPECT_EQ(program.errorFlag, 0);
  // Glyph 99 starts at word 11088.
  EXPECT_EQ(program.glyphTable[11088], 8);
  EXPECT_EQ(program.glyphTable[11089], 14);

  drawGlyph(program, 99, 100, 100, PutMode::Copy);  // colour 99 % 15 + 1 = 10
  EXPECT_TRUE(regionIs(machine.screen, 100, 100, 107, 113, 10));
  // The column right of the 8-pixel-wide block stays black, as does the row below the
  // 14-pixel-high block.
  EXPECT_TRUE(regionIs(machine.screen, 108, 100, 108, 113, 0));
  EXPECT_TRUE(regionIs(machine.screen, 100, 114, 107, 114, 0));

  drawGlyph(program, 0, 100, 100, PutMode::Xor);  // 10 xor 1
  EXPECT_TRUE(regionIs(machine.screen, 100, 100, 107, 113, 11));
  drawGlyph(program, 3, 100, 100, PutMode::And);  // 11 and 4
  EXPECT_TRUE(regionIs(machine.screen, 100, 100, 107, 113, 0));
  drawGlyph(program, 1, 100, 100, PutMode::Or);
  // Glyph 1 has colour 1 % 15 + 1 = 2. Or-ing it onto the black left by the And step gives 2.
  EXPECT_TRUE(regionIs(machine.screen, 100, 100, 107, 113, 2));
}

TEST_F(GlyphSet, NumbersOutsideTheTableDrawNothing) {
  putFile("ENGLISCH.FON", glyphFile());
  ASSERT_TRUE(loadGlyphSet(program));
  // -1 lies below the table and 100 and 5000 lie above it, so the whole 640×350 screen stays
  // black.
  for (int n : {-1, 100, 5000}) drawGlyph(program, n, 100, 100, PutMode::Copy);
  EXPECT_TRUE(regionIs(machine.screen, 0, 0, 639, 349, 0));
}

TEST_F(GlyphSet, RefusedFilesEndWithAMessage) {
  struct Case {
    std::string file;  // empty: no file
    std::string message;
    bool bell;
  };
  const Case cases[] = {
      {"", "Zeichensatz nicht gefunden!", true},
      {glyphFile(22406), cp437("Zeichensatz nicht zulässig!"), true},
      {glyphFile(22408), cp437("Zeichensatz nicht zulässig!"), true},
      {glyphFile(22407, 0), "An error has occurred.", false},
  };
  // Each case gets a fresh program, so one refusal cannot affect the next.
  for (const Case& c : cases) {
    HeadlessProgram p;
    p.machine.graphicsMode();
    prepareGlyphSlots(p.program);
    if (!c.file.empty()) p.putFile("englisch.fon", c.file);
    // Queues the key that answers the wait after the message. scriptDone then shows that the key
    // was read.
    p.host.key("x");
    EXPECT_FALSE(loadGlyphSet(p.program)) << c.message;
    EXPECT_EQ(rowText(p.machine.screen, 1), c.message);
    EXPECT_EQ(cellForeground(p.machine.screen, 1, 1), 8);
    EXPECT_EQ(!p.host.tones().empty(), c.bell) << c.message;
    EXPECT_TRUE(p.host.scriptDone()) << "a key was awaited after " << c.message;
    // A refused file is never loaded: the slots stay blank.
    EXPECT_EQ(p.program.glyphTable[glyphSlotStart(1) + 2], 0);
  }
}

}  // namespace
}  // namespace glossomat
