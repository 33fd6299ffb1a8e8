// The keyboard adaptation screen: what it shows, how it walks the 66 letters, what it
// assigns and refuses, and the map and file it leaves behind.
#include "input/keyboard_adaptation.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "frame/keyboard_map_file.h"
#include "input/answer_entry.h"
#include "input/keyboard_map.h"
#include "menus/menu_fixture.h"
#include "platform/cp437.h"
#include "screen/glyph_set.h"
#include "support/file_size_limit.h"
#include "support/program_fixture.h"
#include "support/screen_text.h"

namespace glossomat {
namespace {

constexpr int Positions = 66;
constexpr int ScanUp = 72, ScanDown = 80, ScanF1 = 59;

// The pixels of one 8x14 area.
std::vector<int> block(const Screen& s, int x, int y) {
  std::vector<int> pixels;
  for (int dy = 0; dy < 14; ++dy)
    for (int dx = 0; dx < 8; ++dx) pixels.push_back(s.point(x + dx, y + dy));
  return pixels;
}

std::string unmappedFile() {
  return std::string(256, '\xFF');
}

struct AdaptationProgram : HeadlessProgram {
  AdaptationProgram() : HeadlessProgram(russianEdition(), true) {
    putDataFile("RUSSISCH.FON");  // says so when the build has not made it
    machine.graphicsMode();
    prepareGlyphSlots(program);
    EXPECT_TRUE(loadGlyphSet(program));
    // The look of every letter, to tell which one the screen shows.
    for (int p = 0; p < Positions; ++p) {
      drawGlyph(program, glyphOfPosition(p), 0, 0, PutMode::Copy);
      letters[static_cast<std::size_t>(p)] = block(machine.screen, 0, 0);
    }
    machine.screen.clear();
    program.keyboardMap.fill(255);
    host.setExhaustTimeout(1.0);
  }

  // Runs the screen; true when it returned, false when it still waited at the script's end.
  bool run() {
    try {
      adaptKeyboard(program);
      return true;
    } catch (const ScriptExhausted&) {
      return false;
    }
  }

  void enters(int n) {
    for (int i = 0; i < n; ++i) host.type("\r");
  }
  void downs(int n) {
    for (int i = 0; i < n; ++i) host.extendedKey(ScanDown);
  }

  // The position whose letter the screen shows, -1 for none.
  int shownPosition() const {
    const auto shown = block(machine.screen, 35 * 8, 18 * 14);
    int found = -1;
    for (int p = 0; p < Positions; ++p)
      if (letters[static_cast<std::size_t>(p)] == shown) {
        EXPECT_EQ(found, -1) << "two letters look alike";
        found = p;
      }
    return found;
  }
  // The key shown beside the letter.
  char shownKey() const { return textAt(machine.screen, 19, 45, 1)[0]; }

