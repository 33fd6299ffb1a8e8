// The maze file: the game started from the menu, played with the script's keys.
#include "harness/fuzz_target.h"
#include "harness/program_input.h"

namespace glossomat::fuzz {
namespace {

void mazeFile(const std::uint8_t* data, std::size_t size) {
  const ProgramInput in = splitProgramInput(data, size);
  // Up first: every shipped level starts with the way up open.
  static const std::vector<Opening> openings = {
      {keys::AltM, keys::Down, keys::Down, "\r"},
      {keys::AltM, keys::Down, keys::Down, "\r", keys::Up, keys::Up, keys::Up},
  };
  runWithDataFile(in, openings, ".gam");
}

}  // namespace
}  // namespace glossomat::fuzz

GLOSSOMAT_FUZZ_TARGET(maze_file, glossomat::fuzz::mazeFile)
