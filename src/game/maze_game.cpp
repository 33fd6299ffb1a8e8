#include "game/maze_game.h"

#include <cmath>
#include <string>

#include "frame/number_format.h"
#include "game/chaser.h"
#include "game/door_question.h"
#include "game/maze_board.h"
#include "help/help.h"
#include "input/keys.h"
#include "platform/cp437.h"
#include "screen/glyph_set.h"
#include "screen/ticker.h"
#include "screen/titled_frame.h"
#include "sound/effects.h"

namespace glossomat {

namespace {

constexpr int StartRow = 9;  // the player starts every level in this row
constexpr int ExitRow = 1;
constexpr int BumpsBeforeBlast = 50;
constexpr double IdlePassWait = 0.0001;  // until the clock's next tick

enum class PassOutcome { NextLevel, Caught, Quit };

int dotsEaten(const MazeGameState& maze) {
  return static_cast<int>(std::floor(maze.points / 10));
}

void drawPlayfieldFrame(Program& program) {
  drawTitledFrame(program, PlayfieldX, PlayfieldY, PlayfieldWidth, PlayfieldHeight, 0, std::string_view{});
}

void discardPendingKeys(Program& program) {
  while (!program.machine.inkey().empty()) {
  }
}

void disc(Screen& screen, int x, int y, int colour) {
  screen.circle(x, y, 2, colour);
  screen.floodFill(x, y, colour, colour);
}

// A cell the player may step onto as far as the board goes: the level, and row 0 above it
// (the way out). The board's other edges stay closed even where a level leaves them open.
bool insidePlayerArea(int row, int column) {
  return row >= 0 && row <= MazeRows && column >= 1 && column <= MazeColumns;
}

// Sets the step from a cursor key; other keys keep it.
void stepFromKey(MazeGameState& maze, int code) {
  switch (code) {
    case key::Left:
      maze.stepCol = -1, maze.stepRow = 0;
      break;
    case key::Right:
      maze.stepCol = 1, maze.stepRow = 0;
      break;
    case key::Up:
      maze.stepCol = 0, maze.stepRow = -1;
      break;
    case key::Down:
      maze.stepCol = 0, maze.stepRow = 1;
      break;
    default:
      break;
  }
}

// The 51st push against a wall while a bomb is held: the wall goes up in flames.
void blastWall(Program& program) {
  MazeGameState& maze = program.maze;
  Screen& screen = program.machine.screen;
  stepFromKey(maze, program.keyCode);
  const int row = maze.playerRow + maze.stepRow, col = maze.playerCol + maze.stepCol;
  setBoardCell(program, row, col, mazeCell::Empty);
  const int cx = 16 * col + 112, cy = 14 * row + 160;
  playEffect(program, effect::WallBlasted);
  for (int r = 1; r <= 9; ++r) screen.circle(cx, cy, r, 14);
  playEffect(program, effect::WallBlasted);
  for (int r = 1; r <= 9; ++r) screen.circle(cx, cy, r, 0);
  playEffect(program, effect::WallBlasted);
  maze.bombs -= 1;
  maze.stepCol = maze.stepRow = 0;
  drawStatusBar(program);
  discardPendingKeys(program);
}

void move(Program& program) {
  MazeGameState& maze = program.maze;
  const int row = maze.playerRow + maze.stepRow, col = maze.playerCol + maze.stepCol;
  if (!insidePlayerArea(row, col)) {
    maze.stepCol = maze.stepRow = 0;
    return;
  }
  if (boardCell(program, row, col) != mazeCell::Wall) {
    maze.playerCol = col;
    maze.playerRow = row;
    maze.bumpCount = 0;
    return;
  }
  maze.stepCol = maze.stepRow = 0;
  if (maze.bombs > 0) {
    maze.bumpCount += 1;
    if (maze.bumpCount > BumpsBeforeBlast) blastWall(program);
  }
}

// True when the player has left the level through row 0. Row 1 is closed while dots are
// left and no key is held.
bool applyExitRule(MazeGameState& maze) {
  if (dotsEaten(maze) < maze.dotTarget && maze.keys == 0) {
    if (maze.playerRow <= ExitRow) {
      maze.playerRow = ExitRow + 1;
      maze.stepRow = 0;
    }
    return false;
  }
  return maze.playerRow < ExitRow;
}

void openDoor(Program& program) {
  MazeGameState& maze = program.maze;
  if (askDoorQuestion(program)) {
    setBoardCell(program, maze.playerRow, maze.playerCol, mazeCell::OpenDoor);
    maze.trailImage = mazeCell::Empty;
    drawMazeCell(program, maze.playerRow, maze.playerCol);
    playEffect(program, effect::DoorOpens);
  } else {
    playEffect(program, effect::Wrong);
    maze.playerCol -= maze.stepCol;
    maze.playerRow -= maze.stepRow;
    maze.stepCol = maze.stepRow = 0;
  }
}

void takeWhatLiesHere(Program& program) {
  MazeGameState& maze = program.maze;
  const int r = maze.playerRow, c = maze.playerCol;
  if (boardCell(program, r, c) == mazeCell::Dot) {
    maze.points += 10;
    setBoardCell(program, r, c, mazeCell::Empty);
    maze.trailImage = mazeCell::Empty;
    playEffect(program, effect::Dot);
  }
  if (boardCell(program, r, c) == mazeCell::OpenDoor) maze.trailImage = mazeCell::Empty;
  if (boardCell(program, r, c) == mazeCell::Key) {
    maze.trailImage = mazeCell::Empty;
    maze.keys += 1;
    playEffect(program, effect::Key);
    setBoardCell(program, r, c, mazeCell::Empty);
    drawStatusBar(program);
  }
  if (boardCell(program, r, c) == mazeCell::Bomb) {
    maze.trailImage = mazeCell::Empty;
    maze.bombs += 1;
    playEffect(program, effect::Bomb);
    setBoardCell(program, r, c, mazeCell::Empty);
    drawStatusBar(program);
  }
  if (boardCell(program, r, c) == mazeCell::Bonus) {
    setBoardCell(program, r, c, mazeCell::Empty);
    program.machine.screen.fillBox(16 * c + 107, 14 * r + 154, 16 * c + 117, 14 * r + 165, 0);
    playEffect(program, effect::Bonus);
    maze.bonusCount += 1;
  }
}

// Returns false when no further level exists.
bool startLevel(Program& program) {
  MazeGameState& maze = program.maze;
  if (maze.chaserX > 0 && maze.chaserY > 0) eraseChaser(program);
  // A level left before all its dots were eaten costs the key that opened the way.
  if (dotsEaten(maze) < maze.dotTarget) maze.keys = std::max(maze.keys - 1, 0.0f);
  maze.dotTarget = static_cast<float>(dotsEaten(maze));
  if (!readMazeLevel(program)) return false;
  if (maze.points > 0) playEffect(program, effect::NextLevel);
  drawMazeBoard(program);
  placeChaser(program);
  maze.playerPhase = 0;
  maze.stepCol = maze.stepRow = 0;
  program.helpTopic = helpTopics::MazeGame;
  drawStatusBar(program);
  maze.playerRow = StartRow;
  maze.playerCol = maze.startCol;
  setBoardCell(program, StartRow, maze.startCol, mazeCell::Empty);
  maze.points += 10;
  return true;
}

PassOutcome play(Program& program) {
  MazeGameState& maze = program.maze;
  Machine& m = program.machine;
  for (;;) {
    drawGlyph(program, PlayerGlyph + maze.playerPhase, figureX(maze.playerCol), cellY(maze.playerRow),
              PutMode::Copy);
    if (++maze.playerTicks > 10) {
      maze.playerPhase = 1 - maze.playerPhase;
      maze.playerTicks = 0;
    }
    if (++maze.chaserTicks > 5) {
      maze.chaserPhase = 1 - maze.chaserPhase;
      maze.chaserTicks = 0;
    }
    program.keyCode = 0;
    program.keyText = m.inkey();
    stepTicker(program, TickerStep);
    stepChaser(program);
    if (program.keyCode == key::Esc) return PassOutcome::Caught;
    if (program.keyText.empty()) {
      waitSeconds(program, IdlePassWait);
      continue;
    }
    readKeyCode(program);
    if (program.keyCode == key::Esc) return PassOutcome::Quit;
    if (program.keyCode == key::F1) showHelp(program, program.helpTopic);
    stepFromKey(maze, program.keyCode);
    if (program.gameCheatMode == 1 && program.keyCode == SkipLevelKey) return PassOutcome::NextLevel;
    move(program);
    if (applyExitRule(maze)) return PassOutcome::NextLevel;
    if (boardCell(program, maze.playerRow, maze.playerCol) == mazeCell::Door) openDoor(program);
    takeWhatLiesHere(program);
    if (maze.playerCol > 0 || maze.playerRow > 0)
      drawGlyph(program, maze.trailImage, figureX(maze.playerCol - maze.stepCol),
                cellY(maze.playerRow - maze.stepRow), PutMode::Copy);
  }
}

void showEnding(Program& program, std::string_view message, int column) {
  Screen& screen = program.machine.screen;
  const MazeGameState& maze = program.maze;
  discardPendingKeys(program);
  drawPlayfieldFrame(program);
  screen.setColour(15);
  screen.locate(16, column);
  screen.print(message);
  screen.locate(18, 26);
  screen.print("Sie haben" + formatNumber(maze.bonusCount * 300 + maze.points) + "Punkte erreicht.");
  // The arrow key that steered the player is often still held: its auto-repeat would end
  // the wait before the message could be read.
  waitKeyPressOrClick(program);
}

void leaveGame(Program& program) {
  stepTicker(program, TickerSave);
  program.machine.screen.fillBox(1, 159, 640, 334, 0);
  stepTicker(program, TickerRestore);
  closeMazeFile(program);
}

}  // namespace

void drawStatusBar(Program& program) {
  const MazeGameState& maze = program.maze;
  Screen& screen = program.machine.screen;
  screen.fillBox(450, 311, 522, 315, 7);
  int i = 1;
  for (; i <= maze.keys; ++i) disc(screen, 522 - 6 * i, 313, 0);
  for (; i <= maze.keys + maze.bombs; ++i) disc(screen, 522 - 6 * i, 313, 4);
}

void runMazeGame(Program& program) {
  MazeGameState& maze = program.maze;
  maze = MazeGameState{};
  // The cell the player leaves is wiped with the empty cell's image from the start; slot 0
  // would stamp whatever the glyph set holds there (a Cyrillic letter) into the maze.
  maze.trailImage = mazeCell::Empty;
  if (!openMazeFile(program)) return;
  maze.points = 0;
  drawPlayfieldFrame(program);
  maze.dotTarget = 0;
  maze.keys = maze.bombs = 0;
  for (;;) {
    if (!startLevel(program)) {
      playEffect(program, effect::NextLevel);
      showEnding(program, "Gewonnen, gratuliere!", 30);
      break;
    }
    const PassOutcome outcome = play(program);
    if (outcome == PassOutcome::NextLevel) continue;
    if (outcome == PassOutcome::Caught) {
      playEffect(program, effect::Caught);
      showEnding(program, "Sie haben sich fangen lassen.", 26);
    }
    break;
  }
  leaveGame(program);
}

}  // namespace glossomat
