// Reading levels from the maze file and drawing the board.
#include "game/maze_board.h"

#include <gtest/gtest.h>

#include "maze_fixture.h"
#include "platform/cp437.h"

namespace glossomat {
namespace {

class MazeBoard : public MazeTest {};

// Counts the levels read until readMazeLevel reports none left.
int levelsRead(Program& program) {
  int n = 0;
  while (readMazeLevel(program)) ++n;
  return n;
}

TEST_F(MazeBoard, WholeLevelsAreReadAndAnIncompleteRestIsNot) {
  const struct {
    std::size_t bytes;
    int levels;
  } cases[] = {{750, 3}, {760, 3}, {249, 0}, {0, 0}, {250, 1}};
  for (const auto& c : cases) {
    putLevels(std::string(c.bytes, '\2'));
    ASSERT_TRUE(openMazeFile(program));
    EXPECT_EQ(levelsRead(program), c.levels) << c.bytes << " bytes";
    closeMazeFile(program);
  }
}

TEST_F(MazeBoard, BytesBecomeCellCodesRowByRow) {
  std::string bytes(250, '\2');
  // Byte (row-1)*25 + (col-1) fills cell (row, col); for example, byte 249 gives (10, 25).
  bytes[0] = 0;    // (1, 1) dot
  bytes[24] = 6;   // (1, 25) bonus
  bytes[25] = 3;   // (2, 1) door
  bytes[249] = 5;  // (10, 25) bomb
  bytes[100] = 7;  // bytes the game has no meaning for are walls
  bytes[101] = '\xff';
  putLevels(bytes);
  ASSERT_TRUE(openMazeFile(program));
  ASSERT_TRUE(readMazeLevel(program));
  EXPECT_EQ(cell(1, 1), 83);
  EXPECT_EQ(cell(1, 25), 95);
  EXPECT_EQ(cell(2, 1), 89);
  EXPECT_EQ(cell(10, 25), 93);
  // Byte 2, the filler, maps to the same code 87 as the unknown bytes 7 and 0xff.
  EXPECT_EQ(cell(5, 1), 87);
  EXPECT_EQ(cell(5, 2), 87);
  EXPECT_EQ(cell(1, 2), 87);
  // Row 0 and column 0 stay outside the level.
  EXPECT_EQ(cell(0, 5), 0);
  EXPECT_EQ(cell(5, 0), 0);
}

TEST_F(MazeBoard, MissingFileIsNotOpenedNorCreated) {
  EXPECT_FALSE(openMazeFile(program));
  EXPECT_FALSE(fileExists("ENGLISCH.gam"));
}

TEST_F(MazeBoard, FileOnlyInTheDataFolderIsReadWithoutCreatingOneHere) {
  // Here the level file exists only in the data folder, not in the working folder.
  HeadlessProgram p(englishEdition(), true);
  ASSERT_TRUE(openMazeFile(p.program));
  EXPECT_TRUE(readMazeLevel(p.program));
  closeMazeFile(p.program);
  EXPECT_FALSE(p.fileExists("ENGLISCH.gam"));
}

TEST_F(MazeBoard, DrawingConvertsStartMarkersAndBonusAndCountsDots) {
  putLevels(levelBytes({
      "#########################",
      "#S.....................$#",
      "#########################",
      "#########################",
      "#########################",
      "#########################",
      "#########################",
      "####S####################",
      "#########################",
      "#?KB#####################",
  }));
  ASSERT_TRUE(openMazeFile(program));
  ASSERT_TRUE(readMazeLevel(program));
  machine.screen.fillBox(11, 51, 307, 147, 5);  // a question left in a word box
  program.maze.dotTarget = 4;
  drawMazeBoard(program);

  EXPECT_EQ(program.maze.startCol, 5);  // the later marker in reading order
  EXPECT_EQ(cell(2, 2), 83);
  EXPECT_EQ(cell(8, 5), 83);
  EXPECT_EQ(program.maze.dotTarget, 4 + 23);  // 21 dots and both markers
  EXPECT_EQ(cell(2, 24), 45);
  // Each cell is drawn as two glyphs side by side, its code and the code plus one.
  EXPECT_EQ(cellImages(2, 24), std::make_pair(45, 46));
  EXPECT_EQ(cellImages(2, 2), std::make_pair(83, 84));
  EXPECT_EQ(cellImages(8, 5), std::make_pair(83, 84));
  EXPECT_EQ(cellImages(1, 1), std::make_pair(87, 88));
  EXPECT_EQ(cellImages(10, 2), std::make_pair(89, 90));
  EXPECT_EQ(cellImages(10, 3), std::make_pair(91, 92));
  EXPECT_EQ(cellImages(10, 4), std::make_pair(93, 94));
  // The cells cover x 120-519 and y 168-307.
  EXPECT_EQ(glyphAt(machine.screen, 120, 168), 87);
  // The cells are 16 by 14 pixels; x 512 and y 294 fall in cell (10, 25), in its right half, so
  // its second glyph, 88, is drawn there.
  EXPECT_EQ(glyphAt(machine.screen, 512, 294), 88);
  EXPECT_TRUE(regionIs(machine.screen, 11, 51, 307, 147, 0));
}

TEST_F(MazeBoard, LevelWithoutStartMarkerKeepsThePreviousStartColumn) {
  putLevels(std::string(250, '\2'));
  ASSERT_TRUE(openMazeFile(program));
  ASSERT_TRUE(readMazeLevel(program));
  program.maze.startCol = 7;
  drawMazeBoard(program);
  // Without an S marker, drawing leaves startCol as it was.
  EXPECT_EQ(program.maze.startCol, 7);
}

}  // namespace
}  // namespace glossomat
