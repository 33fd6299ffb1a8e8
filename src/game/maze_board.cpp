#include "game/maze_board.h"

#include <string>

#include "frame/trap.h"
#include "quiz/word_boxes.h"
#include "screen/glyph_set.h"

namespace glossomat {

namespace {

constexpr int HighestCellByte = 6;  // bytes 0-6 are the cells a level is made of

bool onBoard(int row, int column) {
  return row >= 0 && row < MazeGameState::BoardRows && column >= 0 && column < MazeGameState::BoardColumns;
}

// A byte the game has no meaning for would name glyph slots beyond the table (or the
// figures'); it is read as a wall, so the level stays closed and draws correctly.
int cellCodeOf(unsigned char b) {
  return b <= HighestCellByte ? 2 * b + mazeCell::Dot : mazeCell::Wall;
}

}  // namespace

int boardCell(const Program& program, int row, int column) {
  if (!onBoard(row, column)) return mazeCell::Wall;
  return program.maze.board[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void setBoardCell(Program& program, int row, int column, int code) {
  if (!onBoard(row, column)) return;
  program.maze.board[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] =
      static_cast<std::int16_t>(code);
}

bool openMazeFile(Program& program) {
  Files& files = program.machine.files;
  program.maze.board = {};
  files.close(MazeChannel);
  // Input, not byte access: a file kept only in the read-only data folder is found, and a
  // missing one is not created empty in the working folder.
  if (files.open(MazeChannel, program.languageWord + ".gam", FileMode::Input) != 0) return false;
  program.maze.fileOpen = true;
  return true;
}

void closeMazeFile(Program& program) {
  program.machine.files.close(MazeChannel);
  program.maze.fileOpen = false;
}

bool readMazeLevel(Program& program) {
  Files& files = program.machine.files;
  bool complete = true;
  armTrap(program);
  for (int r = 1; r <= MazeRows && complete; ++r) {
    for (int c = 1; c <= MazeColumns; ++c) {
      if (files.eof(MazeChannel) || program.errorFlag != 0) {
        complete = false;
        break;
      }
      std::string byte;
      trap(program, files.readByte(MazeChannel, byte));
      const auto b = byte.empty() ? 0 : static_cast<unsigned char>(byte[0]);
      setBoardCell(program, r, c, cellCodeOf(b));
    }
  }
  disarmTrap(program);
  return complete;
}

void drawMazeCell(Program& program, int row, int column) {
  const int code = boardCell(program, row, column);
  drawGlyph(program, code, cellX(column), cellY(row), PutMode::Copy);
  drawGlyph(program, code + 1, cellX(column) + 8, cellY(row), PutMode::Copy);
}

void drawMazeBoard(Program& program) {
  MazeGameState& maze = program.maze;
  Screen& screen = program.machine.screen;
  for (const BoxArea& box : {LeftWordBoxInner, RightWordBoxInner})
    screen.fillBox(box.x1, box.y1, box.x2, box.y2, 0);
  for (int r = 1; r <= MazeRows; ++r) {
    for (int c = 1; c <= MazeColumns; ++c) {
      int code = boardCell(program, r, c);
      if (code == mazeCell::Start) {
        code = mazeCell::Dot;
        maze.startCol = c;
      }
      if (code == mazeCell::BonusAsRead) code = mazeCell::Bonus;
      if (code == mazeCell::Dot) maze.dotTarget += 1;
      setBoardCell(program, r, c, code);
      drawMazeCell(program, r, c);
    }
  }
}

}  // namespace glossomat
