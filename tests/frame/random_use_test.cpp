// A user who presses anything anywhere: long runs of random keys, pointer moves, clicks,
// drags, held buttons and keys typed ahead through every screen of both editions, started
// again and again in one working folder as a user would, now and then with a damaged or odd
// data file, a full disk or a write-protected folder, a window closed at any moment, and a
// start just before midnight. Whatever happens, the program must neither crash, read or
// write outside memory (the sanitizer build checks) nor hang, and every file it writes must
// be well-formed: lessons readable again, the keyboard map, the statistics adding up. The
// runs are fixed by their seeds.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/startup.h"
#include "support/file_size_limit.h"
#include "support/program_fixture.h"
#include "support/read_only_folder.h"
#include "support/written_files.h"

namespace glossomat {
namespace {

namespace fs = std::filesystem;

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

std::string plainKey(Dice& dice) {
  return std::string(1, PlainKeys[static_cast<std::size_t>(dice.below(static_cast<int>(PlainKeys.size())))]);
}

void scriptRandomUse(HeadlessHost& host, Dice& dice, int events) {
  host.pause(0.5);
  for (int i = 0; i < events; ++i) {
    const int kind = dice.below(1000);
    if (kind < 400) {
      host.key(plainKey(dice));
    } else if (kind < 550) {
      host.key(std::string(1, dice.below(2) == 0 ? '\r' : '\b'));
    } else if (kind < 700) {
      host.extendedKey(ExtendedKeys[dice.below(static_cast<int>(std::size(ExtendedKeys)))]);
    } else if (kind < 720) {
      host.key("\x1b");  // rare, or the program would mostly end at once
    } else if (kind < 740) {
      host.key("\x1d");  // Ctrl+]: skips maze levels in the hidden mode
    } else if (kind < 840) {
      host.mouseMove(dice.below(640), dice.below(350));
    } else if (kind < 920) {
      host.click(dice.below(640), dice.below(350), dice.below(4) == 0 ? 2 : 1);
    } else if (kind < 940) {
      // A drag: a button held down while the pointer moves (the chooser scrolls with the
      // right one), let go somewhere else.
      host.mouseMove(dice.below(640), dice.below(350));
      host.mouseDown(dice.below(3) == 0 ? 2 : 1);
      for (int steps = 1 + dice.below(6); steps > 0; --steps)
        host.mouseMove(dice.below(640), dice.below(350));
      host.mouseUp();
    } else if (kind < 950) {
      // A button held for a while.
      host.mouseDown(1 + dice.below(3));
      host.pause(0.1 * dice.below(20));
      host.mouseUp();
    } else if (kind < 970) {
      // Keys typed faster than the program reads them.
      std::string burst;
      for (int n = 2 + dice.below(5); n > 0; --n) burst += dice.below(5) == 0 ? "\r" : plainKey(dice);
      host.typeAtOnce(burst);
    } else if (kind < 972) {
      host.closeWindow();  // the program ends as "Ende" does; the user starts it again
    } else {
      host.pause(0.1 * dice.below(30));
    }
  }
}

// The files of the working folder and their bytes.
std::map<std::string, std::string> folderFiles(const HeadlessProgram& p) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(p.dir.path(), ec)) {
    const std::string name = entry.path().filename().string();
    files[name] = entry.is_regular_file() ? p.readFile(name) : std::string("(no file)");
  }
  return files;
}

bool endsWith(const std::string& name, const std::string& end) {
  return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
}

// A data file made odd for one start of the program: cut short, far too long, a folder or
// a FIFO in its place, or empty.
void damage(HeadlessProgram& p, const std::string& name, Dice& dice, const std::string& intact) {
  const fs::path path = p.dir.path() / name;
  std::error_code ec;
  fs::remove_all(path, ec);
  switch (dice.below(5)) {
    case 0:
      p.putFile(name,
                intact.substr(0, static_cast<std::size_t>(dice.below(static_cast<int>(intact.size()) + 1))));
      break;
    case 1: {
      std::string more = intact;
      for (int n = 1 + dice.below(70000); n > 0; --n) more += static_cast<char>(dice.below(256));
      p.putFile(name, more);
      break;
    }
    case 2:
      fs::create_directory(path, ec);
      break;
    case 3:
      ::mkfifo(path.c_str(), 0644);
      break;
    default:
      p.putFile(name, "");
      break;
  }
}

void restore(HeadlessProgram& p, const std::string& name, const std::optional<std::string>& bytes) {
  std::error_code ec;
  fs::remove_all(p.dir.path() / name, ec);
  if (bytes) p.putFile(name, *bytes);
}

enum class WriteFault { None, DiskFull, ReadOnlyFolder };

struct UseRun {
  const Edition& edition;
  const char* language;
  const char* lessonFolder;
  std::uint64_t seed;
};

// Six runs, three per edition, the last of each starting just before midnight;
// GLOSSOMAT_RANDOM_USE_RUNS=N asks for N when hunting.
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

