#include "platform/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "support/screen_text.h"

namespace glossomat {
namespace {

// Screens are large; keep them off the test's stack.
std::unique_ptr<Screen> blankScreen() {
  auto screen = std::make_unique<Screen>();
  screen->clear();
  return screen;
}

// A pattern in which neighbouring pixels differ, so shifted or mirrored images show.
int patternColour(int x, int y) {
  return (x * 7 + y * 3 + x * y) & 15;
}

void paintPattern(Screen& screen, int x1, int y1, int x2, int y2) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) screen.pset(x, y, patternColour(x, y));
}

std::vector<std::uint8_t> snapshot(const Screen& screen) {
  return {screen.pixels(), screen.pixels() + Screen::Width * Screen::Height};
}

TEST(ScreenImages, GrabbingOneCellGivesAGlyphSizedImage) {
  auto screen = blankScreen();
  std::vector<Word> image(imageWords(8, 14), 0x5555);
  ASSERT_EQ(screen->grab(1, 1, 8, 14, image), 0);
  EXPECT_EQ(image[0], 8);
  EXPECT_EQ(image[1], 14);
  EXPECT_EQ(imageBytes(8, 14) - 4, 56);
  for (std::size_t i = 4; i < 60; ++i) EXPECT_EQ(imageByte(image, i), 0) << i;

  // One word short: refused, and the buffer is left as it was.
  std::vector<Word> small(imageWords(8, 14) - 1, 0x5555);
  EXPECT_EQ(screen->grab(1, 1, 8, 14, small), Screen::IllegalFunctionCall);
  for (Word w : small) EXPECT_EQ(w, 0x5555);
}

TEST(ScreenImages, PlaneRowsHoldBluGreenRedIntensityLeftmostPixelHigh) {
  auto screen = blankScreen();
  // A 9-pixel-wide grab needs two bytes per plane row; pixel 8 is the top bit of the
  // second byte and the rest of that byte stays clear.
  screen->pset(100, 50, 0b1010);  // green and intensity
  screen->pset(108, 50, 0b0101);  // blue and red
  screen->pset(101, 51, 0b1111);
  std::vector<Word> image(imageWords(9, 2));
  ASSERT_EQ(screen->grab(100, 50, 108, 51, image), 0);
  EXPECT_EQ(image[0], 9);
  EXPECT_EQ(planeRowBytes(9), 2);
  const std::array<std::uint8_t, 16> expected = {// row 0: blue, green, red, intensity, two bytes each
                                                 0x00, 0x80, 0x80, 0x00, 0x00, 0x80, 0x80, 0x00,
                                                 // row 1
                                                 0x40, 0x00, 0x40, 0x00, 0x40, 0x00, 0x40, 0x00};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(imageByte(image, 4 + i), expected[i]) << i;
}

TEST(ScreenImages, GrabAndPutRoundTripAtAnyAlignment) {
  struct Case {
    int x1, y1, x2, y2, toX, toY;
  };
  for (Case c : {Case{0, 0, 7, 13, 320, 100}, Case{16, 336, 627, 349, 15, 336}, Case{3, 5, 41, 30, 117, 201},
                 Case{41, 30, 3, 5, 0, 0}, Case{600, 300, 639, 349, 601, 301}}) {
    auto screen = blankScreen();
    paintPattern(*screen, 0, 0, Screen::Width - 1, Screen::Height - 1);
    const int w = std::abs(c.x2 - c.x1) + 1, h = std::abs(c.y2 - c.y1) + 1;
    const int left = std::min(c.x1, c.x2), top = std::min(c.y1, c.y2);
    std::vector<Word> image(imageWords(w, h));
    ASSERT_EQ(screen->grab(c.x1, c.y1, c.x2, c.y2, image), 0);
    screen->clear();
    ASSERT_EQ(screen->put(c.toX, c.toY, image, PutMode::Copy), 0);
    int wrong = 0;
    for (int y = 0; y < Screen::Height; ++y)
      for (int x = 0; x < Screen::Width; ++x) {
        bool inside = x >= c.toX && x < c.toX + w && y >= c.toY && y < c.toY + h;
        int want = inside ? patternColour(x - c.toX + left, y - c.toY + top) : 0;
        if (screen->point(x, y) != want) ++wrong;
      }
    EXPECT_EQ(wrong, 0) << "grab " << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
  }
}

