// The statistics file: read at start-up, shown on "Erfolgsübersicht", added to by a quiz and
// written back at the end. Whatever it held, what the program writes is well-formed.
#include "harness/fuzz_target.h"
#include "harness/program_input.h"
#include "support/written_files.h"

namespace glossomat::fuzz {
namespace {

void statisticsFile(const std::uint8_t* data, std::size_t size) {
  const ProgramInput in = splitProgramInput(data, size);
  static const std::vector<Opening> openings = {
      {keys::AltM, keys::Down, "\r"},  // "Erfolgsübersicht"
      {keys::AltM, "\r"},              // a quiz, then the user goes on with the script
      {},
  };
  ProgramRun p(editionOf(in));
  const std::string name = p.dataFileName(".hsc");
  p.putShippedLesson();
  p.putFile(name, in.file);
  p.run("essen.voc", openingOf(in, openings), in.script);
  const std::string written = p.readFile(name);
  if (written == in.file) return;  // the program ended before writing
  const std::string problem = statisticsProblem(written);
  require(problem.empty(), "the written statistics file: " + problem);
}

}  // namespace
}  // namespace glossomat::fuzz

GLOSSOMAT_FUZZ_TARGET(statistics_file, glossomat::fuzz::statisticsFile)
