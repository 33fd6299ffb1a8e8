// Maze maps, the maze file and the checks every shipped level must pass.
#include "common/maze_levels.h"

#include <gtest/gtest.h>

#include "common/tools_common.h"
#include "tools/tool_paths.h"

namespace glossomat::tools {
namespace {

// A small playable level; the broken cases below each change one thing.
const std::vector<std::string> goodRows = {
    "###########?#############",  //
    "#.......................#",  //
    "#.###.#####.#.#####.###.#",  //
    "#...#.......#.......#...#",  //
    "#.#.#.#####.#.#####.#.#.#",  //
    "#.#.....#.......#.....#.#",  //
    "#.#####.#.#####.#.#####.#",  //
    "#.....K........B.......$#",  //
    "#...........S...........#",  //
    "#########################",
};

// Puts a "level test" header above the rows, since parseMazeMaps refuses map rows before a level
// line, and keeps the first parsed level; at(0) throws if none was parsed.
MazeLevel levelFrom(std::vector<std::string> rows) {
  std::string text = "level test\n";
  for (const std::string& r : rows) text += r + "\n";
  return parseMazeMaps(text, "t.txt").at(0);
}

// Row and column count from 1, as in the checker's messages: with(1, 12, '#') copies goodRows and
// turns the '?' at index 11 of the top row into a wall.
std::vector<std::string> with(int row, int col, char c) {
  std::vector<std::string> rows = goodRows;
  rows[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)] = c;
  return rows;
}

// Ends each fault with a newline, so an empty result means no fault and a failing expectation
// prints every fault.
std::string faultsOf(const MazeLevel& level) {
  std::string all;
  for (const std::string& f : checkMazeLevel(level)) all += f + "\n";
  return all;
}

TEST(MazeLevels, ShippedMapsPassTheChecksAndMatchTheCompiledFiles) {
  for (auto [source, file] :
       {std::pair{"mazes/english.txt", "ENGLISCH.gam"}, {"mazes/russian.txt", "RUSSISCH.gam"}}) {
    std::vector<MazeLevel> levels = parseMazeMaps(readFile(dataSource(source)), source);
    // The source name and the level's line name the failing level in the message.
    for (const MazeLevel& level : levels) EXPECT_EQ(faultsOf(level), "") << source << ":" << level.sourceLine;
    std::string gam = encodeMazeFile(levels);
    // Ten rows of 25 one-byte cells make 250 bytes per level, with nothing before or between
    // levels.
    EXPECT_EQ(gam.size(), levels.size() * 250);
    EXPECT_EQ(gam, readFile(builtData(file)));
    // And back: the file gives the same maps.
    EXPECT_EQ(encodeMazeFile(parseMazeMaps(formatMazeMaps(decodeMazeFile(gam, file)), "again")), gam);
  }
}

TEST(MazeLevels, CellCodesFollowTheMapCharacters) {
  MazeLevel level = levelFrom(goodRows);
  EXPECT_EQ(level.at(1, 1), cell::Wall);
  EXPECT_EQ(level.at(1, 12), cell::Door);
  EXPECT_EQ(level.at(2, 2), cell::Dot);
  EXPECT_EQ(level.at(8, 7), cell::Key);
  EXPECT_EQ(level.at(8, 16), cell::Bomb);
  EXPECT_EQ(level.at(8, 24), cell::Bonus);
  EXPECT_EQ(level.at(9, 13), cell::Start);
  // The start in row 9, column 13 sits at byte (9 - 1) * 25 + (13 - 1) = 212 of the encoded file.
  EXPECT_EQ(mazeStartColumn(level), 13);
  // Row by row, 25 bytes each.
  EXPECT_EQ(encodeMazeFile({level})[static_cast<std::size_t>(8 * 25 + 12)], cell::Start);
}

TEST(MazeLevels, BrokenLevelsAreRefusedNamingTheRule) {
  MazeLevel highByte = levelFrom(goodRows);
  // Index 30 is row 2, column 6 (1 * 25 + 5); 7 is one above the highest allowed code.
  highByte.cells[30] = 7;
  auto noStart = with(9, 13, '.');
  auto noExit = with(1, 12, '#');
  auto dotInExit = with(1, 12, '.');
  auto openBorder = with(5, 25, '.');
  auto openBottom = with(10, 5, '.');
  auto startOnWall = with(9, 13, '.');
  startOnWall[1][3] = 'S';  // marker in row 2, column 4: the player starts in row 9 below it
  startOnWall[8][3] = '#';
  auto noChaserDot = goodRows;
  // Leaves dots in row 2 only in columns 2 to 9 and walls the rest, which must fail the chaser
  // rule.
  noChaserDot[1] = "#........################";
  // Dots left of a wall down column 12, reached only along row 1, which is shut while any
  // dot is left.
  auto behindRowOne = goodRows;
  // The top row gets bonus cells in columns 11 to 13 in place of the door.
  behindRowOne[0] = "##########$$$############";
  for (std::size_t r = 1; r < 9; ++r) behindRowOne[r][11] = '#';
  auto cutOff = goodRows;
  cutOff[2] = "#########################";  // rows 1-2 are cut off from the start
  // The rule is a piece of the expected fault text; the cut-off level appears twice, so the
  // checker must report every broken rule, not only the first.
  struct Case {
    std::string name;
    MazeLevel level;
    std::string rule;
  } cases[] = {
      {"byte above 6", highByte, "cell codes are 0 to 6"},
      {"no start marker", levelFrom(noStart), "a start marker is needed"},
      {"no exit", levelFrom(noExit), "an exit is needed"},
      {"dot in the exit", levelFrom(dotInExit), "the exit in row 1 must hold no dot"},
      {"open side", levelFrom(openBorder), "the border must be closed: row 5 column 25"},
      {"open bottom", levelFrom(openBottom), "the border must be closed: row 10 column 5"},
      {"start on a wall", levelFrom(startOnWall), "column 4, which is a wall"},
      {"no dot for the chaser", levelFrom(noChaserDot), "the chaser needs a dot in row 2"},
      {"exit out of reach", levelFrom(cutOff), "cannot be reached from the start"},
      {"dots out of reach", levelFrom(cutOff), "every dot must be reachable"},
      {"dots reached only through row 1", levelFrom(behindRowOne), "every dot must be reachable"},
  };
  // The unchanged level passes, so each case's fault comes from its one change.
  EXPECT_EQ(faultsOf(levelFrom(goodRows)), "");
  for (const Case& c : cases)
    EXPECT_NE(faultsOf(c.level).find(c.rule), std::string::npos) << c.name << ":\n" << faultsOf(c.level);
}

TEST(MazeLevels, MalformedMapsAndFilesAreRefused) {
  // Fails the test when parsing succeeds; otherwise the ToolError text must contain the message,
  // and any other exception fails the test through gtest.
  auto refused = [](const std::string& text, const std::string& message) {
    try {
      parseMazeMaps(text, "m.txt");
      ADD_FAILURE() << "accepted";
    } catch (const ToolError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  };
  std::string rows;
  for (const std::string& r : goodRows) rows += r + "\n";
  // Each row is 25 cells and a newline, so cutting 26 bytes drops the bottom row and leaves 9.
  refused("level\n" + rows.substr(0, rows.size() - 26), "the last level has 9 rows");
  refused("level\n" + goodRows[0] + "#\n", "m.txt:2: a map row has 25 cells");
  refused("level\n" + std::string("#x") + goodRows[0].substr(2) + "\n", "m.txt:2:2: 'x' is no cell");
  refused(rows, "m.txt:1: a map row before the first \"level\" line");
  refused("; nothing\n", "no level");
  // 260 bytes is not a whole number of 250-byte levels.
  EXPECT_THROW(decodeMazeFile(std::string(260, '\0'), "x.gam"), ToolError);
  std::string high(250, '\2');
  // One byte is set to 9, above the highest cell code.
  high[100] = 9;
  EXPECT_THROW(decodeMazeFile(high, "x.gam"), ToolError);
  // An empty file decodes to zero levels, not an error, unlike map text with no level.
  EXPECT_EQ(decodeMazeFile("", "x.gam").size(), 0u);
}

}  // namespace
}  // namespace glossomat::tools
