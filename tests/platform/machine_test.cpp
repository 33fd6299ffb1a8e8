/*
 * Exercises Machine against a HeadlessHost, which runs on a virtual clock, takes scripted input
 * and records what Machine sends it. Each test scripts host events such as keys, pauses, mouse
 * moves and closing the window. It then calls Machine's polling methods and checks both their
 * results and the host's record of presents, warps, tones, terminal text and time. Polling
 * advances virtual time at a fixed pace, which is why loops on h.now() end and why passes can be
 * counted. Tests that need their own host settings or start time build a fresh TempDir, host and
 * Machine instead of using the fixture.
 */
#include "platform/machine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "host/headless/headless_host.h"
#include "support/temp_dir.h"

namespace glossomat {
namespace {

// Members are built in declaration order, so dir and host exist before machine is constructed from
// them; reordering them would hand Machine unbuilt objects.
struct MachineTest : ::testing::Test {
  TempDir dir;
  HeadlessHost host;
  Machine machine{host, dir.path()};
};

// --- keyboard ---

TEST_F(MachineTest, KeysTypedAheadAndScriptedKeysComeOutInOrder) {
  host.typeAhead("a");
  // The explicit length 2 is needed because the first byte is NUL; an extended key is NUL followed
  // by its code, so extendedKey(80) reads back as "\0P".
  host.typeAhead(std::string("\0;", 2));
  host.key("b");
  host.extendedKey(80);
  host.type("cd");

  std::vector<std::string> read;
  // inkey returns "" on passes where nothing is due, so empty reads are skipped until six keys
  // have come.
  while (read.size() < 6) {
    std::string k = machine.inkey();
    if (!k.empty()) read.push_back(k);
  }
  EXPECT_EQ(read,
            (std::vector<std::string>{"a", std::string("\0;", 2), "b", std::string("\0P", 2), "c", "d"}));
  EXPECT_EQ(machine.inkey(), "");
}

TEST_F(MachineTest, ReadingPressedKeysDropsTheAutoRepeatOfHeldKeys) {
  // Of these seven events, only the three key() presses survive inkeyPressed; the second right
  // arrow counts because it is a new press.
  const std::string right("\0M", 2);
  host.key(right);
  host.keyRepeat(right);
  host.keyRepeat(right);
  host.key("x");
  host.keyRepeat("x");
  host.key(right);
  host.keyRepeat(right);
  std::vector<std::string> read;
  for (int i = 0; i < 20; ++i)
    if (std::string k = machine.inkeyPressed(); !k.empty()) read.push_back(k);
  EXPECT_EQ(read, (std::vector<std::string>{right, "x", right}));

  // Plain reading takes the repeats as keys.
  host.key("y");
  host.keyRepeat("y");
  read.clear();
  for (int i = 0; i < 20; ++i)
    if (std::string k = machine.inkey(); !k.empty()) read.push_back(k);
  // inkey returns the repeat of "y" as a second key.
  EXPECT_EQ(read, (std::vector<std::string>{"y", "y"}));
}

TEST_F(MachineTest, WaitKeyBlocksUntilAKeyAndLeavesItQueued) {
  // The pause puts two virtual seconds before the key, and waitKey must wait them out,
  // overshooting by under 0.1 s.
  host.pause(2.0);
  host.key("x");
  EXPECT_FALSE(machine.keyWaiting());
  machine.waitKey();
  EXPECT_GE(host.now(), 2.0);
  EXPECT_LT(host.now(), 2.1);
  EXPECT_TRUE(machine.keyWaiting());
  machine.waitKey();  // returns at once: the key is still there
  EXPECT_EQ(machine.inkey(), "x");
  EXPECT_FALSE(machine.keyWaiting());
}

TEST_F(MachineTest, ClosingTheWindowEndsEveryKindOfWait) {
  // Once the window is closed, each call that polls the host throws QuitRequest instead of waiting
  // or returning a value.
  host.closeWindow();
  EXPECT_THROW(machine.waitKey(), QuitRequest);
  EXPECT_THROW(machine.inkey(), QuitRequest);
  EXPECT_THROW(machine.mouseButtons(), QuitRequest);
  EXPECT_THROW(machine.timer(), QuitRequest);
}

TEST_F(MachineTest, AnExhaustedScriptFailsInsteadOfHanging) {
  host.key("a");
  // After "a" the script is empty, so inkey keeps advancing virtual time until it passes 5 s and
  // throws ScriptExhausted, overshooting by under 0.1 s.
  host.setExhaustTimeout(5.0);
  try {
    for (;;) machine.inkey();
    FAIL() << "the loop should have been stopped";
  } catch (const ScriptExhausted& e) {
    EXPECT_NE(std::string(e.what()).find("virtual time"), std::string::npos) << e.what();
    EXPECT_GT(host.now(), 5.0);
    EXPECT_LT(host.now(), 5.1);
  }
}

// --- pacing ---

TEST_F(MachineTest, IdleLoopsRunSeventyPassesASecondWhateverTheyPoll) {
  struct Case {
    const char* loop;
    void (*pass)(Machine&);
  };
  const Case cases[] = {
      {"keys and buttons",
       [](Machine& m) { m.inkey(), m.mouseButtons(), m.mouseX(), m.mouseY(), m.timer(); }},
      {"buttons only", [](Machine& m) { m.mouseButtons(), m.mouseX(); }},
      {"clock only", [](Machine& m) { m.timer(); }},
  };
  for (const Case& c : cases) {
    TempDir d;
    HeadlessHost h;
    Machine m(h, d.path());
    int passes = 0;
    while (h.now() < 1.0) {
      c.pass(m);
      ++passes;
    }
    // One pass of the loop takes the same time however many things it polls, so about 70 passes
    // fit into a virtual second.
    EXPECT_NEAR(passes, 70, 1) << c.loop;
  }
}

// A host may wake the program for several passes at a time (the browser two or three, the
// desktop sixteen when idle): the same passes a second from fewer wake-ups, a key still read
// at the first pass after it came, and wake-ups late by up to a group's length cost no passes.
TEST(MachinePassGroups, SamePassesFromFewerWakeUpsAndKeysReadAtTheirOwnSlot) {
  // Pass is the length in seconds of one pass.
  constexpr double Pass = 1.0 / Machine::PassesPerSecond;
  struct Case {
    int group;
    double late;
  };
  // The late wake-ups, 1.5 and 10 passes, stay within their group's length of 2 and 16 passes.
  for (const Case c : {Case{2, 0.0}, Case{2, 1.5 * Pass}, Case{16, 0.0}, Case{16, 10 * Pass}}) {
    TempDir d;
    HeadlessHost h;
    h.setPassesPerWake(c.group);
    if (c.late > 0.0) h.setLateWakeUps({c.late});
    Machine m(h, d.path());
    while (h.now() < 1.0) m.inkey();
    // Two seconds from here on.
    const int wakeUpsBefore = h.wakeUps();
    int passes = 0;
    while (h.now() < 3.0) {
      m.inkey();
      ++passes;
    }
    // 140 is two seconds of passes; the tolerance is one group because the window can cut a group
    // in two.
    EXPECT_NEAR(passes, 140, c.group) << c.group << " passes a wake-up, late by " << c.late;
    // Wake-ups should be about 140 divided by the group size: 70 for pairs, 8 for groups of
    // sixteen.
    EXPECT_NEAR(h.wakeUps() - wakeUpsBefore, 140 / c.group, 1) << c.group << " passes a wake-up, late by " << c.late;
  }
  // Keys arriving at every point of a group.
  for (int quarter = 0; quarter < 8; ++quarter) {
    TempDir d;
    HeadlessHost h;
    h.setPassesPerWake(2);
    Machine m(h, d.path());
    // Eight quarter-pass steps from 0.5 s cover one whole group of two passes.
    const double arrival = 0.5 + quarter * Pass / 4;
    h.pause(arrival);
    h.key("x");
    while (m.inkey().empty()) {
    }
    EXPECT_GE(h.now(), arrival);
    // Wherever the key lands inside a group, it is read within one pass of its arrival; the 1e-9
    // absorbs rounding.
    EXPECT_LE(h.now(), arrival + Pass + 1e-9) << "key after " << quarter << " quarter passes";
  }
}

TEST_F(MachineTest, PacingPresentsOnlyAChangedScreen) {
  // graphicsMode returns 0 on success, and setting the mode presents once, so the count is taken
  // afterwards.
  ASSERT_EQ(machine.graphicsMode(), 0);
  const int afterModeSet = host.presentCount();
  for (int i = 0; i < 10; ++i) machine.inkey();
  EXPECT_EQ(host.presentCount(), afterModeSet);
  machine.screen.pset(1, 1, 4);
  machine.inkey();
  EXPECT_EQ(host.presentCount(), afterModeSet + 1);
  // Showing the pointer counts as a change and causes one more present.
  machine.mouseShow();
  machine.inkey();
  EXPECT_EQ(host.presentCount(), afterModeSet + 2);
  EXPECT_TRUE(host.pointerVisible());
}

// --- display mode ---

TEST_F(MachineTest, GraphicsModeClearsTheScreenAndFailsWithoutADisplay) {
  // The pixel and palette change made before the mode set must be wiped: point reads 0 and entry 1
  // reads 1 again.
  machine.screen.pset(5, 5, 3);
  machine.screen.setPalette(1, 63);
  EXPECT_EQ(machine.graphicsMode(), 0);
  EXPECT_TRUE(host.displayOpen());
  EXPECT_EQ(machine.screen.point(5, 5), 0);
  EXPECT_EQ(machine.screen.paletteValue(1), 1);
  machine.textMode();
  EXPECT_FALSE(host.displayOpen());

  host.setDisplayAvailable(false);
  EXPECT_GT(machine.graphicsMode(), 0);
  EXPECT_FALSE(machine.inGraphicsMode());
}

// --- mouse ---

TEST_F(MachineTest, MouseDriverPositionButtonsAndPointer) {
  machine.setMousePosition(100, 100);
  EXPECT_EQ(machine.mouseX(), 100);
  EXPECT_EQ(machine.mouseY(), 100);
  EXPECT_EQ(host.mouseX(), 100);
  // Positions are clamped to the screen: -5 becomes 0 and 400 becomes 349.
  machine.setMousePosition(-5, 400);
  EXPECT_EQ(machine.mouseX(), 0);
  EXPECT_EQ(machine.mouseY(), 349);

  host.mouseMove(320, 200);
  // The mask 1 | 2 is both buttons; mouseButtons stays 0 until a pass takes in the host's events,
  // hence the spin.
  host.mouseDown(1 | 2);
  while (machine.mouseButtons() == 0) {
  }
  EXPECT_EQ(machine.mouseButtons(), 3);
  EXPECT_EQ(machine.mouseX(), 320);
  EXPECT_EQ(machine.mouseY(), 200);

  machine.mouseShow();
  EXPECT_TRUE(machine.mousePointerVisible());
  // mouseReset hides the pointer but keeps its position.
  machine.mouseReset();
  EXPECT_FALSE(machine.mousePointerVisible());
  EXPECT_EQ(machine.mouseX(), 320);
}

TEST_F(MachineTest, SettingThePositionThePointerHasLeavesTheSystemPointerAlone) {
  machine.setMousePosition(100, 100);
  machine.setMousePosition(100, 100);
  machine.setMousePosition(-5, 100);
  machine.setMousePosition(0, 100);
  // The host warps only on a change: the first call, and -5 clamped to 0. The repeated (100,100)
  // and (0,100) match the current position and do not warp.
  EXPECT_EQ(host.warps(), 2);
  EXPECT_EQ(host.mouseX(), 0);
}

TEST_F(MachineTest, AClickShorterThanAPassIsStillSeenOnce) {
  // Press and release both arrive during one long wait (a sound in the foreground).
  host.mouseDown(1);
  host.mouseUp();
  // Each tone blocks for one tick, and the press and release both arrive during it; the click must
  // still read as 1 exactly once.
  machine.tone(440, 1);
  machine.tone(440, 1);
  EXPECT_EQ(machine.mouseButtons(), 1);
  EXPECT_EQ(machine.mouseButtons(), 0);
}

// --- clock and random numbers ---

TEST(MachineClock, AdvancesInWholeTicksAndWrapsAtMidnight) {
  TempDir dir;
  // The host clock starts 0.1 s before midnight, at 86400 s, so the test crosses the wrap.
  HeadlessHost host(86399.9);
  Machine machine(host, dir.path());
  const double before = machine.timer();
  const double actual = 86399.9 + host.now();
  EXPECT_LE(before, actual);
  // timer is rounded down to a whole tick, so it lies within one tick below the actual time.
  EXPECT_GT(before, actual - Machine::TickSeconds);
  const double ticks = before / Machine::TickSeconds;
  EXPECT_NEAR(ticks, std::round(ticks), 1e-6);

  while (host.now() < 0.2) machine.timer();
  const double after = machine.timer();
  EXPECT_LT(after, 0.2);
  EXPECT_GE(after, 0.0);
  EXPECT_NEAR(after / Machine::TickSeconds, std::round(after / Machine::TickSeconds), 1e-6);
}

TEST(MachineClock, ChangesOnlyOnceATick) {
  TempDir dir;
  HeadlessHost host(0.0);
  Machine machine(host, dir.path());
  std::vector<double> distinct;
  while (host.now() < 1.0) {
    const double t = machine.timer();
    if (distinct.empty() || distinct.back() != t) distinct.push_back(t);
  }
  // Only about 18.2 distinct values appear per second, one per tick.
  EXPECT_NEAR(distinct.size(), 18.2, 1.0);
}

TEST_F(MachineTest, RandomNumbersAreUniformAndRepeatForTheSameSeed) {
  machine.randomize(12345.5);
  std::vector<float> first;
  double sum = 0;
  for (int i = 0; i < 10000; ++i) {
    const float r = machine.rnd();
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
    if (i < 5) first.push_back(r);
    sum += r;
  }
  // The mean of 10000 uniform draws should lie near 0.5.
  EXPECT_NEAR(sum / 10000, 0.5, 0.02);
  machine.randomize(12345.5);
  for (float r : first) EXPECT_EQ(machine.rnd(), r);
  // Seeds differing only in their fraction give different sequences.
  machine.randomize(12345.25);
  EXPECT_NE(machine.rnd(), first[0]);
}

// --- speaker ---

TEST_F(MachineTest, ForegroundToneTakesItsTimeAndRestsAreLogged) {
  // The duration is in ticks, so one tick lasts TickSeconds.
  machine.tone(600, 1);
  // The rest is logged as frequency 0 and starts when the first tone ends, so 1.5 ticks pass in
  // all.
  machine.tone(20, 0.5);  // below 37 Hz: a rest
  ASSERT_EQ(host.tones().size(), 2u);
  EXPECT_EQ(host.tones()[0].frequency, 600);
  EXPECT_DOUBLE_EQ(host.tones()[0].seconds, Machine::TickSeconds);
  EXPECT_EQ(host.tones()[1].frequency, 0);
  EXPECT_DOUBLE_EQ(host.tones()[1].start, Machine::TickSeconds);
  EXPECT_NEAR(host.now(), 1.5 * Machine::TickSeconds, 1e-9);
}

TEST_F(MachineTest, BackgroundTonesReturnAtOnceUntilTheQueueIsFull) {
  // "MB" selects background mode, where tone queues its sound and returns without waiting while
  // the queue has room.
  machine.playMusic("MB");
  ASSERT_TRUE(machine.backgroundSound());
  for (std::size_t i = 0; i < Machine::BackgroundQueueSize; ++i) machine.tone(1000 + i, 1);
  EXPECT_EQ(host.now(), 0.0);
  // The next call waits for the oldest queued tone; the new one plays after the last.
  machine.tone(2000, 1);
  EXPECT_NEAR(host.now(), Machine::TickSeconds, 1e-9);
  ASSERT_EQ(host.tones().size(), Machine::BackgroundQueueSize + 1);
  EXPECT_NEAR(host.tones().back().start, Machine::BackgroundQueueSize * Machine::TickSeconds, 1e-9);

  // Back in the foreground a tone waits for everything queued before it and for itself.
  machine.playMusic("MF");
  machine.tone(500, 1);
  // "MF" returns to foreground: the tone waits for the QueueSize + 1 queued ticks plus its own
  // tick.
  EXPECT_NEAR(host.now(), (Machine::BackgroundQueueSize + 2) * Machine::TickSeconds, 1e-9);
}

// A sound device that stops taking sound at some point of the stream.
struct StallingHost : HeadlessHost {
  double stallsAt = 1e9;
  // soundPosition stops advancing at stallsAt, as if the device stopped taking sound.
  double soundPosition() override { return std::min(HeadlessHost::soundPosition(), stallsAt); }
};

TEST(MachineSound, AFullBackgroundQueueMovesOnWhenTheDeviceStops) {
  // Each wait for the oldest queued sound gives up after a while; the sound is then done
  // with, and the queue moves on instead of waiting for it again and again.
  TempDir dir;
  StallingHost host;
  Machine machine{host, dir.path()};
  host.stallsAt = 0.1;
  machine.playMusic("MB");
  for (int i = 0; i < 40; ++i) machine.tone(200 + i, 1);
  EXPECT_EQ(host.tones().size(), 40u);
  // All 40 tones are logged, and with the device stalled the loop still ends within 10 virtual
  // seconds.
  EXPECT_LT(host.now(), 10.0);
}

TEST_F(MachineTest, MusicStringsPlayNotesWithTheirSilentPart) {
  // A sixteenth note at octave 3 lasts 0.125 s; E plays at 659 Hz for 7/8 of it, and the last 1/8
  // is a logged rest.
  machine.playMusic("o3 l16 e");
  ASSERT_EQ(host.tones().size(), 2u);
  EXPECT_EQ(host.tones()[0].frequency, 659);
  EXPECT_NEAR(host.tones()[0].seconds, 0.125 * 7 / 8, 1e-9);
  EXPECT_EQ(host.tones()[1].frequency, 0);
  EXPECT_NEAR(host.tones()[1].seconds, 0.125 / 8, 1e-9);
  EXPECT_NEAR(host.now(), 0.125, 1e-9);
  // The octave and length carry over to the next string.
  machine.playMusic("g");
  // G in the carried-over octave 3 plays at 784 Hz with the carried-over length.
  EXPECT_EQ(host.tones()[2].frequency, 784);
  EXPECT_NEAR(host.tones()[2].seconds, 0.125 * 7 / 8, 1e-9);
}

TEST_F(MachineTest, BeepIsInTheForegroundEvenInBackgroundMode) {
  // Lowercase "mb" selects background mode too.
  machine.playMusic("mb");
  machine.beep();
  ASSERT_EQ(host.tones().size(), 1u);
  EXPECT_EQ(host.tones()[0].frequency, 800);
  // beep plays 800 Hz for 0.25 s and blocks, yet background mode stays set.
  EXPECT_NEAR(host.now(), 0.25, 1e-9);
  EXPECT_TRUE(machine.backgroundSound());
}

TEST_F(MachineTest, TerminalOutputIsConvertedToUtf8) {
  // Bytes 0x84 and 0xE1 are the CP437 codes that come out as ä and ß.
  machine.terminalPrint("l\x84\xe1t");
  EXPECT_EQ(host.terminal(), "läßt");
}

}  // namespace
}  // namespace glossomat
