/*
 * Turns one fuzz input into a run of the whole program on the headless host. splitProgramInput
 * cuts the bytes into an opening byte, a script and a data file; editionOf and openingOf read the
 * opening byte, and scriptKeys and scriptFromBytes queue host events from the opening and the
 * script. ProgramRun binds a host and a machine to one process-wide temporary folder, which each
 * new ProgramRun empties of what the previous one left. Files go in with putFile or putDataFile
 * before run, and run queues every event before the program starts and consumes them.
 */
#include "harness/program_input.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "app/startup.h"

namespace glossomat::fuzz {

namespace fs = std::filesystem;

namespace {

// Keys the program gives a meaning to somewhere, plain and extended.
constexpr std::string_view PlainKeys =
    "\r\x1b\b abcdefghijklmnopqrstuvwxyz0123456789AEIOUZ@_.,-?\x84\x94\x81\xE1\x8E\x99\x9A\x1d\t\x7f";
// Indexed by the low five bits of a script byte modulo the table's length, so values past its end
// wrap to its start.
constexpr int ExtendedKeys[] = {59, 60, 72, 75, 77, 80, 73, 81, 71, 79,
                                38, 50, 31, 17, 30, 35, 48, 83, 82, 28};

// One folder for the whole process, emptied for every input: creating a folder per input
// would cost more than many runs.
const fs::path& processFolder() {
  // Built once per process; mkdtemp fills in the XXXXXX of the pattern in place, which is why it
  // is given the string's own buffer.
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "glossomat-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a working folder");
    // At exit the folder and all it holds are removed, with errors ignored.
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(processFolder(), ec);
    });
    return fs::path(pattern);
  }();
  return folder;
}

void emptyFolder(const fs::path& folder) {
  std::error_code ec;
  // The error_code overloads make a missing folder or an entry that cannot be removed be skipped
  // instead of throwing; the folder itself stays.
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    std::error_code ignored;
    fs::remove_all(entry.path(), ignored);
  }
}

int position(std::string_view bytes, std::size_t& i, int range) {
  // Advances i even past the end, so the caller's loop stops. A byte b gives b*range/256, always
  // below range: 128 with range 640 gives 320, 255 gives 637.
  const int b = i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0;
  ++i;
  return b * range / 256;
}

}  // namespace

ProgramInput splitProgramInput(const std::uint8_t* data, std::size_t size) {
  ProgramInput input;
  const auto* chars = reinterpret_cast<const char*>(data);
  if (size >= 1) input.opening = data[0];
  // The declared script length is cut to what is there: with 5 bytes and byte 1 equal to 10 the
  // script is bytes 2 to 4 and the file is empty. The views point into data, which must outlive
  // them.
  std::size_t scriptLength = size >= 2 ? std::min<std::size_t>(data[1], size - 2) : 0;
  if (size >= 2) input.script = std::string_view(chars + 2, scriptLength);
  const std::size_t fileStart = std::min(size, 2 + scriptLength);
  input.file = std::string_view(chars + fileStart, size - fileStart);
  return input;
}

const Edition& editionOf(const ProgramInput& input) {
  return (input.opening & 1) != 0 ? russianEdition() : englishEdition();
}

const Opening& openingOf(const ProgramInput& input, const std::vector<Opening>& openings) {
  // The opening byte without its edition bit picks the opening: byte 7 with five openings gives 3
  // % 5, the fourth.
  return openings[static_cast<std::size_t>(input.opening >> 1) % openings.size()];
}

