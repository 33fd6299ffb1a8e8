// A user who presses anything anywhere: long runs of random keys, pointer moves and clicks
// through every screen of both editions, with the shipped data. Whatever happens, the
// program must neither crash, read or write outside memory (the sanitizer build checks),
// nor hang, and the files it keeps must stay well-formed. The runs are fixed by their seeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "frame/startup.h"
#include "support/program_fixture.h"

namespace glossomat {
namespace {

class Dice {
 public:
  explicit Dice(std::uint64_t seed) : state_(seed) {}
  int below(int n) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(n));
  }

 private:
  std::uint64_t state_;
};

// Scan codes the program gives a meaning to somewhere: F1, F2, cursor keys, Page Up/Down,
// Home, End, and Alt with the menu letters and B.
constexpr int ExtendedKeys[] = {59, 60, 72, 75, 77, 80, 73, 81, 71, 79, 38, 50, 31, 17, 30, 35, 48};
const std::string PlainKeys =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,-_@\"\x84\x94\x81\xE1";

void scriptRandomUse(HeadlessHost& host, std::uint64_t seed, int events) {
  Dice dice(seed);
  host.pause(0.5);
  for (int i = 0; i < events; ++i) {
    const int kind = dice.below(100);
    if (kind < 40) {
      host.key(std::string(
          1, PlainKeys[static_cast<std::size_t>(dice.below(static_cast<int>(PlainKeys.size())))]));
    } else if (kind < 55) {
      host.key(std::string(1, dice.below(2) == 0 ? '\r' : '\b'));
    } else if (kind < 70) {
      host.extendedKey(ExtendedKeys[dice.below(static_cast<int>(std::size(ExtendedKeys)))]);
    } else if (kind < 72) {
      host.key("\x1b");  // rare, or the program would mostly end at once
    } else if (kind < 74) {
      host.key("\x1d");  // Ctrl+]: skips maze levels in the hidden mode
    } else if (kind < 86) {
      host.mouseMove(dice.below(640), dice.below(350));
    } else if (kind < 96) {
      host.click(dice.below(640), dice.below(350), dice.below(4) == 0 ? 2 : 1);
    } else {
      host.pause(0.1 * dice.below(30));
    }
  }
}

void expectWellFormedStatistics(const HeadlessProgram& p, const std::string& name) {
  if (!p.fileExists(name)) return;
  const std::string text = p.readFile(name);
  int lines = 0;
  for (std::size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == '\r' && text[i + 1] == '\n') ++lines;
  EXPECT_EQ(lines, 5) << name << ":\n" << text;
}

struct UseRun {
  const Edition& edition;
  const char* language;
  const char* lessonFolder;
  std::uint64_t seed;
};

// Six runs, three per edition; GLOSSOMAT_RANDOM_USE_RUNS=N asks for N when hunting.
std::vector<UseRun> useRuns() {
  int count = 6;
  if (const char* wanted = std::getenv("GLOSSOMAT_RANDOM_USE_RUNS")) count = std::max(1, std::atoi(wanted));
  std::vector<UseRun> runs;
  for (int i = 1; i <= count; ++i) {
    const bool russian = i > count / 2;
    runs.push_back(russian ? UseRun{russianEdition(), "RUSSISCH", "russian", static_cast<std::uint64_t>(i)}
                           : UseRun{englishEdition(), "ENGLISCH", "english", static_cast<std::uint64_t>(i)});
  }
  return runs;
}

TEST(RandomUse, NeitherCrashesNorHangsNorSpoilsItsFiles) {
  for (const UseRun& run : useRuns()) {
    SCOPED_TRACE(std::string(run.language) + " seed " + std::to_string(run.seed));
    // The program ends now and then (a random Esc or "Ende"): start it again until the
    // script has been used up.
    HeadlessProgram p(run.edition, true);
    for (const char* lesson : {"ESSEN.VOC", "FAMILIE.VOC", "ZEIT.VOC"})
      p.putDataFile(std::string("lessons/") + run.lessonFolder + "/" + lesson, lesson);
    if (run.edition.hasKeyboardMap) p.putDataFile("RUSSISCH.kbd");
    scriptRandomUse(p.host, run.seed, 4000);
    p.host.setExhaustTimeout(200);  // the idle animation may run once the script is used up
    for (int start = 0; start < 200 && !p.host.scriptDone(); ++start) {
      try {
        runProgram(p.machine, run.edition, "ESSEN.VOC");
      } catch (const ScriptExhausted&) {
        break;  // the script ran out while the program waited: that is the end of the run
      }
    }
    EXPECT_TRUE(p.host.scriptDone());
    expectWellFormedStatistics(p, std::string(run.language) + ".hsc");
  }
}

}  // namespace
}  // namespace glossomat
