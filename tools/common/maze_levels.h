#pragma once
// Maze levels: readable maps <-> the maze file (250 bytes per level, one byte per cell, row by
// row), the checks a level must pass for the game to be playable, and level pictures.
//
// Map format: a header line "level" (anything after it is a title), then 10 rows of 25 cells:
//   '.' dot   'S' start marker   '#' wall   '?' question door   'K' key   'B' bomb   '$' bonus
// Lines starting with ';' are comments; blank lines are ignored.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/ega_picture.h"
#include "common/glyph_art.h"

namespace glossomat::tools {

constexpr int MazeRows = 10;
constexpr int MazeCols = 25;
constexpr int MazeLevelBytes = MazeRows * MazeCols;

namespace cell {
constexpr std::uint8_t Dot = 0, Start = 1, Wall = 2, Door = 3, Key = 4, Bomb = 5, Bonus = 6;
}

struct MazeLevel {
  std::string title;
  int sourceLine = 0;  // header line in the map file, 0 when read from a maze file
  std::array<std::uint8_t, MazeLevelBytes> cells{};
  // Rows and columns counted from 1, as the game counts them.
  std::uint8_t at(int row, int col) const {
    return cells[static_cast<std::size_t>((row - 1) * MazeCols + col - 1)];
  }
};

// ToolError naming file and line for a malformed map or an unknown cell character.
std::vector<MazeLevel> parseMazeMaps(std::string_view text, const std::string& fileName);
std::string formatMazeMaps(const std::vector<MazeLevel>& levels);

std::string encodeMazeFile(const std::vector<MazeLevel>& levels);
// A length that is not a whole number of levels is refused (the game would drop the rest).
std::vector<MazeLevel> decodeMazeFile(std::string_view bytes, const std::string& fileName);

// Everything wrong with one level, each message naming the rule; empty when it is playable.
std::vector<std::string> checkMazeLevel(const MazeLevel& level);

// The column of the start marker the game uses (the last in reading order), 0 when none.
int mazeStartColumn(const MazeLevel& level);

// The level as the game first draws it: 25 x 10 cells of 16 x 14 pixels, the player on its
// start cell, with a frame around.
EgaPicture mazePicture(const MazeLevel& level, const GlyphSet& glyphs);

}  // namespace glossomat::tools