TEST(ScreenImages, CopyAreaEqualsGrabAndPutInCopyMode) {
  struct Case {
    int x1, y1, x2, y2, toX, toY;
  };
  // Overlapping moves in every direction (the ticker's among them), places partly off the
  // screen, corners given in either order.
  for (Case c : {Case{16, 336, 627, 349, 15, 336}, Case{3, 5, 41, 30, 5, 9}, Case{3, 5, 41, 30, 1, 2},
                 Case{41, 30, 3, 5, 117, 201}, Case{600, 300, 639, 349, 620, 340}, Case{0, 0, 99, 99, -50, -7}}) {
    auto viaImage = blankScreen();
    paintPattern(*viaImage, 0, 0, Screen::Width - 1, Screen::Height - 1);
    auto moved = std::make_unique<Screen>(*viaImage);
    const int w = std::abs(c.x2 - c.x1) + 1, h = std::abs(c.y2 - c.y1) + 1;
    std::vector<Word> image(imageWords(w, h));
    ASSERT_EQ(viaImage->grab(c.x1, c.y1, c.x2, c.y2, image), 0);
    ASSERT_EQ(viaImage->put(c.toX, c.toY, image, PutMode::Copy), 0);
    moved->clearDirty();
    ASSERT_EQ(moved->copyArea(c.x1, c.y1, c.x2, c.y2, c.toX, c.toY), 0);
    EXPECT_EQ(snapshot(*moved), snapshot(*viaImage)) << "copy " << c.x1 << "," << c.y1 << " to " << c.toX << "," << c.toY;
    EXPECT_LE(moved->dirtyFirstRow(), std::max(c.toY, 0));
    EXPECT_GE(moved->dirtyLastRow(), std::min(c.toY + h - 1, Screen::Height - 1));
  }
  // A rectangle reaching off the screen is refused and changes nothing.
  auto screen = blankScreen();
  paintPattern(*screen, 0, 0, Screen::Width - 1, Screen::Height - 1);
  const auto before = snapshot(*screen);
  EXPECT_EQ(screen->copyArea(600, 340, 640, 349, 0, 0), Screen::IllegalFunctionCall);
  EXPECT_EQ(screen->copyArea(-1, 0, 10, 10, 20, 20), Screen::IllegalFunctionCall);
  EXPECT_EQ(snapshot(*screen), before);
}

TEST(ScreenImages, PutModesCombineColourNumbersBitByBit) {
  struct Case {
    int screen, image;
    PutMode mode;
    int result;
  };
  const Case cases[] = {
      {12, 10, PutMode::Copy, 10}, {12, 10, PutMode::And, 8}, {12, 10, PutMode::Or, 14},
      {12, 10, PutMode::Xor, 6},   {15, 0, PutMode::Copy, 0}, {15, 0, PutMode::And, 0},
      {5, 0, PutMode::Or, 5},      {7, 7, PutMode::Xor, 0},   {0, 9, PutMode::Xor, 9},
      {0, 15, PutMode::And, 0},    {3, 15, PutMode::And, 3},  {9, 6, PutMode::Or, 15},
  };
  for (const Case& c : cases) {
    // Both the fast eight-pixel path (x 16) and the pixel-wise one (x 21, 5 wide) count.
    for (int x : {16, 21}) {
      auto screen = blankScreen();
      screen->fillBox(200, 100, 212, 113, c.image);
      std::vector<Word> image(imageWords(13, 14));
      ASSERT_EQ(screen->grab(200, 100, 212, 113, image), 0);
      screen->fillBox(0, 0, 100, 30, c.screen);
      ASSERT_EQ(screen->put(x, 3, image, c.mode), 0);
      EXPECT_EQ(screen->point(x, 3), c.result)
          << c.screen << " op " << static_cast<int>(c.mode) << " " << c.image;
      EXPECT_EQ(screen->point(x + 12, 16), c.result);
      EXPECT_EQ(screen->point(x - 1, 3), c.screen);   // left of the image
      EXPECT_EQ(screen->point(x + 13, 3), c.screen);  // right of the image
      EXPECT_EQ(screen->point(x, 17), c.screen);      // below it
    }
  }
}

