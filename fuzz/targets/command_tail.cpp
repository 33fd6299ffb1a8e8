// The command tail (the lesson to load, "?" for the banner), beside a shipped lesson.
#include "harness/fuzz_target.h"
#include "harness/program_input.h"

namespace glossomat::fuzz {
namespace {

void commandTail(const std::uint8_t* data, std::size_t size) {
  const ProgramInput in = splitProgramInput(data, size);
  static const std::vector<Opening> openings = {
      {},
      {keys::AltM, "\r"},
  };
  ProgramRun p(editionOf(in));
  p.putShippedLesson();
  const int exitCode = p.run(in.file, openingOf(in, openings), in.script);
  if (in.file.find('?') != std::string_view::npos) {
    require(exitCode == 0 && !p.fileExists(p.dataFileName(".hsc")),
            "a tail with \"?\" shows the banner and writes nothing");
  }
}

}  // namespace
}  // namespace glossomat::fuzz

GLOSSOMAT_FUZZ_TARGET(command_tail, glossomat::fuzz::commandTail)
