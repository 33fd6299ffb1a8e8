#include "platform/speaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace glossomat {
namespace {

constexpr int Rate = 44100;

std::vector<std::int16_t> render(Speaker& speaker, std::size_t n) {
  std::vector<std::int16_t> samples(n, 12345);
  speaker.render(samples.data(), n);
  return samples;
}

// Sign changes, ignoring samples that are exactly zero.
int signChanges(const std::vector<std::int16_t>& samples) {
  int changes = 0, last = 0;
  for (auto s : samples) {
    const int sign = (s > 0) - (s < 0);
    if (sign != 0 && last != 0 && sign != last) ++changes;
    if (sign != 0) last = sign;
  }
  return changes;
}

int peak(const std::vector<std::int16_t>& samples) {
  int p = 0;
  for (auto s : samples) p = std::max(p, std::abs(static_cast<int>(s)));
  return p;
}

bool silent(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
  return std::all_of(samples.begin() + static_cast<long>(from), samples.begin() + static_cast<long>(to),
                     [](std::int16_t s) { return s == 0; });
}

TEST(Speaker, SquareWaveOfTheToneFrequency) {
  for (double hertz : {100.0, 1000.0, 4186.0}) {
    Speaker speaker(Rate);
    speaker.enqueue(hertz, 1.0);
    auto samples = render(speaker, Rate);
    EXPECT_NEAR(signChanges(samples), 2 * hertz, 3) << hertz;  // two per period
    EXPECT_NEAR(peak(samples), 8000, 100) << hertz;
  }
}

TEST(Speaker, RestsMutedAndLowFrequenciesAreSilent) {
  Speaker speaker(Rate);
  speaker.enqueue(0, 0.05);
  speaker.enqueue(20, 0.05);  // below the speaker's range: a rest
  EXPECT_TRUE(silent(render(speaker, Rate / 5), 0, Rate / 5));
  EXPECT_EQ(speaker.queuedSeconds(), 0.0);

  speaker.setVolume(0);
  speaker.enqueue(1000, 0.1);
  EXPECT_TRUE(silent(render(speaker, Rate / 10), 0, Rate / 10));

  speaker.setVolume(50);
  speaker.enqueue(1000, 0.1);
  EXPECT_NEAR(peak(render(speaker, Rate / 10)), 4000, 60);
}

TEST(Speaker, NoteEdgesDoNotClick) {
  Speaker speaker(Rate);
  // The tone ends in the middle of a half period, where a hard stop would jump from the
  // peak straight to zero.
  const double toneSeconds = 0.01025;
  speaker.enqueue(1000, toneSeconds);
  speaker.enqueue(0, 0.05);
  speaker.enqueue(1000, 0.05);
  auto samples = render(speaker, Rate / 10);

  const auto toneEnd = static_cast<std::size_t>(toneSeconds * Rate + 0.5);
  const auto nextStart = static_cast<std::size_t>((toneSeconds + 0.05) * Rate + 0.5);
  // Onsets rise gradually from silence.
  EXPECT_LT(std::abs(samples[0]), 1000);
  EXPECT_LT(std::abs(samples[nextStart]), 1000);
  EXPECT_GT(peak({samples.begin(), samples.begin() + 40}), 7000);  // but reach full level soon
  // The end fades instead of jumping to zero (the wave may still turn over while it fades),
  // and the rest is silent once it has faded, within 2 ms.
  EXPECT_GT(std::abs(samples[toneEnd - 1]), 7000);
  for (std::size_t i = toneEnd; i < toneEnd + 3; ++i)
    EXPECT_LT(std::abs(samples[i] - samples[i - 1]), 1000) << "at sample " << i;
  const auto fadeEnd = toneEnd + Rate / 500;
  for (std::size_t i = toneEnd; i < fadeEnd; ++i)
    EXPECT_LE(std::abs(samples[i]), std::abs(samples[toneEnd - 1]));
  EXPECT_TRUE(silent(samples, fadeEnd, nextStart));
}

TEST(Speaker, PhaseCarriesOverBetweenTonesOfOnePitch) {
  Speaker whole(Rate), split(Rate);
  whole.enqueue(1000, 0.02);
  split.enqueue(1000, 0.01025);
  split.enqueue(1000, 0.00975);
  EXPECT_EQ(render(whole, 1000), render(split, 1000));
}

TEST(Speaker, LongSequencesKeepTheirTiming) {
  // 1000 tones of 44.1 samples each: rounding each on its own would lose 100 samples.
  Speaker speaker(Rate);
  for (int i = 0; i < 1000; ++i) speaker.enqueue(i % 2 ? 0 : 2000, 0.001);
  EXPECT_NEAR(speaker.queuedSeconds(), 1.0, 1e-9);
  render(speaker, Rate - 10);
  EXPECT_NEAR(speaker.queuedSeconds(), 10.0 / Rate, 1.5 / Rate);
  render(speaker, 11);
  EXPECT_EQ(speaker.queuedSeconds(), 0.0);
}

TEST(Speaker, TonesArePlacedOnTheStreamTimeline) {
  Speaker speaker(Rate);
  EXPECT_EQ(speaker.place(0.01, 1000, 0.01), 0.01);  // 10 ms of silence first
  EXPECT_EQ(speaker.place(0.02, 2000, 0.01), 0.02);  // right after: no gap
  EXPECT_EQ(speaker.place(0.04, 1000, 0.01), 0.04);  // 10 ms of silence between
  EXPECT_NEAR(speaker.end(), 0.05, 1e-12);
  auto samples = render(speaker, Rate / 10);
  EXPECT_TRUE(silent(samples, 0, 441));
  EXPECT_NEAR(signChanges({samples.begin() + 441, samples.begin() + 882}), 20, 1);
  EXPECT_NEAR(signChanges({samples.begin() + 882, samples.begin() + 1323}), 40, 1);
  EXPECT_TRUE(silent(samples, 1323 + Rate / 500, 1764));
  EXPECT_NEAR(speaker.position(), 0.1, 1e-12);

  // What the device has played cannot be changed: a tone placed there starts at once, and a
  // tone placed over a queued one follows it.
  EXPECT_EQ(speaker.place(0.05, 1000, 0.01), 0.1);
  EXPECT_NEAR(speaker.place(0.105, 1000, 0.01), 0.11, 1e-12);
}

TEST(Speaker, ClearDropsWhatIsQueued) {
  Speaker speaker(Rate);
  speaker.enqueue(1000, 1.0);
  render(speaker, 100);
  speaker.clear();
  EXPECT_EQ(speaker.queuedSeconds(), 0.0);
  auto samples = render(speaker, 200);
  EXPECT_TRUE(silent(samples, 100, 200));  // after a short fade
}

}  // namespace
}  // namespace glossomat