TEST(ScreenImages, OffScreenPartsAreClippedAndReadAsZero) {
  auto screen = blankScreen();
  screen->fillBox(0, 0, 639, 349, 9);
  // A grab hanging over every edge: the outside reads as colour 0.
  std::vector<Word> image(imageWords(660, 370));
  ASSERT_EQ(screen->grab(-10, -10, 649, 359, image), 0);
  screen->clear();
  ASSERT_EQ(screen->put(0, 0, image, PutMode::Copy), 0);
  EXPECT_EQ(screen->point(0, 0), 0);
  EXPECT_EQ(screen->point(9, 9), 0);
  EXPECT_EQ(screen->point(10, 10), 9);
  EXPECT_EQ(screen->point(639, 349), 9);

  // Puts partly or wholly off the screen write only the visible part.
  std::vector<Word> cell(imageWords(16, 20));
  screen->fillBox(0, 0, 15, 19, 14);
  ASSERT_EQ(screen->grab(0, 0, 15, 19, cell), 0);
  struct Case {
    int x, y, visible;
  };
  for (Case c : {Case{-8, -10, 8 * 10}, Case{630, 340, 10 * 10}, Case{-3, 100, 13 * 20},
                 Case{637, -19, 3 * 1}, Case{640, 0, 0}, Case{0, 350, 0}, Case{-16, 0, 0},
                 Case{-100000, -100000, 0}, Case{32767, 32767, 0}}) {
    screen->clear();
    EXPECT_EQ(screen->put(c.x, c.y, cell, PutMode::Copy), 0);
    EXPECT_EQ(countColour(*screen, 0, 0, 639, 349, 14), c.visible) << c.x << "," << c.y;
  }
}

TEST(ScreenImages, MalformedImagesAreRefusedWithoutEffect) {
  auto screen = blankScreen();
  paintPattern(*screen, 0, 0, 639, 349);
  const auto before = snapshot(*screen);
  std::vector<Word> image(imageWords(8, 14));
  ASSERT_EQ(screen->grab(0, 0, 7, 13, image), 0);

  std::vector<Word> claimsMore = image;
  claimsMore[1] = 15;  // one row more than the data holds
  std::vector<Word> zeroWide = image;
  zeroWide[0] = 0;
  std::vector<Word> negativeHigh = image;
  negativeHigh[1] = -14;
  std::vector<Word> huge = image;
  huge[0] = 32767, huge[1] = 32767;
  std::vector<Word> headerOnly = {8};
  for (auto* bad : {&claimsMore, &zeroWide, &negativeHigh, &huge, &headerOnly})
    EXPECT_EQ(screen->put(100, 100, *bad, PutMode::Xor), Screen::IllegalFunctionCall);
  EXPECT_EQ(screen->put(100, 100, std::span<const Word>{}, PutMode::Copy), Screen::IllegalFunctionCall);
  EXPECT_TRUE(snapshot(*screen) == before);

  // Exactly as many words as the header needs is enough.
  EXPECT_EQ(screen->put(100, 100, std::span<const Word>(image).first(imageWords(8, 14)), PutMode::Copy), 0);
}

