// A lesson picked in the lesson chooser ("Lektion wählen") beside a shipped one, then
// paged through or asked.
#include "harness/fuzz_target.h"
#include "harness/program_input.h"

namespace glossomat::fuzz {
namespace {

void lessonChooser(const std::uint8_t* data, std::size_t size) {
  const ProgramInput in = splitProgramInput(data, size);
  static const std::vector<Opening> openings = {
      {keys::AltL, keys::Down, "\r"},                                      // the list only
      {keys::AltL, keys::Down, "\r", "\r"},                                // the first file
      {keys::AltL, keys::Down, "\r", keys::Down, "\r", keys::AltM, "\r"},  // the second, asked
  };
  ProgramRun p(editionOf(in));
  p.putShippedLesson();
  p.putFile("LEKTION.VOC", in.file);
  p.run("", openingOf(in, openings), in.script);
}

}  // namespace
}  // namespace glossomat::fuzz

GLOSSOMAT_FUZZ_TARGET(lesson_chooser, glossomat::fuzz::lessonChooser)
