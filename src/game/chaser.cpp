#include "game/chaser.h"

#include <algorithm>
#include <cstdlib>

#include "game/maze_board.h"
#include "game/maze_game.h"
#include "screen/glyph_set.h"
#include "sound/effects.h"

namespace glossomat {

namespace {

constexpr double SecondsPerDay = 86400.0;
constexpr int ChaserWidth = 8;
constexpr int ChaserHeight = 14;

int chaserTargetX(const MazeGameState& maze) {
  return figureX(maze.chaserCol);
}
int chaserTargetY(const MazeGameState& maze) {
  return cellY(maze.chaserRow);
}

void saveChaserBackground(Program& program) {
  MazeGameState& maze = program.maze;
  // One pixel wider than the figure, as the screen under it has always been kept.
  program.machine.screen.grab(maze.chaserX, maze.chaserY, maze.chaserX + ChaserWidth,
                              maze.chaserY + ChaserHeight - 1, maze.chaserSave);
}

int sign(int v) {
  return (v > 0) - (v < 0);
}

// A bounce stops a forward step (+1 becomes 0) and turns a backward one round (-1 becomes
// 2, which the next pass makes +1).
void bounce(int& step) {
  step = 1 - step;
}

bool open(const Program& program, int row, int column) {
  return boardCell(program, row, column) != mazeCell::Wall;
}

// Keeps the way with a chance of one in four, otherwise heads for the first, second or
// third open neighbour (right, left, down, up). It does not aim at the player.
void chooseDirection(Program& program) {
  MazeGameState& maze = program.maze;
  int n = static_cast<int>(4 * program.machine.rnd());
  const int r = maze.chaserRow, c = maze.chaserCol;
  struct Neighbour {
    bool exists;
    int row, col;
    int* step;
    int value;
  };
  const Neighbour neighbours[] = {
      {c < MazeColumns, r, c + 1, &maze.chaserStepX, 1},
      {c > 1, r, c - 1, &maze.chaserStepX, -1},
      {r < MazeRows, r + 1, c, &maze.chaserStepY, 1},
      {r > 1, r - 1, c, &maze.chaserStepY, -1},
  };
  for (const Neighbour& nb : neighbours) {
    if (!nb.exists || !open(program, nb.row, nb.col)) continue;
    if (--n == 0) {
      *nb.step = nb.value;
      return;
    }
  }
}

// Takes the chosen step on one axis: back again off a wall or off the level's edge,
// bouncing the step.
void stepAxis(Program& program, int& coordinate, int& step, int highest) {
  MazeGameState& maze = program.maze;
  coordinate += step;
  if (boardCell(program, maze.chaserRow, maze.chaserCol) == mazeCell::Wall) {
    coordinate -= step;
    bounce(step);
  }
  if (coordinate < 1) {
    coordinate = 1;
    bounce(step);
  } else if (coordinate > highest) {
    coordinate = highest;
    bounce(step);
  }
}

// Seconds since the chaser was sent away, also when midnight has passed meanwhile.
double awayFor(Program& program) {
  double elapsed = program.machine.timer() - program.maze.chaserAwaySince;
  if (elapsed < 0) elapsed += SecondsPerDay;
  return elapsed;
}

}  // namespace

void placeChaser(Program& program) {
  MazeGameState& maze = program.maze;
  Machine& m = program.machine;
  m.randomize(m.timer());
  maze.chaserRow = 2;
  const int first = static_cast<int>(10 * m.rnd()) + 1;
  std::fill(maze.chaserSave.begin(), maze.chaserSave.end(), Word{0});
  maze.chaserStepX = maze.chaserStepY = 0;
  // The first dot of row 2 from the drawn column on; a row without one there is searched
  // from its start, and without any dot the chaser stays on the drawn column.
  maze.chaserCol = first;
  bool found = false;
  for (int c = first; c <= MazeColumns && !found; ++c)
    if (boardCell(program, maze.chaserRow, c) == mazeCell::Dot) {
      maze.chaserCol = c;
      found = true;
    }
  for (int c = 1; c < first && !found; ++c)
    if (boardCell(program, maze.chaserRow, c) == mazeCell::Dot) {
      maze.chaserCol = c;
      found = true;
    }
  maze.chaserX = chaserTargetX(maze);
  maze.chaserY = chaserTargetY(maze);
  saveChaserBackground(program);
}

void eraseChaser(Program& program) {
  MazeGameState& maze = program.maze;
  program.machine.screen.put(maze.chaserX, maze.chaserY, maze.chaserSave, PutMode::Copy);
}

void stepChaser(Program& program) {
  MazeGameState& maze = program.maze;
  if (maze.chaserAway) {
    if (awayFor(program) < ChaserAwaySeconds) return;
    maze.chaserAway = false;
    maze.chaserAwaySince = 0;
    saveChaserBackground(program);
  }
  if (std::abs(maze.chaserStepY) > 1) maze.chaserStepY = 1;
  if (std::abs(maze.chaserStepX) > 1) maze.chaserStepX = 1;
  eraseChaser(program);

  const int tx = chaserTargetX(maze);
  if (maze.chaserX != tx) {
    maze.chaserX += maze.chaserStepX;
    if (maze.chaserStepX == 0) maze.chaserStepX = sign(tx - maze.chaserX);
  }
  const int ty = chaserTargetY(maze);
  if (maze.chaserY != ty) {
    maze.chaserY += maze.chaserStepY;
    if (maze.chaserStepY == 0) maze.chaserStepY = sign(ty - maze.chaserY);
  }
  if (maze.chaserX == tx && maze.chaserY == ty) {
    chooseDirection(program);
    stepAxis(program, maze.chaserCol, maze.chaserStepX, MazeColumns);
    stepAxis(program, maze.chaserRow, maze.chaserStepY, MazeRows);
  }

  saveChaserBackground(program);
  drawGlyph(program, ChaserGlyph + maze.chaserPhase, maze.chaserX, maze.chaserY, PutMode::Or);

  const bool caught = std::abs(16 * maze.playerCol + 112 - maze.chaserX) < 8 &&
                      std::abs(14 * maze.playerRow + 154 - maze.chaserY) < 14;
  if (caught) program.keyCode = 27;
  if (program.keyCode == 27 && maze.bombs > 0) {
    eraseChaser(program);
    maze.chaserAway = true;
    maze.chaserAwaySince = program.machine.timer();
    maze.bombs -= 1;
    program.keyCode = 0;
    playEffect(program, effect::ChaserDriven);
    drawStatusBar(program);
  }
}

}  // namespace glossomat
