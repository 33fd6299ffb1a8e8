// A lesson named on the command line: loaded at start-up, then paged through, asked in a
// quiz either way, shown in the editor or asked at the maze's doors.
#include "harness/fuzz_target.h"
#include "harness/program_input.h"
#include "support/written_files.h"

namespace glossomat::fuzz {
namespace {

void requireWrittenLessons(const ProgramRun& p) {
  for (const auto& entry : std::filesystem::directory_iterator(p.folder())) {
    const std::string name = entry.path().filename().string();
    if (name == "LEKTION.VOC" || name.size() < 4 || name.substr(name.size() - 4) != ".VOC") continue;
    const std::string problem = lessonFileProblem(name, p.readFile(name));
    require(problem.empty(), "the saved lesson " + name + ": " + problem);
  }
}

void lessonAtStart(const std::uint8_t* data, std::size_t size) {
  const ProgramInput in = splitProgramInput(data, size);
  static const std::vector<Opening> openings = {
      {},                                                // paging with the script's keys
      {keys::AltM, "\r"},                                // "Vokabeln prüfen"
      {keys::AltS, keys::Down, "\r", keys::AltM, "\r"},  // the other direction
      {keys::AltL, "\r"},                                // "Lektion eingeben"
      {keys::AltM, keys::Down, keys::Down, "\r"},        // the maze, its doors ask the lesson
  };
  ProgramRun p(editionOf(in));
  p.putFile("LEKTION.VOC", in.file);
  p.run("lektion.voc", openingOf(in, openings), in.script);
  requireWrittenLessons(p);
}

}  // namespace
}  // namespace glossomat::fuzz

GLOSSOMAT_FUZZ_TARGET(lesson_at_start, glossomat::fuzz::lessonAtStart)
