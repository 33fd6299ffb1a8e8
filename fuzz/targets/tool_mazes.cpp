// Maze maps <-> maze file: the cells survive both ways.
#include "common/maze_levels.h"
#include "common/tools_common.h"
#include "harness/fuzz_target.h"

namespace glossomat::fuzz {
namespace {

using tools::MazeLevel;
using tools::ToolError;

// Compares only the cells of each level, pairwise by position, so levels that differ only in other
// fields still count as the same.
bool sameCells(const std::vector<MazeLevel>& a, const std::vector<MazeLevel>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].cells != b[i].cells) return false;
  return true;
}

// The lowest bit of the first byte picks the reader: 1 decodes the rest as a maze file, 0 parses
// it as map text. Input that either reader rejects is skipped.
void toolMazes(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::vector<MazeLevel> levels;
  try {
    levels =
        (data[0] & 1) != 0 ? tools::decodeMazeFile(bytes, "in.gam") : tools::parseMazeMaps(bytes, "in.txt");
  } catch (const ToolError&) {
    return;
  }
  std::vector<MazeLevel> fromFile, fromMaps;
  try {
    fromFile = tools::decodeMazeFile(tools::encodeMazeFile(levels), "encoded.gam");
    // An empty maze file has no level to write as a map (maps without one are refused).
    if (!levels.empty()) fromMaps = tools::parseMazeMaps(tools::formatMazeMaps(levels), "formatted.txt");
  } catch (const ToolError& e) {
    require(false, std::string("converted levels are refused: ") + e.what());
  }
  require(sameCells(fromFile, levels), "maps -> file -> maps changes cells");
  // Compared only when there are levels, because fromMaps stays empty otherwise.
  require(levels.empty() || sameCells(fromMaps, levels), "formatted maps change cells");
  // Each accepted level also goes through checkMazeLevel; a ToolError from there is not caught
  // here.
  for (const MazeLevel& level : levels) tools::checkMazeLevel(level);
}

}  // namespace
}  // namespace glossomat::fuzz

GLOSSOMAT_FUZZ_TARGET(tool_mazes, glossomat::fuzz::toolMazes)
