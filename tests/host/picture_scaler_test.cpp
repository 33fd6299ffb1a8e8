// The picture scaled into the window without a graphics processor: whole multiples stay
// exact, the monitor's shape blends neighbouring rows, and only the rows a change touches
// are redrawn.
#include "host/sdl/picture_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/screen.h"

namespace glossomat {
namespace {

constexpr int W = Screen::Width;
constexpr int H = Screen::Height;

std::vector<std::uint32_t> stripes() {
  // Every source row its own grey, every column its own blue, so any mix-up shows.
  std::vector<std::uint32_t> frame(static_cast<std::size_t>(W) * H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      frame[static_cast<std::size_t>(y) * W + x] =
          0xFF000000u | static_cast<std::uint32_t>(y % 256) << 16 | static_cast<std::uint32_t>(x % 256);
  return frame;
}

std::vector<std::uint32_t> scaled(const std::vector<std::uint32_t>& frame, PictureScaler& scaler) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(scaler.width()) * scaler.height());
  scaler.draw(frame.data(), 0, scaler.height() - 1, out.data(), scaler.width());
  return out;
}

TEST(PictureScaler, WholeMultiplesAreExactCopies) {
  const auto frame = stripes();
  for (int factor : {1, 2}) {
    PictureScaler scaler;
    scaler.configure(W * factor, H * factor);
    const auto out = scaled(frame, scaler);
    for (int y : {0, 1, 175, H - 1})
      for (int x : {0, 7, 320, W - 1})
        for (int dy = 0; dy < factor; ++dy)
          EXPECT_EQ(out[static_cast<std::size_t>(y * factor + dy) * (W * factor) + x * factor],
                    frame[static_cast<std::size_t>(y) * W + x])
              << "factor " << factor << " at " << x << "," << y;
  }
}

TEST(PictureScaler, MonitorShapeKeepsColumnsAndBlendsOnlyNeighbouringRows) {
  const auto frame = stripes();
  PictureScaler scaler;
  scaler.configure(640, 480);
  const auto out = scaled(frame, scaler);
  EXPECT_EQ(out.front(), frame.front());
  EXPECT_EQ(out.back(), frame.back());
  for (int r = 0; r < 340; ++r) {                 // the rows that show source rows below 256, whose grey is y
    const double centre = (r + 0.5) * H / 480.0;  // where this window row lies in the picture
    const int red = static_cast<int>((out[static_cast<std::size_t>(r) * 640 + 5] >> 16) & 0xFF);
    EXPECT_NEAR(red, centre - 0.5, 1.0) << "row " << r;  // a blend of the rows around it
    EXPECT_EQ(out[static_cast<std::size_t>(r) * 640 + 5] & 0xFF, 5u) << "columns are not mixed";
  }
}

TEST(PictureScaler, ChangedSourceRowsRedrawOnlyTheWindowRowsShowingThem) {
  PictureScaler scaler;
  scaler.configure(640, 480);
  int first = 0, last = 0;
  scaler.affectedRows(336, 349, first, last);  // the ticker's row
  EXPECT_GE(first, 458);
  EXPECT_LE(first, 461);
  EXPECT_EQ(last, 479);

  // Redrawing just those rows gives the same window as redrawing everything.
  auto frame = stripes();
  auto before = scaled(frame, scaler);
  for (int y = 336; y < H; ++y)
    for (int x = 0; x < W; ++x) frame[static_cast<std::size_t>(y) * W + x] = 0xFF00FF00u;
  auto partial = before;
  scaler.draw(frame.data(), first, last, partial.data(), 640);
  EXPECT_EQ(partial, scaled(frame, scaler));

  // The same rows drawn into a band of their own (a picture shown later) are those rows.
  std::vector<std::uint32_t> band(static_cast<std::size_t>(last - first + 1) * 640);
  scaler.drawBand(frame.data(), first, last, band.data(), 640);
  const auto whole = scaled(frame, scaler);
  EXPECT_TRUE(std::equal(band.begin(), band.end(), whole.begin() + first * 640));

  scaler.affectedRows(400, 500, first, last);  // rows beyond the screen touch nothing
  EXPECT_GT(first, last);
}

// At any size, a change of one source row redraws a band no taller than the rows showing it
// need, and redrawing just that band gives the window a full redraw gives.
TEST(PictureScaler, OneChangedRowRedrawsJustTheRowsShowingIt) {
  for (auto [width, height] : {std::pair{640, 480}, {800, 600}, {1280, 700}, {700, 383}, {320, 175}}) {
    PictureScaler scaler;
    scaler.configure(width, height);
    for (int y : {0, 1, 174, 348, 349}) {
      auto frame = stripes();
      const auto before = scaled(frame, scaler);
      for (int x = 0; x < W; ++x) frame[static_cast<std::size_t>(y) * W + x] = 0xFF00FF00u;
      int first = 0, last = 0;
      scaler.affectedRows(y, y, first, last);
      ASSERT_LE(first, last) << width << "x" << height << " row " << y;
      EXPECT_LE(last - first + 1, height / H + 2) << width << "x" << height << " row " << y;
      auto partial = before;
      scaler.draw(frame.data(), first, last, partial.data(), width);
      EXPECT_EQ(partial, scaled(frame, scaler)) << width << "x" << height << " row " << y;
    }
  }
}

}  // namespace
}  // namespace glossomat
