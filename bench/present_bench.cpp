// Costs of presenting one ticker step in the usual window: the frame brought up to the
// screen, and the changed rows scaled to 640x480.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "host/sdl/picture_scaler.h"
#include "platform/image.h"
#include "platform/presented_frame.h"
#include "platform/screen.h"

namespace glossomat {
namespace {

std::uint32_t argb(std::uint32_t rgb) {
  return 0xFF000000u | rgb;
}

struct TickerScene {
  TickerScene() {
    screen.clear();
    for (int x = 16; x < 628; x += 8) screen.fillBox(x, 338, x + 4, 347, 2);
    int first = 0, last = 0;
    frame.update(screen, false, 0, 0, first, last);
    screen.clearDirty();
  }
  // One step: the line moves a pixel to the left.
  void step() {
    screen.grab(16, 336, 627, 349, image);
    screen.put(15, 336, image, PutMode::Copy);
  }
  Screen screen;
  PresentedFrame frame{&argb};
  std::vector<Word> image = std::vector<Word>(imageWords(612, 14));
};

void presentTickerStep(benchmark::State& state) {
  auto scene = std::make_unique<TickerScene>();
  for (auto _ : state) {
    scene->step();
    int first = 0, last = 0;
    benchmark::DoNotOptimize(scene->frame.update(scene->screen, false, 0, 0, first, last));
    scene->screen.clearDirty();
  }
}
BENCHMARK(presentTickerStep)->Unit(benchmark::kMicrosecond);

void scaleTickerBand(benchmark::State& state) {
  auto scene = std::make_unique<TickerScene>();
  PictureScaler scaler;
  scaler.configure(640, 480);
  std::vector<std::uint32_t> window(640 * 480);
  for (auto _ : state) {
    int outFirst = 0, outLast = 0;
    scaler.affectedRows(336, 349, outFirst, outLast);
    scaler.draw(scene->frame.data(), outFirst, outLast, window.data(), 640);
    benchmark::DoNotOptimize(window.data());
  }
}
BENCHMARK(scaleTickerBand)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glossomat