TEST(ScreenDrawing, LinesAndBoxesIncludeBothCorners) {
  auto screen = blankScreen();
  screen->line(10, 10, 30, 17, 4);
  EXPECT_EQ(screen->point(10, 10), 4);
  EXPECT_EQ(screen->point(30, 17), 4);
  // A shallow line has exactly one pixel in each column it spans.
  EXPECT_EQ(countColour(*screen, 0, 0, 639, 349, 4), 21);
  for (int x = 10; x <= 30; ++x) EXPECT_EQ(countColour(*screen, x, 0, x, 349, 4), 1) << x;
  // Drawn backwards it covers the same ends.
  screen->line(30, 17, 10, 10, 5);
  EXPECT_EQ(screen->point(10, 10), 5);
  EXPECT_EQ(screen->point(30, 17), 5);

  screen->clear();
  screen->box(100, 50, 110, 60, 7);
  for (auto [x, y] : {std::pair{100, 50}, {110, 50}, {100, 60}, {110, 60}, {105, 50}, {100, 55}})
    EXPECT_EQ(screen->point(x, y), 7) << x << "," << y;
  EXPECT_EQ(countColour(*screen, 0, 0, 639, 349, 7), 40);  // an outline only
  EXPECT_EQ(screen->point(105, 55), 0);

  for (auto corners :
       {std::array{200, 100, 210, 107}, std::array{210, 107, 200, 100}, std::array{200, 107, 210, 100}}) {
    screen->clear();
    screen->fillBox(corners[0], corners[1], corners[2], corners[3], 3);
    EXPECT_EQ(countColour(*screen, 0, 0, 639, 349, 3), 11 * 8);
    EXPECT_TRUE(regionIs(*screen, 200, 100, 210, 107, 3));
  }

  // Clipped at the edges: only the visible part, and nothing beyond.
  screen->clear();
  screen->fillBox(-50, -50, 1000, 1000, 2);
  EXPECT_EQ(countColour(*screen, 0, 0, 639, 349, 2), Screen::Width * Screen::Height);
  screen->clear();
  screen->line(-1000000, 175, 2000000, 175, 6);
  EXPECT_EQ(countColour(*screen, 0, 0, 639, 349, 6), Screen::Width);
  screen->pset(640, 0, 6);
  screen->pset(-1, 0, 6);
  EXPECT_EQ(screen->point(640, 0), -1);
}

TEST(ScreenDrawing, CirclesAreFlattenedToTheModesAspect) {
  auto screen = blankScreen();
  screen->circle(320, 175, 100, 14);
  // Horizontal radius 100, vertical about 73.
  EXPECT_EQ(screen->point(220, 175), 14);
  EXPECT_EQ(screen->point(420, 175), 14);
  EXPECT_EQ(screen->point(320, 102), 14);
  EXPECT_EQ(screen->point(320, 248), 14);
  EXPECT_EQ(countColour(*screen, 0, 0, 639, 101, 14), 0);
  EXPECT_EQ(countColour(*screen, 0, 249, 639, 349, 14), 0);
  EXPECT_EQ(countColour(*screen, 0, 0, 219, 349, 14), 0);
  EXPECT_EQ(countColour(*screen, 421, 0, 639, 349, 14), 0);
  EXPECT_EQ(screen->point(320, 175), 0);

  // Each outline is closed: a disc (circle, then fill from the centre up to the circle's
  // colour) stays inside it, for the small radii the maze draws too.
  for (int radius = 1; radius <= 40; ++radius) {
    screen->clear();
    screen->circle(100, 100, radius, 14);
    screen->floodFill(100, 100, 14, 14);
    const int vertical = (radius * 1400 + 960) / 1920;  // 4/3 * 350/640, rounded
    EXPECT_EQ(countColour(*screen, 0, 0, 639, 349, 14),
              countColour(*screen, 100 - radius, 100 - vertical, 100 + radius, 100 + vertical, 14))
        << radius;
    EXPECT_EQ(screen->point(100 - radius - 1, 100), 0) << radius;
  }
  screen->clear();
  screen->circle(5, 5, 0, 9);
  EXPECT_EQ(countColour(*screen, 0, 0, 639, 349, 9), 1);
  screen->circle(5, 5, -3, 9);
  EXPECT_EQ(countColour(*screen, 0, 0, 639, 349, 9), 1);
}

