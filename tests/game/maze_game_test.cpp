// The game loop: moving, eating, items, leaving levels, the endings and the keys of the game.
#include "game/maze_game.h"

#include <gtest/gtest.h>

#include <functional>

#include "maze_fixture.h"
#include "platform/cp437.h"
#include "screen/ticker.h"

namespace glossomat {
namespace {

// The player starts in column 21 below a corridor to the exit; a dot lies to the left and a
// key to the right. Row 2 holds no dot, so the chaser stays shut in the walls.
const std::string CorridorLevel = levelBytes({
    "####################$####",
    "####################$####",
    "####################.####",
    "####################.####",
    "####################.####",
    "####################.####",
    "####################.####",
    "####################.####",
    "###################.SK###",
    "#########################",
});

// A dot and a bomb to the left of the start, a wall to the right and a dot behind it.
const std::string WallLevel = levelBytes({
    "#########################",
    "#########################",
    "#########################",
    "#########################",
    "#########################",
    "#########################",
    "#########################",
    "#########################",
    "##################B.S#.##",
    "#########################",
});

const std::string NoLevel;

constexpr int DotTone = 4000;
constexpr int NextLevelTone = 659;  // the jingle's E
constexpr int WrongTone = 100;

class MazeGame : public MazeTest {};

TEST_F(MazeGame, MissingFileReturnsAtOnceWithoutDrawingOrSound) {
  EXPECT_TRUE(gameEnds());
  EXPECT_TRUE(regionIs(machine.screen, 0, 0, 639, 349, 0));
  EXPECT_TRUE(host.tones().empty());
}

TEST_F(MazeGame, EmptyFileIsWonAtOnceWithNoPoints) {
  putLevels(NoLevel);
  EXPECT_FALSE(gameEnds());  // the ending waits for a key
  EXPECT_EQ(textAt(machine.screen, 16, 30, 21), "Gewonnen, gratuliere!");
  EXPECT_EQ(textAt(machine.screen, 18, 26, 28), "Sie haben 0 Punkte erreicht.");
  EXPECT_EQ(cellForeground(machine.screen, 16, 30), 15);
  EXPECT_GT(tonesOf(NextLevelTone), 0);
}

TEST_F(MazeGame, WalkingEatsDotsAndWipesTheCellLeft) {
  putLevels(CorridorLevel);
  keys(mazeKey::Left);
  keys(mazeKey::Up);  // a wall: the step is cancelled
  EXPECT_FALSE(gameEnds());
  const MazeGameState& maze = program.maze;
  EXPECT_EQ(maze.playerCol, 20);
  EXPECT_EQ(maze.playerRow, 9);
  EXPECT_EQ(maze.points, 20);  // the start cell and one dot
  EXPECT_EQ(cell(9, 20), 99);
  EXPECT_EQ(cell(9, 21), 99);
  EXPECT_EQ(tonesOf(DotTone), 1);  // the start cell is taken silently
  EXPECT_EQ(glyphAt(machine.screen, figureX(21), cellY(9)), 99);
  const int figure = glyphAt(machine.screen, figureX(20), cellY(9));
  EXPECT_TRUE(figure == 97 || figure == 98) << figure;  // the player, in either frame
  EXPECT_EQ(program.helpTopic, 7);
  EXPECT_EQ(tonesOf(NextLevelTone), 0);  // no jingle before the first level
}

TEST_F(MazeGame, RowOneStaysClosedWhileDotsAreLeftAndNoKeyIsHeld) {
  putLevels(CorridorLevel);
  keys(mazeKey::Up, 10);
  keys(mazeKey::Esc);
  EXPECT_TRUE(gameEnds());
  EXPECT_EQ(program.maze.playerRow, 2);
  EXPECT_EQ(program.maze.points, 70);
  EXPECT_EQ(program.maze.bonusCount, 1);  // the bonus in row 2
}

TEST_F(MazeGame, AllDotsEatenOpensTheExitToTheNextLevel) {
  putLevels(CorridorLevel + CorridorLevel);
  keys(mazeKey::Left);
  keys(mazeKey::Right);
  keys(mazeKey::Up, 9);  // row 1, then row 0: the next level
  keys(mazeKey::Esc);
  EXPECT_TRUE(gameEnds());
  const MazeGameState& maze = program.maze;
  EXPECT_EQ(maze.points, 10 + 10 + 60 + 10);  // the new level's start cell counts too
  EXPECT_EQ(maze.bonusCount, 2);
  EXPECT_EQ(maze.playerRow, 9);
  EXPECT_EQ(maze.dotTarget, 8 + 8);
  EXPECT_EQ(tonesOf(NextLevelTone), 3);  // the three E of one jingle
}

TEST_F(MazeGame, KeyLetsThePlayerOutEarlyAndIsTakenAtTheNextLevel) {
  putLevels(CorridorLevel + CorridorLevel + CorridorLevel);
  keys(mazeKey::Right);  // the key
  keys(mazeKey::Left);
  keys(mazeKey::Up, 9);
  EXPECT_FALSE(gameEnds());
  EXPECT_EQ(program.maze.keys, 0);
  EXPECT_EQ(program.maze.dotTarget, 7 + 8);                          // the dot left behind stays counted
  EXPECT_EQ(countColour(machine.screen, 450, 311, 522, 315, 0), 0);  // no key on the bar
  EXPECT_EQ(tonesOf(1800), 1);                                       // the key's sound
}

TEST_F(MazeGame, LastLevelLeftWinsWithTheScore) {
  putLevels(CorridorLevel);
  keys(mazeKey::Left);
  keys(mazeKey::Right);
  keys(mazeKey::Up, 9);
  EXPECT_FALSE(gameEnds());
  EXPECT_EQ(textAt(machine.screen, 16, 30, 21), "Gewonnen, gratuliere!");
  // Two bonus items at 300 and eight cells at 10.
  EXPECT_EQ(textAt(machine.screen, 18, 26, 30), "Sie haben 680 Punkte erreicht.");
}

// The corridor's dot eaten, then Up held from the start to the exit and for four seconds
// more: its auto-repeat (30 a second) runs on while the ending shows. Then `then` happens.
struct HeldUpToTheEnd : MazeTest {
  void TestBody() override {}
  bool gameEndsAfter(const std::function<void(HeadlessHost&)>& then) {
    putLevels(CorridorLevel);
    keys(mazeKey::Left);
    keys(mazeKey::Right);
    keys(mazeKey::Up);
    for (int i = 0; i < 120; ++i) {
      host.pause(1.0 / 30);
      host.keyRepeat(mazeKey::Up);
    }
    then(host);
    return gameEnds();
  }
};

TEST(MazeEnding, AKeyHeldThroughItLeavesTheMessageUntilAFreshPressOrAClick) {
  struct Case {
    const char* what;
    std::function<void(HeadlessHost&)> then;
    bool ends;
  };
  const Case cases[] = {
      {"nothing more", [](HeadlessHost&) {}, false},
      {"the held key pressed anew", [](HeadlessHost& h) { h.key(mazeKey::Up); }, true},
      {"another key", [](HeadlessHost& h) { h.key(" "); }, true},
      {"a click", [](HeadlessHost& h) { h.click(300, 200); }, true},
  };
  for (const Case& c : cases) {
    HeldUpToTheEnd t;
    EXPECT_EQ(t.gameEndsAfter(c.then), c.ends) << c.what;
    if (!c.ends) {
      EXPECT_EQ(textAt(t.machine.screen, 16, 30, 21), "Gewonnen, gratuliere!") << c.what;
      EXPECT_EQ(textAt(t.machine.screen, 18, 26, 30), "Sie haben 680 Punkte erreicht.") << c.what;
    }
  }
}

TEST_F(MazeGame, KeysAndBombsShowOnTheStatusBar) {
  putLevels(levelBytes({
      "#########################",
      "#########################",
      "#########################",
      "#########################",
      "#########################",
      "#########################",
      "#########################",
      "#########################",
      "################BBKS#####",
      "#########################",
  }));
  keys(mazeKey::Left, 3);
  EXPECT_FALSE(gameEnds());
  const Screen& s = machine.screen;
  EXPECT_EQ(program.maze.keys, 1);
  EXPECT_EQ(program.maze.bombs, 2);
  EXPECT_EQ(s.point(516, 313), 0);  // the key, rightmost
  EXPECT_EQ(s.point(510, 313), 4);  // the bombs follow it
  EXPECT_EQ(s.point(504, 313), 4);
  EXPECT_EQ(s.point(498, 313), 7);
  EXPECT_EQ(s.point(519, 313), 7);  // grey between the discs
}

TEST_F(MazeGame, FiftyFirstPushAgainstAWallWithABombBlastsIt) {
  putLevels(WallLevel);
  keys(mazeKey::Left, 2);  // dot, bomb
  keys(mazeKey::Right, 2);
  keys(mazeKey::Right, 51);
  host.pause(2);            // keys pressed while the wall goes up are thrown away
  keys(mazeKey::Right, 2);  // through the gap onto the dot behind it
  EXPECT_FALSE(gameEnds());
  const MazeGameState& maze = program.maze;
  EXPECT_EQ(maze.bombs, 0);
  EXPECT_EQ(cell(9, 22), 99);
  EXPECT_EQ(maze.playerCol, 23);
  EXPECT_EQ(maze.points, 30);
  EXPECT_EQ(countColour(machine.screen, 450, 311, 522, 315, 4), 0);
  int blastTones = 0;
  for (const ToneRecord& t : host.tones()) blastTones += t.frequency >= 950 && t.frequency <= 1999;
  EXPECT_EQ(blastTones, 150);
}

TEST_F(MazeGame, WithoutABombPushingAgainstAWallNeverBlasts) {
  putLevels(WallLevel);
  keys(mazeKey::Left);
  keys(mazeKey::Right);
  keys(mazeKey::Right, 60);
  EXPECT_FALSE(gameEnds());
  EXPECT_EQ(cell(9, 22), 87);
  EXPECT_EQ(program.maze.playerCol, 21);
  EXPECT_EQ(program.maze.bumpCount, 0);
}

TEST_F(MazeGame, OtherKeysRepeatTheLastStepUntilAWallCancelsIt) {
  putLevels(levelBytes({
      "#########################",
      "#########################",
      "#########################",
      "#########################",
      "#########################",
      "#########################",
      "#########################",
      "#########################",
      "###############....S#####",
      "#########################",
  }));
  keys(mazeKey::Left);
  keys("x", 2);  // two more cells to the left
  EXPECT_FALSE(gameEnds());
  EXPECT_EQ(program.maze.playerCol, 17);
}

TEST_F(MazeGame, EscLeavesWithoutMessageAndClearsThePlayfield) {
  putLevels(CorridorLevel);
  program.ticker.tickerText = std::string(60, 'x');
  keys(mazeKey::Esc);
  EXPECT_TRUE(gameEnds());
  EXPECT_TRUE(regionIs(machine.screen, 0, 158, 639, 333, 0));
  EXPECT_EQ(findText(machine.screen, "Sie haben"), CellPosition{});
  EXPECT_FALSE(program.maze.fileOpen);
  EXPECT_TRUE(machine.files.eof(MazeChannel));  // the channel is closed
}

TEST_F(MazeGame, F1ShowsTheGamesHelpTopic) {
  putLevels(CorridorLevel);
  putFile("ENGLISCH.hlp", "@2\r\nHauptbild\r\n@7\r\nLabyrinth\r\n");
  keys(mazeKey::F1);
  EXPECT_FALSE(gameEnds());
  EXPECT_EQ(textAt(machine.screen, 15, 16, 9, 8), "Labyrinth");
}

TEST_F(MazeGame, HiddenModeSkipsLevelsWithCtrlBracket) {
  program.gameCheatMode = 1;
  putLevels(CorridorLevel + CorridorLevel);
  keys(mazeKey::CtrlBracket, 2);
  EXPECT_FALSE(gameEnds());
  EXPECT_EQ(textAt(machine.screen, 16, 30, 21), "Gewonnen, gratuliere!");
  EXPECT_EQ(program.maze.points, 20);
  EXPECT_EQ(program.maze.keys, 0);
}

TEST_F(MazeGame, CtrlBracketDoesNothingOutsideTheHiddenMode) {
  putLevels(CorridorLevel + CorridorLevel);
  keys(mazeKey::CtrlBracket, 2);
  keys(mazeKey::Esc);
  EXPECT_TRUE(gameEnds());
  EXPECT_EQ(program.maze.points, 10);
}

}  // namespace
}  // namespace glossomat