void scriptFromBytes(HeadlessHost& host, std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const int b = static_cast<unsigned char>(bytes[i++]);
    // kind is 0 to 7 and arg 0 to 31.
    const int kind = b >> 5, arg = b & 31;
    switch (kind) {
      case 0:
      case 1:
        host.key(PlainKeys.substr(static_cast<std::size_t>(b) % PlainKeys.size(), 1));
        break;
      case 2:
        host.extendedKey(ExtendedKeys[static_cast<std::size_t>(arg) % std::size(ExtendedKeys)]);
        break;
      case 3:
      case 4:
      case 5: {
        const int x = position(bytes, i, 640);
        const int y = position(bytes, i, 350);
        if (kind == 5)
          host.mouseMove(x, y);
        else
          host.click(x, y, kind == 3 ? 1 : 2);
        break;
      }
      case 6:
        // arg 0 gives 0.1 s, arg 31 gives 3.2 s.
        host.pause(0.1 * (arg + 1));
        break;
      default:
        // Kind 7: with bit 2 of arg set the pointer moves to arg*20, arg*11 (arg 31 gives 620,
        // 341); otherwise the button state is arg's low two bits.
        if (arg & 4)
          host.mouseMove(arg * 20, arg * 11);
        else
          host.mouseDown(arg & 3);
        break;
    }
  }
}

void scriptKeys(HeadlessHost& host, const Opening& pieces) {
  for (std::string_view piece : pieces) {
    for (std::size_t i = 0; i < piece.size();) {
      // A NUL with a byte after it is one extended key of two bytes; a NUL at the end of a piece
      // goes alone.
      const std::size_t n = piece[i] == '\0' && i + 1 < piece.size() ? 2 : 1;
      host.key(piece.substr(i, n));
      i += n;
    }
  }
}

// The comma expression empties the shared folder before machine is built on it; host is built
// before machine, which takes it.
ProgramRun::ProgramRun(const Edition& e, double timeOfDay)
    : edition(e),
      host(timeOfDay),
      machine(host, (emptyFolder(processFolder()), processFolder()), {fs::path(GLOSSOMAT_FUZZ_DATA_DIR)}) {}

const fs::path& ProgramRun::folder() const {
  return processFolder();
}

void ProgramRun::putFile(std::string_view name, std::string_view bytes) const {
  std::ofstream out(folder() / fs::path(std::string(name)), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + std::string(name));
}

void ProgramRun::putDataFile(std::string_view name, std::string_view as) const {
  std::error_code ec;
  fs::copy_file(fs::path(GLOSSOMAT_FUZZ_DATA_DIR) / fs::path(std::string(name)),
                folder() / fs::path(std::string(as.empty() ? name : as)),
                fs::copy_options::overwrite_existing, ec);
  if (ec) throw std::runtime_error("cannot copy the data file " + std::string(name) + ": " + ec.message());
}

void ProgramRun::putShippedLesson() const {
  putDataFile(edition.hasKeyboardMap ? "lessons/russian/ESSEN.VOC" : "lessons/english/ESSEN.VOC",
              "ESSEN.VOC");
}

std::string ProgramRun::dataFileName(std::string_view extension) const {
  return edition.languageWord + std::string(extension);
}

bool ProgramRun::fileExists(std::string_view name) const {
  std::error_code ec;
  return fs::exists(folder() / fs::path(std::string(name)), ec);
}

std::string ProgramRun::readFile(std::string_view name) const {
  std::ifstream in(folder() / fs::path(std::string(name)), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every event is queued before runProgram starts, in this order: a short pause, the opening, the
// script, a pause and the closing Esc presses.
int ProgramRun::run(std::string_view commandTail, const Opening& opening, std::string_view script) {
  host.pause(0.2);
  scriptKeys(host, opening);
  scriptFromBytes(host, script);
  // Then the user leaves: Esc closes what is open and, on the main screen, ends the program.
  host.pause(0.5);
  for (int i = 0; i < 4; ++i) host.key("\x1b");
  host.setExhaustTimeout(2.0);
  try {
    return runProgram(machine, edition, std::string(commandTail));
  } catch (const ScriptExhausted&) {
    return -1;
  }
}

void runWithDataFile(const ProgramInput& input, const std::vector<Opening>& openings,
                     std::string_view extension) {
  // The shipped lesson and the file under test are both in the folder before the run, and the
  // command tail loads the lesson.
  ProgramRun p(editionOf(input));
  p.putShippedLesson();
  p.putFile(p.dataFileName(extension), input.file);
  p.run("essen.voc", openingOf(input, openings), input.script);
}

}  // namespace glossomat::fuzz
