// Costs of the screen operations the program leans on every polling pass.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/screen.h"

namespace glossomat {
namespace {

std::unique_ptr<Screen> busyScreen() {
  auto screen = std::make_unique<Screen>();
  screen->clear();
  for (int y = 0; y < Screen::Height; ++y)
    for (int x = 0; x < Screen::Width; ++x) screen->pset(x, y, (x * 7 + y * 3 + x * y) & 15);
  return screen;
}

// One step of the ticker: the line's text moves one pixel to the left.
void tickerStep(benchmark::State& state) {
  auto screen = busyScreen();
  std::vector<Word> buffer(imageWords(612, 14));
  for (auto _ : state) {
    screen->grab(16, 336, 627, 349, buffer);
    screen->put(15, 336, buffer, PutMode::Copy);
    benchmark::DoNotOptimize(screen->pixels());
  }
}
BENCHMARK(tickerStep)->Unit(benchmark::kMicrosecond);

// What a host does before it presents a frame.
void toRgb(benchmark::State& state) {
  auto screen = busyScreen();
  std::vector<std::uint32_t> rgb(Screen::Width * Screen::Height);
  for (auto _ : state) {
    screen->toRgb(rgb.data());
    benchmark::DoNotOptimize(rgb.data());
  }
}
BENCHMARK(toRgb)->Unit(benchmark::kMicrosecond);

// Filling a 400x150 frame band, as a large titled frame does.
void floodFill(benchmark::State& state) {
  auto screen = std::make_unique<Screen>();
  screen->clear();
  screen->box(100, 100, 501, 251, 7);
  int colour = 1;
  for (auto _ : state) {
    screen->floodFill(300, 175, colour, 7);
    colour = colour % 6 + 1;
    benchmark::DoNotOptimize(screen->pixels());
  }
}
BENCHMARK(floodFill)->Unit(benchmark::kMicrosecond);

// A screenful of text.
void printScreen(benchmark::State& state) {
  auto screen = std::make_unique<Screen>();
  const std::string line(80, 'W');
  for (auto _ : state) {
    screen->locate(1, 1);
    for (int row = 0; row < 24; ++row) screen->print(line);
    benchmark::DoNotOptimize(screen->pixels());
  }
}
BENCHMARK(printScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glossomat
