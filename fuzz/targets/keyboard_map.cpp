// The Russian edition's keyboard map: loaded at start-up, applied to answers and to the
// editor's foreign words, changed on the keyboard adaptation screen and written back.
#include "harness/fuzz_target.h"
#include "harness/program_input.h"
#include "support/written_files.h"

namespace glossomat::fuzz {
namespace {

void keyboardMap(const std::uint8_t* data, std::size_t size) {
  const ProgramInput in = splitProgramInput(data, size);
  static const std::vector<Opening> openings = {
      {keys::AltL, keys::Down, keys::Down, "\r"},  // "Russ. Tastatur"
      {keys::AltS, "\r", keys::AltM, "\r"},        // answers in Russian
      {keys::AltL, "\r"},                          // the editor
  };
  ProgramRun p(russianEdition());
  p.putShippedLesson();
  p.putFile("RUSSISCH.kbd", in.file);
  p.run("essen.voc", openings[static_cast<std::size_t>(in.opening) % openings.size()], in.script);
  const std::string written = p.readFile("RUSSISCH.kbd");
  if (written == in.file) return;  // not written again
  const std::string problem = keyboardMapProblem(written);
  require(problem.empty(), "the written keyboard map: " + problem);
}

}  // namespace
}  // namespace glossomat::fuzz

GLOSSOMAT_FUZZ_TARGET(keyboard_map, glossomat::fuzz::keyboardMap)
