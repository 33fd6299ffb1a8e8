#include "screen/titled_frame.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "support/program_fixture.h"
#include "support/screen_text.h"

namespace glossomat {
namespace {

using TitledFrameTest = ProgramFixture;

constexpr int Backdrop = 9;  // a colour the frame never uses

TEST_F(TitledFrameTest, CoversExactlyItsAreaWithAndWithoutTitle) {
  struct Case {
    int x, y, width, height, fill;
    std::string title;
    int band;
  } cases[] = {
      {50, 60, 200, 80, 0, "Hilfe:", 14},
      {50, 60, 200, 80, 8, "", 0},
      {330, 208, 100, 20, 7, "Ihre Eingabe:", 14},  // too long: "-?-"
  };
  for (auto& c : cases) {
    Screen& screen = machine.screen;
    screen.fillBox(0, 0, 639, 349, Backdrop);
    drawTitledFrame(program, c.x, c.y, c.width, c.height, c.fill, c.title);
    const int x1 = c.x - 6, y1 = c.y - 7 - c.band, x2 = c.x + c.width + 6, y2 = c.y + c.height + 7;
    SCOPED_TRACE(c.x);
    EXPECT_EQ(countColour(screen, x1, y1, x2, y2, Backdrop), 0);
    EXPECT_EQ(countColour(screen, 0, 0, 639, 349, Backdrop), 640 * 350 - (x2 - x1 + 1) * (y2 - y1 + 1));
    // Grey band, white top-left bevel, dark bottom-right bevel, the inner area in its fill.
    EXPECT_EQ(screen.point(c.x - 2, c.y + c.height / 2), 7);
    EXPECT_EQ(screen.point(x1, y1), 15);
    EXPECT_EQ(screen.point(x2, y2), 8);
    EXPECT_EQ(screen.point(c.x + c.width / 2, c.y + c.height / 2), c.fill);
  }
}

TEST_F(TitledFrameTest, TitleIsCentredDarkOnTheBand) {
  std::string title = "Hilfe:";
  drawTitledFrame(program, 110, 122, 430, 174, 8, title);
  EXPECT_EQ(title, "Hilfe:");
  // x + (430 - 48) / 2, y - 16; the letters show as 7 XOR 7 = 0 on the grey band.
  EXPECT_EQ(textAtPixel(machine.screen, 110 + 191, 122 - 16, 6, 7), "Hilfe:");
  EXPECT_EQ(machine.screen.point(110 + 191 + 1, 122 - 16 + 3), 0);  // a pixel of the H
}

TEST_F(TitledFrameTest, TitleThatDoesNotFitBecomesQuestionMarkInTheCallersVariable) {
  struct Case {
    int width;
    std::string title;
    std::string shown;
    int left;  // x of the shown title
  } cases[] = {
      {100, cp437("Zwölf Zeiche"), "-?-", 100 + 38},  // 96 > 84
      {100, "Elf Zeichen", "-?-", 100 + 38},          // 88 > 84 as well: the limit is width - 16
      {116, cp437("Zwölf Zeiche"), cp437("Zwölf Zeiche"), 100 + 10},
      {16, "", "", 0},
      {15, "", "-?-", 100 - 5},  // below 16 even an empty title does not fit
  };
  for (auto& c : cases) {
    machine.screen.clear();
    std::string title = c.title;
    drawTitledFrame(program, 100, 100, c.width, 40, 0, title);
    EXPECT_EQ(title, c.shown) << c.width << " " << c.title;
    if (c.shown.empty()) {
      // No title band: the outer outline lies right above the inner area.
      EXPECT_EQ(machine.screen.point(100 + c.width / 2, 100 - 4), 7);
      EXPECT_EQ(machine.screen.point(100 + c.width / 2, 100 - 8), 0);
    } else if (c.width > 16) {
      EXPECT_EQ(textAtPixel(machine.screen, c.left, 84, static_cast<int>(title.size()), 7), title) << c.width;
    } else {
      // Wider than the band: only the middle of "-?-" stays readable between the bevels.
      EXPECT_EQ(textAtPixel(machine.screen, c.left + 8, 84, 1, 7), "?");
    }
  }
}

TEST_F(TitledFrameTest, WhiteInnerEdgeExceptOnGreyFill) {
  for (int fill : {0, 8, 7}) {
    drawTitledFrame(program, 100, 100, 200, 60, fill, std::string_view());
    const int edge = fill == 7 ? 7 : 15;
    EXPECT_EQ(machine.screen.point(100 + 100, 100 + 60 - 1), edge) << fill;  // bottom
    EXPECT_EQ(machine.screen.point(100 + 200 - 2, 100 + 30), edge) << fill;  // right
    EXPECT_EQ(machine.screen.point(100 + 1, 100 + 30), fill) << fill;        // left has none
  }
}

}  // namespace
}  // namespace glossomat
