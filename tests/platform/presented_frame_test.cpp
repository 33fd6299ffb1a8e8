#include "platform/presented_frame.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/image.h"
#include "platform/pointer_arrow.h"
#include "platform/screen.h"

namespace glossomat {
namespace {

struct Band {
  bool changed;
  int first, last;
};

Band present(PresentedFrame& frame, Screen& screen, bool pointer = false, int x = 0, int y = 0) {
  Band band{};
  band.changed = frame.update(screen, pointer, x, y, band.first, band.last);
  screen.clearDirty();  // as the machine does after every present
  return band;
}

std::uint32_t at(const PresentedFrame& frame, int x, int y) {
  return frame.data()[y * Screen::Width + x];
}

// A present redraws only the rows that changed (the ticker's band at most passes), the
// pointer's old and new places, and everything when the palette changed.
TEST(PresentedFrame, RedrawsOnlyWhatChanged) {
  Screen screen;
  PresentedFrame frame(&rgbaPixel);
  Band b = present(frame, screen);
  EXPECT_TRUE(b.changed);
  EXPECT_EQ(b.first, 0);
  EXPECT_EQ(b.last, Screen::Height - 1);
  EXPECT_FALSE(present(frame, screen).changed) << "nothing new";

  // The ticker's step: grab its band and put it back one pixel to the left.
  screen.fillBox(600, 340, 605, 345, 14);
  present(frame, screen);
  std::vector<Word> image(4000);
  ASSERT_EQ(screen.grab(16, 336, 627, 349, image), 0);
  ASSERT_EQ(screen.put(15, 336, image, PutMode::Copy), 0);
  b = present(frame, screen);
  EXPECT_TRUE(b.changed);
  EXPECT_EQ(b.first, 340);
  EXPECT_EQ(b.last, 345);
  EXPECT_EQ(at(frame, 599, 340), rgbaPixel(screen.attributeRgb(14)));

  // Drawing the same pixels again changes nothing the user could see.
  screen.fillBox(0, 0, 10, 10, 0);
  EXPECT_FALSE(present(frame, screen).changed);

  // The pointer moving from row 100 to row 200: both places.
  present(frame, screen, true, 50, 100);
  b = present(frame, screen, true, 50, 200);
  EXPECT_EQ(b.first, 100);
  EXPECT_EQ(b.last, 200 + PointerArrowRows - 1);
  EXPECT_EQ(at(frame, 50, 200), rgbaPixel(0));         // the arrow's black outline
  EXPECT_EQ(at(frame, 51, 202), rgbaPixel(0xFFFFFF));  // its white inside

  screen.setPalette(0, 1);
  b = present(frame, screen, true, 50, 200);
  EXPECT_EQ(b.first, 0);
  EXPECT_EQ(b.last, Screen::Height - 1);
  EXPECT_EQ(at(frame, 300, 20), rgbaPixel(screen.attributeRgb(0)));
}

}  // namespace
}  // namespace glossomat