// What one start of the program left in the folder, against what was there before.
void expectSoundFiles(const UseRun& run, const std::map<std::string, std::string>& before,
                      const std::map<std::string, std::string>& after, const std::string& damaged,
                      WriteFault fault) {
  const std::string statistics = std::string(run.language) + ".hsc";
  const std::string keyboard = std::string(run.language) + ".kbd";
  for (const auto& [name, bytes] : after) {
    EXPECT_NE(name.front(), '.') << "a temporary was left behind: " << name;
    const auto old = before.find(name);
    if (old != before.end() && old->second == bytes) continue;
    const bool created = old == before.end();
    if (name == keyboard && bytes.empty() && created) continue;  // a missing map is created empty
    EXPECT_EQ(fault, WriteFault::None) << name << " changed although nothing could be written";
    if (endsWith(name, ".VOC")) {
      EXPECT_EQ(lessonFileProblem(name, bytes), "") << name;
    } else if (name == keyboard) {
      EXPECT_EQ(keyboardMapProblem(bytes), "") << name;
    } else if (name == statistics) {
      EXPECT_EQ(statisticsProblem(bytes), "") << bytes;
      // Every judged answer counts once as asked and once as right, almost right or wrong.
      const auto now = statisticsValues(bytes);
      const auto then = created ? std::optional<std::array<double, 5>>(std::array<double, 5>{})
                                : statisticsValues(old->second);
      if (now && then && damaged != statistics) {
        std::array<double, 5> added{};
        for (std::size_t i = 0; i < 5; ++i) added[i] = (*now)[i] - (*then)[i];
        EXPECT_EQ(added[0], 0) << bytes;
        EXPECT_EQ(added[1], added[2] + added[3] + added[4]) << bytes;
        EXPECT_GE(*std::min_element(added.begin(), added.end()), 0) << bytes;
      }
    } else {
      ADD_FAILURE() << "the program changed " << name;
    }
  }
}

TEST(RandomUse, NeitherCrashesNorHangsNorSpoilsItsFiles) {
  int starts = 0, damagedStarts = 0, diskFullStarts = 0, readOnlyStarts = 0;
  for (const UseRun& run : useRuns()) {
    SCOPED_TRACE(std::string(run.language) + " seed " + std::to_string(run.seed));
    Dice dice(run.seed);
    const bool nearMidnight = run.seed % 3 == 0;
    HeadlessProgram p(run.edition, false, nearMidnight ? 86400.0 - 20.0 : 36000.0);
    const std::string language = run.language;
    std::vector<std::string> dataFiles = {language + ".FON", language + ".hlp", language + ".gam"};
    if (run.edition.hasKeyboardMap) dataFiles.push_back(language + ".kbd");
    for (const std::string& name : dataFiles) p.putDataFile(name);
    for (const char* lesson : {"ESSEN.VOC", "FAMILIE.VOC", "ZEIT.VOC"})
      p.putDataFile(std::string("lessons/") + run.lessonFolder + "/" + lesson, lesson);
    std::vector<std::string> damageable = dataFiles;
    damageable.push_back(language + ".hsc");
    damageable.push_back("ESSEN.VOC");

    if (dice.below(2) == 0) p.host.typeAhead(plainKey(dice));
    scriptRandomUse(p.host, dice, 4000);
    p.host.setExhaustTimeout(200);  // the idle animation may run once the script is used up

    // The program ends now and then (Esc, "Ende", a closed window): start it again, as a new
    // process, until the script has been used up.
    for (int start = 0; start < 200 && !p.host.scriptDone(); ++start) {
      SCOPED_TRACE("start " + std::to_string(start));
      std::string damaged;
      std::optional<std::string> intact;
      if (dice.below(4) == 0) {
        damaged = damageable[static_cast<std::size_t>(dice.below(static_cast<int>(damageable.size())))];
        if (p.fileExists(damaged)) intact = p.readFile(damaged);
        damage(p, damaged, dice, intact.value_or(" 1 \r\n"));
      }
      const auto before = folderFiles(p);
      const int faultDice = dice.below(8);
      WriteFault fault = faultDice == 0   ? WriteFault::DiskFull
                         : faultDice == 1 ? WriteFault::ReadOnlyFolder
                                          : WriteFault::None;
      bool ended = false;
      {
        Machine machine(p.host, p.dir.path());
        std::optional<testing::FileSizeLimit> diskFull;
        std::optional<testing::ReadOnlyFolder> readOnly;
        if (fault == WriteFault::DiskFull) diskFull.emplace(1);
        if (fault == WriteFault::ReadOnlyFolder) {
          readOnly.emplace(p.dir.path());
          if (!readOnly->effective()) fault = WriteFault::None;
        }
        try {
          runProgram(machine, run.edition, "ESSEN.VOC");
        } catch (const ScriptExhausted&) {
          ended = true;  // the script ran out while the program waited: the end of the run
        }
      }
      ++starts;
      if (!damaged.empty()) ++damagedStarts;
      if (fault == WriteFault::DiskFull) ++diskFullStarts;
      if (fault == WriteFault::ReadOnlyFolder) ++readOnlyStarts;
      expectSoundFiles(run, before, folderFiles(p), damaged, fault);
      if (!damaged.empty()) restore(p, damaged, intact);
      if (ended || ::testing::Test::HasFailure()) break;
    }
    EXPECT_TRUE(p.host.scriptDone());
  }
  // The runs did meet what they are for.
  EXPECT_GT(starts, static_cast<int>(useRuns().size()));
  EXPECT_GT(damagedStarts, 0);
  EXPECT_GT(diskFullStarts, 0);
  EXPECT_GT(readOnlyStarts, 0) << "a write-protected folder could not be made here";
  std::printf("%d starts: %d with a damaged file, %d with a full disk, %d in a write-protected folder\n",
              starts, damagedStarts, diskFullStarts, readOnlyStarts);
}

}  // namespace
}  // namespace glossomat