TEST(ScreenDrawing, CirclesAndFillsAtTheEdgesStayInside) {
  auto screen = blankScreen();
  screen->circle(0, 0, 50, 1);
  screen->circle(639, 349, 400, 2);
  screen->circle(-500, 175, 520, 3);
  screen->circle(320, 175, 30000, 4);
  EXPECT_EQ(screen->point(50, 0), 1);
  EXPECT_GT(countColour(*screen, 0, 0, 639, 349, 2), 0);
  EXPECT_EQ(screen->point(20, 175), 3);
  screen->floodFill(639, 0, 5, 2);
  EXPECT_EQ(screen->point(639, 0), 5);
  EXPECT_EQ(screen->point(639, 349), 0);  // the corner beyond circle 2 is not reached
  screen->floodFill(640, 0, 5, 2);
  screen->floodFill(-1, -1, 5, 2);
}

TEST(ScreenDrawing, FloodFillPaintsEveryConnectedPixelNotOfTheBorderColour) {
  auto screen = blankScreen();
  screen->box(100, 100, 200, 150, 7);
  // Inside: pixels of other colours, a line of the fill colour itself, and a pocket
  // closed off by the border colour.
  screen->fillBox(110, 110, 120, 120, 4);
  screen->line(130, 101, 130, 149, 15);
  screen->box(150, 110, 170, 130, 7);
  screen->fillBox(151, 111, 169, 129, 2);
  screen->pset(300, 300, 3);  // outside, not connected
  screen->floodFill(105, 105, 15, 7);

  EXPECT_EQ(countColour(*screen, 101, 101, 199, 149, 15), 99 * 49 - 21 * 21);
  EXPECT_TRUE(regionIs(*screen, 151, 111, 169, 129, 2));
  EXPECT_EQ(countColour(*screen, 100, 100, 200, 150, 7), 300 + 80);
  EXPECT_EQ(screen->point(99, 100), 0);
  EXPECT_EQ(screen->point(300, 300), 3);
  EXPECT_EQ(countColour(*screen, 0, 0, 639, 349, 15), 99 * 49 - 21 * 21);

  // Starting on the border colour does nothing.
  const auto before = snapshot(*screen);
  screen->floodFill(100, 100, 9, 7);
  EXPECT_TRUE(snapshot(*screen) == before);
}

TEST(ScreenDrawing, FloodFillCoversAWholeMazeWithoutRecursion) {
  // A serpentine of 1-pixel corridors across the whole screen: millions of steps deep
  // for a recursive fill.
  auto screen = blankScreen();
  for (int y = 1; y < Screen::Height; y += 2) {
    screen->line(0, y, Screen::Width - 1, y, 8);
    int gap = (y / 2) % 2 == 0 ? Screen::Width - 1 : 0;
    screen->pset(gap, y, 0);
  }
  screen->floodFill(0, 0, 10, 8);
  EXPECT_EQ(countColour(*screen, 0, 0, 639, 349, 0), 0);
  EXPECT_EQ(screen->point(639, 349), 10);
}