  std::array<std::vector<int>, Positions> letters;
};

struct Adaptation : ::testing::Test, AdaptationProgram {};

TEST_F(Adaptation, ShowsTheBoxTheFirstLetterAndTheKeyThatTypesIt) {
  program.keyboardMap['Q'] = 0;
  program.keyboardMap['q'] = 0;  // two keys for one letter: the higher code is shown
  program.keyboardMap['w'] = 50;
  ASSERT_FALSE(run());
  const Screen& s = machine.screen;
  EXPECT_EQ(textAtPixel(s, 258, 192, 18, 7), cp437("Tastaturanpassung:"));
  EXPECT_EQ(textAt(s, 16, 18, 48), cp437("Drücken Sie die Taste, mit der Sie den folgenden"));
  EXPECT_EQ(textAt(s, 17, 18, 48), cp437("kyrillischen Buchstaben erzeugen möchten.       "));
  EXPECT_EQ(textAt(s, 19, 37, 12), "  --->  q   ");
  EXPECT_EQ(cellForeground(s, 19, 45), 7);
  EXPECT_EQ(cellForeground(s, 16, 18), 7);
  EXPECT_EQ(shownPosition(), 0);
  EXPECT_EQ(program.helpTopic, 8);

  host.type("\r");
  ASSERT_FALSE(run());
  EXPECT_EQ(shownPosition(), 1);
  EXPECT_EQ(shownKey(), 'w');
  host.type("\r\r");  // each run starts at the first letter
  ASSERT_FALSE(run());
  EXPECT_EQ(shownPosition(), 2);
  EXPECT_EQ(shownKey(), ' ') << "no key yet";
}

TEST_F(Adaptation, WalksTheLettersWithEnterUpAndDown) {
  struct Case {
    const char* what;
    std::function<void(AdaptationProgram&)> script;
    int position;
  };
  const Case cases[] = {
      {"Up at the first letter stays", [](AdaptationProgram& a) { a.host.extendedKey(ScanUp); }, 0},
      {"Enter, Enter, Up",
       [](AdaptationProgram& a) {
         a.enters(2);
         a.host.extendedKey(ScanUp);
       },
       1},
      {"Down three times", [](AdaptationProgram& a) { a.downs(3); }, 3},
      {"Down at the last letter stays", [](AdaptationProgram& a) { a.downs(70); }, 65},
      {"Enter to the last letter", [](AdaptationProgram& a) { a.enters(65); }, 65},
      {"space, a control key, F2, a click and F1 with its help stay",
       [](AdaptationProgram& a) {
         a.host.type(" \t");
         a.host.extendedKey(60);
         a.host.click(300, 100);
         a.host.extendedKey(ScanF1);
         a.host.type("x");  // closes the help and is not taken
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AdaptationProgram a;
    c.script(a);
    ASSERT_FALSE(a.run()) << "only Enter on the last letter finishes";
    EXPECT_EQ(a.shownPosition(), c.position);
    EXPECT_EQ(a.shownKey(), ' ');
    EXPECT_FALSE(a.fileExists("RUSSISCH.kbd"));
  }
}

TEST_F(Adaptation, EnterOnTheLastLetterRebuildsAndSavesTheMap) {
  putFile("RUSSISCH.kbd", std::string(256, '\x07'));
  program.keyboardMap.fill(255);
  program.keyboardMap['0'] = 1;  // kept: the letter keeps its key
  host.type("a\r");              // position 0, capital 0
  host.type("b\r");              // position 1, small 0
  downs(62);                     // position 64, capital 32
  host.type("a");                // a second letter for a: the later one wins
  host.extendedKey(ScanDown);    // position 65: Down does not finish
  host.type("a\r");              // and a third
  ASSERT_TRUE(run());

  std::array<int, 256> expected{};
  expected.fill(255);
  expected['a'] = 82;
  expected['b'] = 50;
  expected['0'] = 1;
  std::string bytes;
  for (int k = 0; k < 256; ++k) {
    EXPECT_EQ(program.keyboardMap[static_cast<std::size_t>(k)], expected[static_cast<std::size_t>(k)]) << k;
    bytes += static_cast<char>(expected[static_cast<std::size_t>(k)]);
  }
  EXPECT_EQ(readFile("RUSSISCH.kbd"), bytes);
  EXPECT_TRUE(regionIs(machine.screen, 80, 175, 600, 300, 0));
}

TEST_F(Adaptation, AnAssignedKeyTypesItsLetterInRussianAnswersOnly) {
  host.type("a");
  enters(66);
  ASSERT_TRUE(run());
  EXPECT_EQ(program.keyboardMap['a'], 0);

  buildMenuTable(program);
  program.quiz.questionIndex = 1;
  program.germanWords[1] = "ab";
  host.type("ab\r");
  enterAnswer(program, AnswerVariant::GermanToForeign);
  EXPECT_EQ(program.quiz.answerText,
            "\x9C"
            "b");
  host.type("ab\r");
  enterAnswer(program, AnswerVariant::ForeignToGerman);
  EXPECT_EQ(program.quiz.answerText, "ab");
}

TEST_F(Adaptation, EscLeavesTheMapAndTheFileAsTheyWere) {
  std::string file = unmappedFile();
  file['z'] = 4;
  putFile("RUSSISCH.kbd", file);
  program.keyboardMap['z'] = 4;
  const auto before = program.keyboardMap;
  host.type("a\rb\r");
  downs(70);
  host.type("c\x1b");
  ASSERT_TRUE(run());
  EXPECT_EQ(program.keyboardMap, before);
  EXPECT_EQ(readFile("RUSSISCH.kbd"), file);
  EXPECT_TRUE(regionIs(machine.screen, 80, 175, 600, 300, 0));
}

// A short file loads the entries it has; completing the screen writes the whole map, with
// what the file named outside the letters left out.
TEST_F(Adaptation, AShortMapFileComesBackWhole) {
  std::string file(100, '\xFF');
  file[0] = '\xC8';  // glyph 200: no letter
  file['0'] = 5;
  file['A'] = 55;
  file['B'] = 40;  // between capitals and small letters: no letter
  putFile("RUSSISCH.kbd", file);
  loadKeyboardMap(program);
  machine.screen.clear();
  downs(10);
  ASSERT_FALSE(run());
  EXPECT_EQ(shownPosition(), 10);
  EXPECT_EQ(shownKey(), '0');

  enters(66);
  ASSERT_TRUE(run());
  std::string expected = unmappedFile();
  expected['0'] = 5;
  expected['A'] = 55;
  EXPECT_EQ(readFile("RUSSISCH.kbd"), expected);
}

TEST_F(Adaptation, KeysNoOneCouldAssignInADamagedFileAreNotWrittenBack) {
  std::string file = unmappedFile();
  file[3] = 10;                                  // a control key
  file[static_cast<unsigned char>('\xE1')] = 5;  // ß, itself the letter т, for another letter
  file[static_cast<unsigned char>('\xF2')] = 7;  // a code that draws no letter: a key like others
  putFile("RUSSISCH.kbd", file);
  loadKeyboardMap(program);
  machine.screen.clear();
  enters(66);
  ASSERT_TRUE(run());
  std::string expected = unmappedFile();
  expected[static_cast<unsigned char>('\xF2')] = 7;
  EXPECT_EQ(readFile("RUSSISCH.kbd"), expected);
}

TEST_F(Adaptation, AFailedWriteKeepsTheOldFileAndTheNewMap) {
  const std::string old = unmappedFile();
  putFile("RUSSISCH.kbd", old);
  host.type("a");
  enters(66);
  {
    testing::FileSizeLimit limit(16);
    ASSERT_TRUE(run());
  }
  EXPECT_EQ(program.keyboardMap['a'], 0);
  EXPECT_EQ(readFile("RUSSISCH.kbd"), old);
}

TEST_F(Adaptation, F1ShowsTheHelpOfTheScreen) {
  putFile("RUSSISCH.hlp", "@4\r\nfalsch\r\n@8\r\nTasten belegen\r\n");
  host.extendedKey(ScanF1);
  ASSERT_FALSE(run());
  EXPECT_NE(findText(machine.screen, "Tasten belegen", 8), CellPosition{}) << screenText(machine.screen, 8);
}

// Letters clicked in the letter table pass through the map, so a key that is itself such a
// letter may only stand for that letter.
TEST(KeyboardAdaptationKeys, LetterTableCharactersOnlyTypeThemselves) {
  struct Case {
    int key, position;
    bool assignable;
  };
  const Case cases[] = {
      {32, 0, false},  {33, 0, true},    {126, 65, true}, {255, 0, true},  {0, 0, false},
      {156, 0, true},  {156, 1, false},  {188, 64, true}, {188, 0, false}, {206, 1, true},
      {238, 65, true}, {238, 64, false}, {225, 39, true}, {225, 0, false},  // sharp s is small letter 19
      {230, 0, false}, {248, 0, true},   {189, 0, true},  {205, 3, true},  {239, 0, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(keyAssignable(c.key, c.position), c.assignable) << c.key << " at " << c.position;
}

TEST_F(Adaptation, ALetterTableCharacterIsRefusedForAnotherLetter) {
  host.type("\xE1");  // sharp s at position 0
  ASSERT_FALSE(run());
  EXPECT_EQ(shownKey(), ' ');
  downs(39);
  host.type("\xE1");
  ASSERT_FALSE(run());
  EXPECT_EQ(shownKey(), '\xE1');
}

// "Russ. Tastatur" in the lesson menu: the menu closes, the screen runs, the menu comes back;
// during an answer the menu only closes.
TEST(KeyboardAdaptationMenu, TheLessonMenuRunsTheScreen) {
  struct Case {
    const char* what;
    bool duringRun;
    const char* after;  // keys after the item is executed
    bool menuCloses, boxShown, menuShown;
  };
  const Case cases[] = {
      {"the screen runs", false, "", false, true, false},
      {"Esc brings the menu back", false, "\x1b", false, false, true},
      {"during an answer", true, "", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MenuProgram m(russianEdition());
    m.program.quiz.runActive = c.duringRun;
    m.key(scan::Down);
    m.key(scan::Down);
    m.host.type("\r");
    m.host.type(c.after);
    EXPECT_EQ(m.menuCloses(0), c.menuCloses);
    EXPECT_EQ(m.menuShown(0), c.menuShown);
    EXPECT_EQ(textAtPixel(m.machine.screen, 258, 192, 18, 7) == cp437("Tastaturanpassung:"), c.boxShown);
    if (c.menuShown) {
      EXPECT_TRUE(regionIs(m.machine.screen, 80, 175, 600, 300, 0));
    }
  }
}

}  // namespace
}  // namespace glossomat
