// The game started from the menu "Modus" with the shipped data files.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/maze_board.h"
#include "menus/main_screen.h"
#include "screen/glyph_set.h"
#include "support/program_fixture.h"
#include "support/screen_text.h"

namespace glossomat {
namespace {

class MazeFromMenu : public ::testing::Test, public HeadlessProgram {
 protected:
  MazeFromMenu() : HeadlessProgram(englishEdition(), true) {
    machine.graphicsMode();
    prepareGlyphSlots(program);
    EXPECT_TRUE(loadGlyphSet(program));
    machine.screen.clear();
    program.foreignWords[0] = "to run";
    program.germanWords[0] = "laufen";
    host.setExhaustTimeout(1.0);
    // Alt+M, the third item "Pac-Männchen".
    host.extendedKey(50);
    host.extendedKey(80);
    host.extendedKey(80);
    host.type("\r");
  }
  bool ends() {
    try {
      runMainScreen(program);
      return true;
    } catch (const ScriptExhausted&) {
      return false;
    }
  }
  int shippedLevels() const {
    return static_cast<int>(std::filesystem::file_size(buildDataDir() / "ENGLISCH.gam") / MazeLevelBytes);
  }
};

TEST_F(MazeFromMenu, GameRunsAndTheMainScreenComesBack) {
  host.extendedKey(72);  // up, into the first level
  host.type("\x1b");     // leave the game
  host.type("\x1b");     // and the program
  ASSERT_TRUE(ends());
  EXPECT_EQ(program.maze.points, 20);  // the start cell and the dot above it
  EXPECT_EQ(boardCell(program, 9, program.maze.startCol), mazeCell::Empty);
  EXPECT_FALSE(program.maze.fileOpen);
  EXPECT_EQ(machine.screen.point(300, 5), 7);  // the menu bar is back
  EXPECT_TRUE(regionIs(machine.screen, 116, 170, 520, 310, 0));
  EXPECT_FALSE(fileExists("ENGLISCH.gam"));
}

TEST_F(MazeFromMenu, HiddenModeSkipsThroughEveryShippedLevelToTheWin) {
  program.gameCheatMode = 1;
  host.setExhaustTimeout(10.0);  // the level jingles queue up faster than they sound
  const int levels = shippedLevels();
  ASSERT_GE(levels, 1);
  for (int i = 0; i < levels; ++i) host.type("\x1d");
  EXPECT_FALSE(ends());
  EXPECT_EQ(findText(machine.screen, "Gewonnen, gratuliere!"), (CellPosition{16, 30}));
  EXPECT_EQ(textAt(machine.screen, 18, 26, 29),
            "Sie haben " + std::to_string(10 * levels) + " Punkte erreicht.");
}

}  // namespace
}  // namespace glossomat