TEST(ScreenText, CharactersFillTheirCellForegroundAndBackground) {
  auto screen = blankScreen();
  screen->fillBox(0, 0, 639, 349, 1);
  screen->setColour(14);
  screen->locate(3, 5);
  screen->print(cp437("Aä"));
  // Cell (3, 5) starts at (32, 28): the whole cell is drawn, background in colour 0.
  EXPECT_EQ(textAt(*screen, 3, 5, 2), cp437("Aä"));
  EXPECT_EQ(cellForeground(*screen, 3, 5), 14);
  EXPECT_EQ(countColour(*screen, 32, 28, 47, 41, 1), 0);
  EXPECT_EQ(screen->point(31, 28), 1);
  EXPECT_EQ(screen->point(48, 28), 1);
  EXPECT_EQ(screen->point(32, 27), 1);
  EXPECT_EQ(screen->point(32, 42), 1);
  EXPECT_EQ(screen->cursorRow(), 3);
  EXPECT_EQ(screen->cursorColumn(), 7);

  // All 256 bytes are glyphs, control characters included.
  screen->clear();
  std::string all;
  for (int code = 1; code < 256; ++code) all += static_cast<char>(code);
  screen->print(all);
  std::string read = textAt(*screen, 1, 1, 80) + textAt(*screen, 2, 1, 80) + textAt(*screen, 3, 1, 80) +
                     textAt(*screen, 4, 1, 15);
  std::string want = all;
  want.back() = ' ';  // 255 is a blank
  EXPECT_EQ(read, want);
}

TEST(ScreenText, PrintingWrapsAfterColumn80AndScrollsBelowRow25) {
  auto screen = blankScreen();
  screen->setColour(15);
  screen->locate(24, 79);
  screen->print("ab");
  EXPECT_EQ(screen->cursorRow(), 25);
  EXPECT_EQ(screen->cursorColumn(), 1);
  screen->print("c");
  EXPECT_EQ(textAt(*screen, 24, 79, 2), "ab");
  EXPECT_EQ(textAt(*screen, 25, 1, 1), "c");

  screen->locate(1, 1);
  screen->print("top");
  screen->locate(25, 78);
  screen->print("xyz");  // z lands in column 80 and moves the cursor past row 25
  EXPECT_EQ(textAt(*screen, 24, 78, 3), "xyz");
  EXPECT_EQ(textAt(*screen, 23, 79, 2), "ab");
  EXPECT_EQ(textAt(*screen, 24, 1, 1), "c");
  EXPECT_EQ(rowText(*screen, 25), "");
  EXPECT_TRUE(regionIs(*screen, 0, 336, 639, 349, 0));
  EXPECT_EQ(findText(*screen, "top"), CellPosition{});  // scrolled away
  EXPECT_EQ(screen->cursorRow(), 25);
  EXPECT_EQ(screen->cursorColumn(), 1);

  screen->newLine();
  EXPECT_EQ(textAt(*screen, 23, 78, 3), "xyz");
  screen->locate(0, 5);  // off the text screen: refused
  screen->locate(26, 1);
  screen->locate(1, 81);
  EXPECT_EQ(screen->cursorRow(), 25);
  EXPECT_EQ(screen->cursorColumn(), 1);
}

TEST(ScreenText, ALongTextShowsAsPrintedCharacterByCharacterAtTheCostOfAScreenful) {
  // Whatever its length, a text leaves the picture and the cursor that printing it one
  // character at a time leaves, and draws no more cells than the screen has.
  std::string text;
  for (int i = 0; i < 100000; ++i) text += static_cast<char>('!' + i % 90);
  struct Case {
    int row, column;
    std::size_t length;
  } cases[] = {{1, 1, 0},    {25, 80, 1},  {24, 79, 2},   {5, 45, 36},    {5, 45, 37},     {1, 1, 2000},
               {1, 1, 2001}, {3, 7, 3999}, {25, 1, 4000}, {10, 45, 4081}, {5, 45, 100000}, {25, 80, 100000}};
  for (const Case& c : cases) {
    auto whole = blankScreen();
    auto oneByOne = blankScreen();
    for (Screen* s : {whole.get(), oneByOne.get()}) {
      paintPattern(*s, 0, 0, Screen::Width - 1, Screen::Height - 1);
      s->setColour(14);
      s->locate(c.row, c.column);
    }
    const std::string_view part = std::string_view(text).substr(0, c.length);
    const std::uint64_t before = whole->cellsDrawn();
    whole->print(part);
    EXPECT_LE(whole->cellsDrawn() - before, std::uint64_t{Screen::Rows * Screen::Columns});
    for (char ch : part) oneByOne->print(std::string_view(&ch, 1));
    EXPECT_TRUE(
        std::equal(whole->pixels(), whole->pixels() + Screen::Width * Screen::Height, oneByOne->pixels()))
        << c.row << "," << c.column << " " << c.length;
    EXPECT_EQ(whole->cursorRow(), oneByOne->cursorRow()) << c.length;
    EXPECT_EQ(whole->cursorColumn(), oneByOne->cursorColumn()) << c.length;
  }
}

