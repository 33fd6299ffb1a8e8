// The chaser: its approach and catch, bouncing off walls, the bomb that drives it away, and
// whole games in which it catches the player.
#include "game/chaser.h"

#include <gtest/gtest.h>

#include "input/keys.h"
#include "maze_fixture.h"

namespace glossomat {
namespace {

// A vertical corridor in column 12 from row 2 (the chaser's only dot) down to the start.
std::string corridor(char above) {
  std::string row8 = "###########.#############";
  row8[11] = above;
  return levelBytes({
      "#########################",
      "###########.#############",
      "###########.#############",
      "###########.#############",
      "###########.#############",
      "###########.#############",
      "###########.#############",
      row8,
      "###########S#############",
      "#########################",
  });
}

constexpr int CaughtFirstTone = 800;
constexpr int DrivenAwayFirstTone = 65;  // C of the low jingle

class Chaser : public MazeTest {
 protected:
  // An enclosed board with the player in (5, 10) and the chaser heading for (r, c).
  void setUpBoard() {
    for (auto& row : program.maze.board) row.fill(87);
    for (int c = 5; c <= 15; ++c) setBoardCell(program, 5, c, 83);
    program.maze.playerRow = 5;
    program.maze.playerCol = 10;
  }
  void chaserAt(int x, int y, int row, int col, int stepX, int stepY) {
    MazeGameState& m = program.maze;
    m.chaserX = x, m.chaserY = y, m.chaserRow = row, m.chaserCol = col;
    m.chaserStepX = stepX, m.chaserStepY = stepY;
  }
  // Passes until a catch, at most `limit`.
  int passesToCatch(int limit) {
    for (int n = 1; n <= limit; ++n) {
      program.keyCode = 0;
      stepChaser(program);
      if (program.keyCode == key::Esc) return n;
    }
    return -1;
  }
};

TEST_F(Chaser, CatchesWhenTheFiguresOverlap) {
  const struct {
    const char* from;
    int startCol, stepX, passes;
  } cases[] = {{"standing on the player's cell", 10, 0, 1},
               {"from the left", 9, 1, 13},
               {"from the right", 11, -1, 5}};
  for (const auto& c : cases) {
    setUpBoard();
    chaserAt(figureX(c.startCol), cellY(5), 5, 10, c.stepX, 0);
    EXPECT_EQ(passesToCatch(20), c.passes) << c.from;
  }
}

TEST_F(Chaser, BouncesOffWallsLeftwardsBackAndRightwardsToAStop) {
  for (auto& row : program.maze.board) row.fill(87);
  setBoardCell(program, 5, 10, 83);  // a cell walled in on every side
  program.maze.playerRow = 9, program.maze.playerCol = 1;
  chaserAt(figureX(10), cellY(5), 5, 10, -1, 0);
  stepChaser(program);
  EXPECT_EQ(program.maze.chaserCol, 10);
  EXPECT_EQ(program.maze.chaserStepX, 2);  // turned round
  stepChaser(program);
  EXPECT_EQ(program.maze.chaserStepX, 0);  // heading right into the wall: stopped
  EXPECT_EQ(program.maze.chaserX, figureX(10));
}

TEST_F(Chaser, IsDrawnOverTheBoardAndWipedWhenItMoves) {
  setUpBoard();
  machine.screen.fillBox(0, 160, 639, 300, 0);
  chaserAt(figureX(12), cellY(5), 5, 13, 1, 0);
  program.maze.chaserPhase = 1;
  // What lies under it is saved when it is drawn and put back before it moves on.
  stepChaser(program);
  EXPECT_EQ(glyphAt(machine.screen, figureX(12) + 1, cellY(5)), 96);
  stepChaser(program);
  EXPECT_EQ(machine.screen.point(figureX(12) + 1, cellY(5)), 0);
  EXPECT_EQ(glyphAt(machine.screen, figureX(12) + 2, cellY(5)), 96);
}

TEST_F(Chaser, BombDrivesItAwayForFiveSeconds) {
  host.setExhaustTimeout(60);
  setUpBoard();
  program.maze.bombs = 2;
  chaserAt(figureX(10), cellY(5), 5, 10, 0, 0);
  machine.screen.fillBox(0, 160, 639, 300, 0);
  stepChaser(program);
  EXPECT_EQ(program.keyCode, 0);
  EXPECT_EQ(program.maze.bombs, 1);
  EXPECT_TRUE(program.maze.chaserAway);
  EXPECT_TRUE(regionIs(machine.screen, figureX(10), cellY(5), figureX(10) + 7, cellY(5) + 13, 0));
  EXPECT_EQ(tonesOf(DrivenAwayFirstTone), 2);

  waitSeconds(program, 4.8);
  stepChaser(program);
  EXPECT_TRUE(program.maze.chaserAway);
  waitSeconds(program, 0.3);
  stepChaser(program);  // back, and on the player again: the second bomb goes
  EXPECT_EQ(program.maze.bombs, 0);
  waitSeconds(program, 5.1);
  program.keyCode = 0;
  stepChaser(program);
  EXPECT_EQ(program.keyCode, key::Esc);  // no bomb left: caught
}

TEST(ChaserAtMidnight, ComesBackAfterFiveSecondsWhenTheClockRestarts) {
  HeadlessProgram p(englishEdition(), false, 86400.0 - 2.0);
  p.host.setExhaustTimeout(60);
  Program& program = p.program;
  p.machine.graphicsMode();
  for (auto& row : program.maze.board) row.fill(87);
  setBoardCell(program, 5, 10, 83);
  program.maze.playerRow = 5, program.maze.playerCol = 10, program.maze.bombs = 1;
  program.maze.chaserRow = 5, program.maze.chaserCol = 10;
  program.maze.chaserX = figureX(10), program.maze.chaserY = cellY(5);
  stepChaser(program);
  ASSERT_TRUE(program.maze.chaserAway);
  waitSeconds(program, 1.0);
  waitSeconds(program, 1.5);  // ends 1.5 s past midnight, 3.5 s after the bomb
  stepChaser(program);
  EXPECT_TRUE(program.maze.chaserAway);
  waitSeconds(program, 2.0);  // 5.5 s after the bomb
  program.keyCode = 0;
  stepChaser(program);
  EXPECT_FALSE(program.maze.chaserAway);
  EXPECT_EQ(program.keyCode, key::Esc);
}

TEST_F(Chaser, PlacedOnTheFirstDotOfRowTwoFromARandomColumn) {
  for (auto& row : program.maze.board) row.fill(87);
  setBoardCell(program, 2, 18, 83);
  setBoardCell(program, 2, 20, 83);
  placeChaser(program);
  EXPECT_EQ(program.maze.chaserRow, 2);
  EXPECT_EQ(program.maze.chaserCol, 18);
  EXPECT_EQ(program.maze.chaserX, figureX(18));
  EXPECT_EQ(program.maze.chaserY, cellY(2));
  // Without a dot at or right of the drawn column the row is searched from its start, so
  // the chaser never stands beside the board.
  for (auto& row : program.maze.board) row.fill(87);
  setBoardCell(program, 2, 1, 83);
  placeChaser(program);
  EXPECT_EQ(program.maze.chaserCol, 1);
}

TEST_F(Chaser, CatchesThePlayerInAGame) {
  putLevels(corridor('.'));
  host.pause(300);
  EXPECT_FALSE(gameEnds());
  EXPECT_EQ(textAt(machine.screen, 16, 26, 29), "Sie haben sich fangen lassen.");
  EXPECT_EQ(textAt(machine.screen, 18, 26, 29), "Sie haben 10 Punkte erreicht.");
  EXPECT_GT(tonesOf(CaughtFirstTone), 0);
}

TEST_F(Chaser, BombTakenInAGameSavesThePlayerOnce) {
  putLevels(corridor('B'));
  keys(std::string("\0H", 2));  // up onto the bomb
  host.pause(300);
  EXPECT_FALSE(gameEnds());
  EXPECT_EQ(textAt(machine.screen, 16, 26, 29), "Sie haben sich fangen lassen.");
  EXPECT_EQ(program.maze.bombs, 0);
  const double drivenAway = firstToneOf(DrivenAwayFirstTone), caught = firstToneOf(CaughtFirstTone);
  ASSERT_GT(drivenAway, 0);
  EXPECT_GE(caught - drivenAway, 5.0);
}

}  // namespace
}  // namespace glossomat
