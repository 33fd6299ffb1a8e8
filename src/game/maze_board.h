#pragma once
// The maze file and the board that holds the current level: reading one level after the
// other, and drawing the board on the playfield.
#include <cstdint>

#include "frame/program.h"

namespace glossomat {

// Cell codes on the board. A file byte b is read as 2b + 83; the code is also the glyph
// slot of the cell's left half (the right half is the slot one higher).
namespace mazeCell {
constexpr int Outside = 0;  // row 0 and column 0: never part of a level, passable
constexpr int Bonus = 45;   // a bonus cell once it has been drawn
constexpr int Dot = 83;
constexpr int Start = 85;     // the start marker as read
constexpr int OpenDoor = 85;  // a question door after a right answer
constexpr int Wall = 87;
constexpr int Door = 89;
constexpr int Key = 91;
constexpr int Bomb = 93;
constexpr int BonusAsRead = 95;
constexpr int Empty = 99;
}  // namespace mazeCell

// Glyph slots of the moving figures (two frames each).
constexpr int ChaserGlyph = 95;
constexpr int PlayerGlyph = 97;

constexpr int MazeRows = 10;
constexpr int MazeColumns = 25;
constexpr int MazeLevelBytes = MazeRows * MazeColumns;
// The channel the maze file stays open on while a game lasts.
constexpr int MazeChannel = 2;

// Top-left pixel of cell (row, column); the figures stand 4 pixels further right.
constexpr int cellX(int column) {
  return 16 * column + 104;
}
constexpr int cellY(int row) {
  return 14 * row + 154;
}
constexpr int figureX(int column) {
  return 16 * column + 108;
}

// The code of board cell (row, column), Wall for anything off the board, so that nothing
// ever reads outside it.
int boardCell(const Program& program, int row, int column);
// Sets a board cell; cells off the board are left alone.
void setBoardCell(Program& program, int row, int column, int code);

// Opens languageWord + ".gam" for reading (also from the read-only data folder) and clears
// the board. False when it cannot be opened.
bool openMazeFile(Program& program);
void closeMazeFile(Program& program);

// Reads the next 250 bytes into rows 1-10, columns 1-25. False when the file ends (or a read
// fails) before the level is complete: no further level exists.
bool readMazeLevel(Program& program);

// Clears both word boxes and draws all 250 cells: start markers become dots (the last one
// in reading order gives the start column), bonus cells take their drawn code, and every
// dot adds one to the dot target.
void drawMazeBoard(Program& program);

// Draws the two glyph halves of one cell as its code says.
void drawMazeCell(Program& program, int row, int column);

}  // namespace glossomat