TEST(ScreenText, XorCharacterTwiceRestoresTheCell) {
  auto screen = blankScreen();
  paintPattern(*screen, 0, 0, 639, 349);
  screen->fillBox(80, 14, 159, 27, 7);
  const auto before = snapshot(*screen);
  screen->locate(2, 11);
  for (char c : std::string("Datei")) {
    const int column = screen->cursorColumn();
    screen->xorCharacter(static_cast<unsigned char>(c), 7);
    EXPECT_EQ(screen->cursorColumn(), column);  // the caller moves the cursor
    screen->locate(2, column + 1);
  }
  // Grey text on grey shows dark: foreground pixels 0, the rest untouched.
  EXPECT_EQ(textAt(*screen, 2, 11, 5, 7), "Datei");
  EXPECT_EQ(cellForeground(*screen, 2, 11, 7), 0);
  screen->locate(2, 11);
  for (char c : std::string("Datei")) {
    screen->xorCharacter(static_cast<unsigned char>(c), 7);
    screen->locate(2, screen->cursorColumn() + 1);
  }
  EXPECT_TRUE(snapshot(*screen) == before);
}

TEST(ScreenState, PaletteAndColoursAsTheMonitorShowsThem) {
  struct Case {
    int ega;
    std::uint32_t rgb;
  };
  for (Case c :
       {Case{0, 0x000000}, Case{1, 0x0000AA}, Case{7, 0xAAAAAA}, Case{20, 0xAA5500}, Case{56, 0x555555},
        Case{57, 0x5555FF}, Case{62, 0xFFFF55}, Case{63, 0xFFFFFF}, Case{36, 0xFF0000}, Case{9, 0x0000FF}})
    EXPECT_EQ(Screen::egaRgb(c.ega), c.rgb) << c.ega;

  auto screen = blankScreen();
  const int defaults[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  for (int a = 0; a < 16; ++a) EXPECT_EQ(screen->paletteValue(a), defaults[a]);
  EXPECT_EQ(screen->attributeRgb(6), 0xAA5500u);
  EXPECT_EQ(screen->attributeRgb(8), 0x555555u);

  screen->pset(0, 0, 7);
  screen->pset(639, 349, 14);
  screen->setPalette(7, 0);
  EXPECT_EQ(screen->paletteValue(7), 0);
  EXPECT_EQ(screen->paletteValue(6), 20);
  std::vector<std::uint32_t> rgb(Screen::Width * Screen::Height);
  screen->toRgb(rgb.data());
  EXPECT_EQ(rgb[0], 0x000000u);
  EXPECT_EQ(rgb.back(), 0xFFFF55u);
  EXPECT_EQ(rgb[1], 0x000000u);

  screen->resetPalette();
  screen->toRgb(rgb.data());
  EXPECT_EQ(rgb[0], 0xAAAAAAu);
  EXPECT_EQ(screen->point(0, 0), 7);  // the palette never changes pixels
}

TEST(ScreenState, ClearAndTheDirtyFlag) {
  auto screen = blankScreen();
  screen->locate(10, 10);
  screen->fillBox(0, 0, 639, 349, 5);
  screen->clear();
  EXPECT_EQ(countColour(*screen, 0, 0, 639, 349, 0), Screen::Width * Screen::Height);
  EXPECT_EQ(screen->cursorRow(), 1);
  EXPECT_EQ(screen->cursorColumn(), 1);

  std::vector<Word> image(imageWords(8, 14));
  screen->grab(0, 0, 7, 13, image);
  screen->clearDirty();
  const std::function<void(Screen&)> changes[] = {
      [](Screen& s) { s.pset(1, 1, 3); },
      [](Screen& s) { s.line(0, 0, 5, 5, 3); },
      [](Screen& s) { s.fillBox(0, 0, 5, 5, 3); },
      [](Screen& s) { s.circle(50, 50, 5, 3); },
      [](Screen& s) { s.floodFill(50, 50, 3, 9); },
      [&](Screen& s) { s.put(0, 0, image, PutMode::Copy); },
      [](Screen& s) { s.print("x"); },
      [](Screen& s) { s.xorCharacter('x', 3); },
      [](Screen& s) { s.setPalette(1, 9); },
      [](Screen& s) { s.resetPalette(); },
      [](Screen& s) { s.clear(); },
  };
  int index = 0;
  for (const auto& change : changes) {
    screen->clearDirty();
    change(*screen);
    EXPECT_TRUE(screen->dirty()) << "change " << index++;
  }
}

// A host compares only the rows the screen reports as touched: every row a change altered
// must be among them, and a line of text touches only its own band.
TEST(ScreenState, TheTouchedRowsCoverEveryChangedRow) {
  auto screen = blankScreen();
  std::vector<Word> image(imageWords(16, 20));
  screen->fillBox(100, 100, 115, 119, 6);
  screen->grab(100, 100, 115, 119, image);
  screen->clear();
  const std::function<void(Screen&)> changes[] = {
      [](Screen& s) { s.pset(5, 200, 3); },
      [](Screen& s) { s.line(10, 300, 600, 40, 4); },
      [](Screen& s) { s.box(20, 30, 200, 90, 5); },
      [](Screen& s) { s.fillBox(0, 340, 639, 349, 3); },
      [](Screen& s) { s.circle(320, 175, 100, 2); },
      [&](Screen& s) { s.put(300, 335, image, PutMode::Xor); },
      [&](Screen& s) { s.put(-8, -10, image, PutMode::Or); },
      [](Screen& s) {
        s.locate(25, 70);
        s.print("Ticker");
      },
      [](Screen& s) {
        s.locate(12, 3);
        s.xorCharacter('W', 14);
      },
      [](Screen& s) {
        s.locate(25, 1);
        s.print(std::string(100, 'x'));  // runs off the last row: the screen scrolls
      },
  };
  int index = 0;
  for (const auto& change : changes) {
    const std::vector<std::uint8_t> before(screen->pixels(),
                                           screen->pixels() + Screen::Width * Screen::Height);
    screen->clearDirty();
    change(*screen);
    for (int y = 0; y < Screen::Height; ++y) {
      const bool changed =
          !std::equal(before.begin() + y * Screen::Width, before.begin() + (y + 1) * Screen::Width,
                      screen->pixels() + y * Screen::Width);
      if (changed) {
        EXPECT_TRUE(y >= screen->dirtyFirstRow() && y <= screen->dirtyLastRow())
            << "change " << index << ": row " << y << " outside " << screen->dirtyFirstRow() << "-"
            << screen->dirtyLastRow();
      }
    }
    ++index;
  }
  screen->clearDirty();
  screen->locate(25, 70);
  screen->print("x");
  EXPECT_EQ(screen->dirtyFirstRow(), 336);
  EXPECT_EQ(screen->dirtyLastRow(), 349);
}

}  // namespace
}  // namespace glossomat
