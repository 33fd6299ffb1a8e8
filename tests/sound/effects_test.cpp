#include "sound/effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "platform/speaker.h"
#include "support/program_fixture.h"

namespace glossomat {
namespace {

constexpr double Tick = Machine::TickSeconds;

struct Heard {
  int frequency;
  double ticks;
};

class Effects : public ProgramFixture {
 protected:
  std::vector<Heard> play(int n) {
    host.clearTones();
    playEffect(program, n);
    std::vector<Heard> heard;
    for (const ToneRecord& t : host.tones()) heard.push_back({t.frequency, t.seconds / Tick});
    return heard;
  }
  double endOfSound() const {
    const ToneRecord& last = host.tones().back();
    return last.start + last.seconds;
  }
  // The stream as a device would play it: the logged tones laid on a speaker's timeline.
  std::vector<std::int16_t> rendered() const {
    constexpr int Rate = 44100;
    Speaker speaker(Rate);
    double end = 0.0;
    for (const ToneRecord& t : host.tones()) {
      speaker.place(t.start, t.frequency, t.seconds);
      end = t.start + t.seconds;
    }
    std::vector<std::int16_t> samples(static_cast<std::size_t>(end * Rate) + Rate / 10);
    speaker.render(samples.data(), samples.size());
    return samples;
  }
  std::vector<int> frequencies(int n) {
    std::vector<int> result;
    for (const Heard& h : play(n)) result.push_back(h.frequency);
    return result;
  }
};

TEST_F(Effects, ToneEffectsPlayTheirTones) {
  struct Case {
    int n;
    std::vector<Heard> tones;
  };
  const Case cases[] = {
      {1, {{100, 3}}},
      {2, {{1200, 0.5}, {0, 0.5}, {1000, 0.5}}},
      {3, {{0, 1}, {600, 1}, {0, 1}, {600, 1}, {0, 1}, {600, 1}}},
      {5, {{600, 1}}},
      {8, {{1800, 0.2}, {2200, 0.2}, {2800, 0.2}}},
      {10, {{4000, 0.05}}},
      {14,
       {{2700, 0.1},
        {2512, 0.1},
        {2724, 0.1},
        {2536, 0.1},
        {2748, 0.1},
        {2560, 0.1},
        {2772, 0.1},
        {2584, 0.1},
        {2796, 0.1},
        {2608, 0.1},
        {2820, 0.1},
        {2632, 0.1},
        {2844, 0.1}}},
  };
  for (const Case& c : cases) {
    const auto heard = play(c.n);
    ASSERT_EQ(heard.size(), c.tones.size()) << "effect " << c.n;
    for (std::size_t i = 0; i < heard.size(); ++i) {
      EXPECT_EQ(heard[i].frequency, c.tones[i].frequency) << "effect " << c.n << " tone " << i;
      EXPECT_NEAR(heard[i].ticks, c.tones[i].ticks, 1e-9) << "effect " << c.n << " tone " << i;
    }
  }
}

TEST_F(Effects, OtherNumbersPlayNothing) {
  for (int n : {-1, 0, 7, 15, 99}) EXPECT_TRUE(play(n).empty()) << n;
}

TEST_F(Effects, TheCaughtEffectBlocksInTheForeground) {
  playEffect(program, 9);  // leaves the background mode on
  const double start = host.now();
  const auto heard = frequencies(4);
  ASSERT_EQ(heard.size(), 92u);
  EXPECT_EQ(std::vector<int>(heard.begin(), heard.begin() + 7),
            (std::vector<int>{800, 760, 720, 680, 640, 600, 720}));
  EXPECT_EQ(heard[29], 280);
  EXPECT_EQ(heard[30], 200);
  EXPECT_EQ(heard[60], 800);
  EXPECT_EQ(heard[61], 200);
  EXPECT_EQ(heard[91], 800);
  EXPECT_FALSE(machine.backgroundSound());
  // 30 x 0.3 + 62 x 0.1 ticks, after what was still queued from the jingle.
  EXPECT_NEAR(host.now() - host.tones().front().start, 15.2 * Tick, 0.02);
  EXPECT_GT(host.now() - start, 0.83);
}

// A loaded computer wakes the program late from its waits, later than the device's latency.
// The tones of a chain still follow each other on the device's stream without a gap (the
// sound runs ahead by as much as the wake-ups have lately been late), the chain keeps its
// length, and the call still lasts as long as its sound.
TEST_F(Effects, ChainsStaySeamlessWhenTheProgramWakesLate) {
  constexpr double Latency = 0.01;
  host.setSoundLatency(Latency);
  host.setLateWakeUps({0.0, 0.031, 0.004, 0.045, 0.012, 0.0, 0.022});
  const std::pair<int, double> cases[] = {{4, 15.2 * Tick}, {14, 1.3 * Tick}, {6, 5.0 * Tick}};
  for (const auto& [n, nominal] : cases) {
    const double quietFrom = host.now() + 0.2;
    while (host.now() < quietFrom) machine.inkey();  // the previous effect has died away
    host.clearTones();
    const double called = host.now();
    playEffect(program, n);
    const double returned = host.now();
    const auto& tones = host.tones();
    ASSERT_FALSE(tones.empty());
    // After quiet the first tone is placed as early as the device can play it, with room
    // for the late wake-ups seen lately.
    EXPECT_GE(tones.front().start, called + Latency) << "effect " << n;
    EXPECT_LE(tones.front().start, called + Latency + 2 * 0.045 + 1e-9) << "effect " << n;
    for (std::size_t i = 1; i < tones.size(); ++i)
      ASSERT_EQ(tones[i].start, tones[i - 1].start + tones[i - 1].seconds) << "effect " << n << " tone " << i;
    EXPECT_GE(returned - called, nominal - 1e-9) << "effect " << n;
    EXPECT_LT(returned - called, nominal + 0.046) << "effect " << n << ": only the last wake-up may be late";

    // What the device plays: sound from the first tone's start to the chain's end, with no
    // silent run inside (a square wave crosses zero, it does not stay there).
    const auto samples = rendered();
    const auto first = std::find_if(samples.begin(), samples.end(), [](std::int16_t s) { return s != 0; });
    const auto last = std::find_if(samples.rbegin(), samples.rend(), [](std::int16_t s) { return s != 0; });
    const double length = static_cast<double>(samples.rend() - last - (first - samples.begin())) / 44100;
    EXPECT_NEAR(length, nominal, 0.01 * nominal) << "effect " << n;
    int zeros = 0, longestZeros = 0;
    for (auto i = first; i != last.base(); ++i) {
      zeros = *i == 0 ? zeros + 1 : 0;
      longestZeros = std::max(longestZeros, zeros);
    }
    EXPECT_LT(longestZeros, 5) << "effect " << n << ": a silent hole inside the chain";
  }
}

// Rests are silence of exactly their length on the stream, also the one that opens a chain
// after quiet, however late the program wakes.
TEST_F(Effects, RestsKeepTheirLengthWhenTheProgramWakesLate) {
  host.setSoundLatency(0.05);
  host.setLateWakeUps({0.013, 0.041, 0.0, 0.027});
  while (host.now() < 1.0) machine.inkey();  // a long quiet
  const double called = host.now();
  const auto heard = play(3);
  ASSERT_EQ(heard.size(), 6u);
  const auto& tones = host.tones();
  EXPECT_LE(tones[0].start, called + 0.05 + 2 * 0.041 + 1e-9);
  for (std::size_t i = 0; i < tones.size(); ++i)
    EXPECT_NEAR(tones[i].start, tones[0].start + static_cast<double>(i) * Tick, 1e-9) << "element " << i;
}

// A silence the program leaves by waiting between two background sounds stays on the stream,
// measured on the program's clock.
TEST_F(Effects, SilenceLeftBetweenBackgroundSoundsIsKept) {
  host.setSoundLatency(0.2);
  playEffect(program, 11);  // background; two notes of 0.125 s
  const double jingleEnd = host.tones().back().start + host.tones().back().seconds;
  while (host.now() < 0.4) machine.inkey();
  const double waited = host.now();
  playEffect(program, 10);
  EXPECT_NEAR(host.tones().back().start, 0.2 + waited, 1e-9);
  EXPECT_GT(host.tones().back().start, jingleEnd + 0.1);
}

TEST_F(Effects, JinglesPlayTheirNotesInTheBackground) {
  struct Case {
    int n;
    std::vector<int> notes;  // rests included
  };
  const Case cases[] = {
      {9, {659, 0, 784, 0, 659, 0, 784, 0, 0, 659, 0, 784, 0}},
      {11, {3136, 0, 2637, 0}},
      {12, {65, 0, 73, 0, 82, 0, 87, 0, 98, 0, 87, 0, 82, 0, 65, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(frequencies(c.n), c.notes) << "effect " << c.n;
    EXPECT_TRUE(machine.backgroundSound());
    EXPECT_LT(host.now(), endOfSound()) << "effect " << c.n << " returned before its notes were heard";
  }
  // Effect 9's last G is a quarter note: 7/8 of 0.5 s sounds.
  const auto& last = play(9);
  EXPECT_NEAR(last[11].ticks * Tick, 0.4375, 1e-6);
}

TEST_F(Effects, WallBlastWaitsOnlyInTheForeground) {
  playEffect(program, 9);
  EXPECT_EQ(play(13).size(), 50u);
  EXPECT_LT(host.now(), endOfSound()) << "after a jingle the tones are queued";

  playEffect(program, 4);
  const double start = host.now();
  EXPECT_EQ(play(13).size(), 50u);
  EXPECT_GE(host.now(), endOfSound());
  EXPECT_NEAR(host.now() - start, 2.5 * Tick, 0.01);
}

TEST_F(Effects, RandomEffectsStayInTheirRangesAndVary) {
  const auto bombA = frequencies(6), bombB = frequencies(6);
  ASSERT_EQ(bombA.size(), 100u);
  EXPECT_NE(bombA, bombB);
  for (int f : bombA) {
    EXPECT_GE(f, 2000);
    EXPECT_LE(f, 3000);
  }
  const auto wallA = frequencies(13), wallB = frequencies(13);
  EXPECT_NE(wallA, wallB);
  for (int f : wallA) {
    EXPECT_GE(f, 950);
    EXPECT_LE(f, 1999);
  }
  EXPECT_GT(std::set<int>(bombA.begin(), bombA.end()).size(), 50u) << "a new number for every tone";
}

}  // namespace
}  // namespace glossomat
