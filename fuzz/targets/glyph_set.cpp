// The glyph set: loaded at start-up and drawn by the pointer figure and its idle animation,
// the Cyrillic letters and the letter table, the keyboard adaptation and the maze.
#include "harness/fuzz_target.h"
#include "harness/program_input.h"

namespace glossomat::fuzz {
namespace {

void glyphSet(const std::uint8_t* data, std::size_t size) {
  const ProgramInput in = splitProgramInput(data, size);
  static const std::vector<Opening> openings = {
      {},                                          // the main screen, pointer and animation
      {keys::AltM, keys::Down, keys::Down, "\r"},  // the maze
      {keys::AltS, "\r", keys::AltM, "\r"},        // answers in the foreign language
      {keys::AltL, keys::Down, keys::Down, "\r"},  // keyboard adaptation (Russian)
      {keys::AltL, "\r"},                          // the editor
  };
  runWithDataFile(in, openings, ".FON");
}

}  // namespace
}  // namespace glossomat::fuzz

GLOSSOMAT_FUZZ_TARGET(glyph_set, glossomat::fuzz::glyphSet)
