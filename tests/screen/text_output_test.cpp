/*
 * Checks printCells and printColoured against the headless screen: where the text lands, where the
 * cursor ends up, where printing stops near column 80, and which colours the cells get. Most tests
 * use the English fixture. One builds a Russian program, puts known blocks into its glyph table,
 * and checks that certain codes come out as those glyphs.
 */
#include "screen/text_output.h"

#include <gtest/gtest.h>

#include <vector>

#include "screen/glyph_set.h"
#include "support/program_fixture.h"
#include "support/screen_text.h"

namespace glossomat {
namespace {

using TextOutputTest = ProgramFixture;

// Copies the whole framebuffer so that a later state can be compared with it pixel for pixel.
std::vector<std::uint8_t> pixelsOf(const Screen& screen) {
  return {screen.pixels(), screen.pixels() + Screen::Width * Screen::Height};
}

TEST_F(TextOutputTest, PrintCellsStopsBeforeTheLastColumn) {
  struct Case {
    int column;
    std::string text;
    std::string written;  // from the start column on, up to column 80
  } cases[] = {
      {75, "ABCDEFGHIJ", "ABCDE"},
      {1, "Kurz", "Kurz"},
      {79, "XY", "X"},
      {80, "XY", "X"},  // the first character is always written
  };
  Screen& screen = machine.screen;
  for (const auto& c : cases) {
    // Row 1 is filled with colour 1 first, so any pixel that printCells leaves alone still shows
    // colour 1.
    screen.fillBox(0, 0, 639, 13, 1);
    screen.locate(1, c.column);
    printCells(program, c.text);
    EXPECT_EQ(textAt(screen, 1, c.column, static_cast<int>(c.written.size()), 0), c.written) << c.column;
    // next is the first column after the written text, and column n starts at x = (n - 1) * 8. For
    // column 75 and "ABCDE", next is 80, so x 632..639 must still be colour 1: column 80 is never
    // written.
    const int next = c.column + static_cast<int>(c.written.size());
    if (next <= 80) {
      EXPECT_TRUE(regionIs(screen, (next - 1) * 8, 0, 639, 13, 1)) << c.column;
    }
  }
}

TEST_F(TextOutputTest, PrintCellsLeavesTheCursorBehindTheText) {
  machine.screen.locate(5, 10);
  printCells(program, "abc");
  EXPECT_EQ(machine.screen.cursorRow(), 5);
  EXPECT_EQ(machine.screen.cursorColumn(), 13);
}

TEST(TextOutputRussian, PrintCellsDrawsCyrillicCodesAsGlyphsAndLatinInGrey) {
  HeadlessProgram p(russianEdition());
  Screen& screen = p.machine.screen;
  // Glyph 1 (code 157): a solid block in colour 5; glyph 99 (code 255): in colour 12.
  screen.fillBox(0, 0, 7, 13, 5);
  // Two 8x14 solid blocks are grabbed into glyph slots 1 and 99, so a drawn glyph shows up as one
  // known colour over its whole cell.
  screen.grab(0, 0, 7, 13, std::span<Word>(p.program.glyphTable).subspan(glyphSlotStart(1)));
  screen.fillBox(0, 0, 7, 13, 12);
  screen.grab(0, 0, 7, 13, std::span<Word>(p.program.glyphTable).subspan(glyphSlotStart(99)));
  // The screen is cleared so that only printCells output is left from the grabbing.
  screen.clear();

  screen.fillBox(0, 28, 639, 41, 3);
  screen.setColour(14);
  screen.locate(3, 4);
  // By the test's own comment, code 157 is glyph 1 and code 255 is glyph 99. Latin letters come
  // out in colour 7 even though colour 14 is set.
  printCells(p.program, std::string("a") + char(157) + "b" + char(255));
  EXPECT_EQ(textAt(screen, 3, 4, 1), "a");
  EXPECT_EQ(cellForeground(screen, 3, 4), 7);
  EXPECT_TRUE(regionIs(screen, 32, 28, 39, 41, 5));  // column 5, background overwritten
  EXPECT_EQ(textAt(screen, 3, 6, 1), "b");
  EXPECT_EQ(cellForeground(screen, 3, 6), 7);
  EXPECT_TRUE(regionIs(screen, 48, 28, 55, 41, 12));
  // Nothing past column 7 is touched: the band keeps its colour 3.
  EXPECT_TRUE(regionIs(screen, 56, 28, 639, 41, 3));
}

// Here the same code 157 is printed as a plain character in the current colour.
TEST_F(TextOutputTest, PrintCellsInTheEnglishEditionPrintsEveryCodeAsCharacter) {
  machine.screen.setColour(14);
  machine.screen.locate(2, 1);
  printCells(program, std::string("x") + char(157));
  EXPECT_EQ(textAt(machine.screen, 2, 1, 2), std::string("x") + char(157));
  EXPECT_EQ(cellForeground(machine.screen, 2, 2), 14);
}

TEST_F(TextOutputTest, PrintColouredShowsColourOnBlackAndMovesTheCursor) {
  Screen& screen = machine.screen;
  screen.locate(14, 22);
  printColoured(program, "Hallo", 6);
  EXPECT_EQ(textAt(screen, 14, 22, 5), "Hallo");
  EXPECT_EQ(cellForeground(screen, 14, 22), 6);
  EXPECT_EQ(screen.cursorRow(), 14);
  EXPECT_EQ(screen.cursorColumn(), 27);

  const auto before = pixelsOf(screen);
  // An empty string changes no pixel and does not move the cursor.
  printColoured(program, "", 6);
  EXPECT_EQ(pixelsOf(screen), before);
  EXPECT_EQ(screen.cursorColumn(), 27);
}

TEST_F(TextOutputTest, PrintColouredTwiceRestoresAndCombinesByExclusiveOr) {
  Screen& screen = machine.screen;
  // Vertical lines in all 16 colours give a varied background, so the test can see whether any
  // pixel fails to come back.
  for (int x = 0; x < 640; x += 3) screen.line(x, 0, x, 349, (x / 3) % 16);
  // Row 10 spans y 126..139, and column 26 starts at x 200, so the text lies on colour 8. The
  // letters therefore read as 15 XOR 8 = 7.
  screen.fillBox(200, 14 * 9, 400, 14 * 9 + 13, 8);
  const auto before = pixelsOf(screen);

  screen.locate(10, 26);
  printColoured(program, "Menu", 15);
  EXPECT_EQ(textAt(screen, 10, 26, 4, 8), "Menu");
  EXPECT_EQ(cellForeground(screen, 10, 26, 8), 15 ^ 8);
  EXPECT_NE(pixelsOf(screen), before);
  // The second identical print XORs the same bits again and restores every pixel.
  screen.locate(10, 26);
  printColoured(program, "Menu", 15);
  EXPECT_EQ(pixelsOf(screen), before);
}

TEST_F(TextOutputTest, PrintColouredStopsAtTheLastColumn) {
  Screen& screen = machine.screen;
  screen.locate(3, 77);
  // From column 77 only four characters fit (77..80). The rest are dropped instead of wrapping
  // onto row 4.
  printColoured(program, "ABCDEFG", 2);
  EXPECT_EQ(textAt(screen, 3, 77, 4), "ABCD");
  EXPECT_EQ(rowText(screen, 4), "");
  EXPECT_EQ(screen.cursorRow(), 3);
}

}  // namespace
}  // namespace glossomat
