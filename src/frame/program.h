#pragma once
// The program's state: every program-wide variable and table under its own name, grouped
// by the subsystem that owns it, plus the machine it runs on and the edition it is.
// There are no globals: a test builds as many programs as it likes.
#include <array>
#include <string>
#include <vector>

#include "editions/edition.h"
#include "platform/image.h"
#include "platform/machine.h"

namespace glossomat {

constexpr int StoreSize = 1001;  // word store indices 0..1000
constexpr int MaxPairs = 1000;   // pairs 0..999 are used

// The ticker line at the bottom (row 25).
struct TickerState {
  std::string tickerText;         // edition text + 40 blanks; empty: no ticker
  // The whole bottom line as saved before a screen that may disturb it (0..10000, only when
  // tickerText is not empty); the ticker steps of a menu opened meanwhile leave it alone.
  std::vector<Word> savedLineImage;
  int tickerStep = 0;  // 1..8
  int tickerChar = 0;  // 1..length
};

// The program's own pointer figure and the idle animation.
struct PointerState {
  int pointerX = 0;
  int pointerY = 0;
  int pointerShown = 0;
  double lastPointerMove = 0.0;
  std::vector<Word> pointerSave = std::vector<Word>(113);
};

// The main screen, its menus and the quiz options.
struct MainScreenState {
  std::vector<Word> screenSave = std::vector<Word>(14001);  // 0..14000
  std::array<std::array<std::string, 6>, 6> menuTable{};
  std::array<int, 6> menuSelection{};  // bit k set: item k ticked
  int timeLimitSeconds = 0;
  int countLimit = 0;
  int currentWord = 0;
  int item = 1;       // highlighted item, kept between openings
  int openMenuX = 0;  // x position of the open menu
  std::string hiddenWordBuffer;
};

// One quiz run.
struct QuizRunState {
  int pairCount = 0;
  std::vector<std::int16_t> askedMarks = std::vector<std::int16_t>(StoreSize);
  int pairsDone = 0;
  int questionIndex = 0;
  std::string answerText;
  std::string solutionText;
  double entryStart = 0.0;
  int resultCode = 4;
  bool runActive = false;  // a run is in progress: menu commands must not start another activity
  int letterX = 0;         // last highlighted letter-table cell (Russian edition)
  int letterY = 0;
};

// The maze game: the board of the current level, the player, the items and the chaser.
// Everything is reset when a game starts and lives until it ends.
struct MazeGameState {
  static constexpr int BoardRows = 11;     // rows 0..10; row 0 lies outside the level
  static constexpr int BoardColumns = 26;  // columns 0..25; column 0 is never used
  std::array<std::array<std::int16_t, BoardColumns>, BoardRows> board{};
  bool fileOpen = false;

  float points = 0;
  float bonusCount = 0;
  float dotTarget = 0;
  float keys = 0;
  float bombs = 0;
  int playerCol = 0;
  int playerRow = 0;
  int stepCol = 0;
  int stepRow = 0;
  int trailImage = 0;
  float bumpCount = 0;
  int playerPhase = 0;
  int playerTicks = 0;
  int chaserPhase = 0;
  int chaserTicks = 0;
  int startCol = 0;

  int chaserCol = 0;
  int chaserRow = 0;
  int chaserX = 0;
  int chaserY = 0;
  int chaserStepX = 0;
  int chaserStepY = 0;
  bool chaserAway = false;
  double chaserAwaySince = 0.0;
  std::vector<Word> chaserSave = std::vector<Word>(113);
};

struct Program {
  Program(Machine& machine, const Edition& edition);

  Machine& machine;
  const Edition& edition;

  // Program frame.
  std::string languageWord;
  std::string lessonName;
  int errorFlag = 0;
  int keyCode = 0;
  std::string keyText;
  int helpTopic = 0;
  int mouseActive = 0;
  int gameCheatMode = 0;
  int letterTableShown = 0;
  int startupPairCount = 0;

  // Tables.
  std::vector<Word> glyphTable = std::vector<Word>(20001);
  std::vector<std::string> foreignWords = std::vector<std::string>(StoreSize);
  std::vector<std::string> germanWords = std::vector<std::string>(StoreSize);
  std::array<std::int16_t, 10> registersIn{};
  std::array<std::int16_t, 10> registersOut{};
  std::array<std::int16_t, 256> keyboardMap{};
  std::array<float, 5> totalCounts{};
  std::array<float, 5> todayCounts{};

  TickerState ticker;
  PointerState pointer;
  MainScreenState main;
  QuizRunState quiz;
  MazeGameState maze;
};

}  // namespace glossomat
