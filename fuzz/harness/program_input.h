#pragma once
// Inputs of the targets that run the whole program on the headless host. An input is
//   byte 0        which opening the target plays first (its "way in" to the screens that use
//                 the data: a menu command, a quiz, help ...), modulo the number it has
//   byte 1        n, the length of the script that follows
//   n bytes       a script of keys, clicks, drags and pauses (see scriptFromBytes)
//   the rest      the data file under test
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "editions/edition.h"
#include "host/headless/headless_host.h"
#include "platform/machine.h"

namespace glossomat::fuzz {

struct ProgramInput {
  int opening = 0;
  std::string_view script;
  std::string_view file;
};

ProgramInput splitProgramInput(const std::uint8_t* data, std::size_t size);

using Opening = std::vector<std::string_view>;
// Bit 0 of the opening byte picks the edition (1: Russian), the other bits the opening.
const Edition& editionOf(const ProgramInput& input);
const Opening& openingOf(const ProgramInput& input, const std::vector<Opening>& openings);

// Appends the events the script bytes stand for. Each byte's top three bits choose the kind:
// 0-1 a key from a table of the keys the program knows, 2 an extended key (F1, cursor keys,
// Alt with a menu letter ...), 3/4 a left/right click and 5 a pointer move at the position
// given by the next two bytes, 6 a pause of up to 3.2 s, 7 a button state (held buttons and
// drags). A missing position byte counts as 0.
void scriptFromBytes(HeadlessHost& host, std::string_view bytes);

// A program in a working folder of its own that is emptied for every input; the read-only
// data the build made are found after it, as for the installed program.
class ProgramRun {
 public:
  explicit ProgramRun(const Edition& edition, double timeOfDay = 36000.0);

  void putFile(std::string_view name, std::string_view bytes) const;
  // Copies a file the build made (from its data folder) into the working folder.
  void putDataFile(std::string_view name, std::string_view as = {}) const;
  // The edition's shipped lesson ESSEN.VOC, for the command tail "essen.voc".
  void putShippedLesson() const;
  // The edition's language word followed by the extension (".hlp" gives ENGLISCH.hlp).
  std::string dataFileName(std::string_view extension) const;
  bool fileExists(std::string_view name) const;
  std::string readFile(std::string_view name) const;
  const std::filesystem::path& folder() const;

  // Runs the program with the opening's keys, the script and, after it, Esc presses that end
  // the program as the user would. Returns the exit code, or -1 when the program still waited
  // for input after everything was used up (a normal end for a run that lands in a long wait).
  int run(std::string_view commandTail, const Opening& opening, std::string_view script);

  const Edition& edition;
  HeadlessHost host;
  Machine machine;
};

// The whole target for a read-only data file: the program of the input's edition with the
// shipped lesson loaded from the command line and the input's file saved under the edition's
// language word and the extension, driven by the input's opening and script.
void runWithDataFile(const ProgramInput& input, const std::vector<Opening>& openings,
                     std::string_view extension);

// Keys of an opening; each piece holds key texts back to back: a NUL and the scan code for an
// extended key, any other byte one key.
void scriptKeys(HeadlessHost& host, const Opening& pieces);

// Extended keys for openings.
namespace keys {
using namespace std::string_view_literals;
constexpr std::string_view AltL = "\0\x26"sv, AltM = "\0\x32"sv, AltS = "\0\x1f"sv, AltW = "\0\x11"sv,
                           AltA = "\0\x1e"sv, AltH = "\0\x23"sv, F1 = "\0\x3b"sv, Up = "\0\x48"sv,
                           Down = "\0\x50"sv, Left = "\0\x4b"sv, Right = "\0\x4d"sv;
}  // namespace keys

}  // namespace glossomat::fuzz
