// The help file: F1 wherever the program waits, and the menu command "Hilfe".
#include "harness/fuzz_target.h"
#include "harness/program_input.h"

namespace glossomat::fuzz {
namespace {

void helpFile(const std::uint8_t* data, std::size_t size) {
  const ProgramInput in = splitProgramInput(data, size);
  static const std::vector<Opening> openings = {
      {keys::F1},                                            // main screen
      {keys::AltH, "\r"},                                    // "Hilfe"
      {keys::AltL, keys::Down, "\r", keys::F1},              // the chooser
      {keys::AltM, "\r", keys::F1},                          // an answer
      {keys::AltM, keys::Down, keys::Down, "\r", keys::F1},  // the maze
      {keys::AltL, keys::Down, keys::Down, "\r", keys::F1},  // keyboard adaptation (Russian)
      {keys::AltL, "\r", keys::F1},                          // the editor
      {keys::AltM, keys::F1},                                // a menu
  };
  runWithDataFile(in, openings, ".hlp");
}

}  // namespace
}  // namespace glossomat::fuzz

GLOSSOMAT_FUZZ_TARGET(help_file, glossomat::fuzz::helpFile)
