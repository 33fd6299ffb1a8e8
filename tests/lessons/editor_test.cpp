// The lesson editor: typing pairs on several lines, paging, the characters a word takes, the
// save-as dialog and its names, the letter picker and keyboard map of the Russian edition,
// and the command that runs it.
#include "lessons/editor.h"

#include <gtest/gtest.h>

#include <string>

#include "menus/menu_fixture.h"
#include "platform/cp437.h"
#include "support/screen_text.h"
#include "support/temp_dir.h"

namespace glossomat {
namespace {

constexpr int PageUp = 73, PageDown = 81;
const std::string Esc = "\x1b";
const std::string Backspace = "\b";

struct Editor : MenuProgram {
  explicit Editor(const Edition& edition = englishEdition()) : MenuProgram(edition) {
    host.setExhaustTimeout(1.0);
  }
  // Runs the editor to its end; false when it still waits once the script is used up.
  bool edit() {
    return runsToEnd([&] { editLesson(program); });
  }
  // Esc in a word, then Esc in the save-as dialog: the store keeps the edits, no file.
  void leaveWithoutSaving() {
    host.key(Esc);
    host.key(Esc);
  }
  std::string cell(int row, int column, int length) const {
    return textAt(machine.screen, row, column, length);
  }
};

struct EditorTest : ::testing::Test, Editor {};

TEST_F(EditorTest, TypedPairsAreSavedAsALessonFile) {
  program.lessonName = "unit7.voc";
  host.type("cat\r");
  host.type("Katze\r");  // back to the foreign word of pair 0
  key(PageDown);
  host.type("dog\rHund");
  host.key(Esc);  // the German word of pair 1 is dropped, its foreign word was stored
  host.key("\r");
  ASSERT_TRUE(edit());
  EXPECT_EQ(readFile("UNIT7.VOC"), "UNIT7.VOC\r\ncat_Katze\r\ndog_\r\n");
  EXPECT_EQ(program.lessonName, "UNIT7.VOC");
  EXPECT_EQ(program.germanWords[1], "");
}

TEST_F(EditorTest, LinesAreJoinedWithAtAndEmptyLinesDropped) {
  struct Case {
    const char* what;
    std::string before;
    std::string keys;  // typed into the foreign word; "\x01" stands for Down, "\x02" for Up
    std::string after;
  };
  const Case cases[] = {
      {"two lines", "", "to go\x01went", "to go@went"},
      {"an empty line between is dropped", "",
       "a\x01\x01"
       "c",
       "a@c"},
      {"typing goes on after the last line", "x@y", "z", "x@yz"},
      {"backspace removes a character", "abc", "\b\bx", "ax"},
      {"backspace on an empty line moves up", "ab", "\x01\b\bc", "ac"},
      {"backspace on line 0 stays there", "", "\b\bq", "q"},
      {"up from line 0 stays there", "", "\x02\x02q", "q"},
      {"down stops at line 5", "", "\x01\x01\x01\x01\x01\x01\x01z", "@z"},
      {"words with more parts than lines keep them", "1@2@3@4@5@6@7", "", "1@2@3@4@5@6@7"},
      {"signs, umlauts, quotes and capitals", "", cp437("Ä?\"ß=") + "{@\t|", cp437("Ä?\"ß=")},
      {"codes above 154 pass", "", "\xa0", "\xa0"},
  };
  for (const Case& c : cases) {
    Editor t;
    t.program.foreignWords[0] = c.before;
    for (char ch : c.keys) {
      if (ch == '\x01')
        t.key(scan::Down);
      else if (ch == '\x02')
        t.key(scan::Up);
      else
        t.host.key(std::string(1, ch));
    }
    t.host.key("\r");  // stores the foreign word
    t.leaveWithoutSaving();
    ASSERT_TRUE(t.edit()) << c.what;
    EXPECT_EQ(t.program.foreignWords[0], c.after) << c.what;
  }
}

TEST_F(EditorTest, EscInAWordKeepsItAsItWas) {
  program.foreignWords[0] = "cat";
  program.germanWords[0] = "Katze";
  host.type("s\rn");
  leaveWithoutSaving();
  ASSERT_TRUE(edit());
  EXPECT_EQ(program.foreignWords[0], "cats");
  EXPECT_EQ(program.germanWords[0], "Katze");
}

TEST_F(EditorTest, ThePairIsShownInTheBoxesWithTheCursorMark) {
  program.foreignWords[0] = "to go@went@gone";
  program.germanWords[0] = "gehen";
  ASSERT_FALSE(edit());
  EXPECT_EQ(cell(5, 5, 6), "to go ");
  EXPECT_EQ(cell(6, 5, 5), "went ");
  EXPECT_EQ(cell(7, 5, 6), "gone\x16 ");
  EXPECT_EQ(cell(5, 45, 6), "gehen ");
  EXPECT_EQ(program.helpTopic, 1);

  Editor t;  // Enter moves to the German word: the mark follows
  t.program.germanWords[0] = "gehen@ging";
  t.host.key("\r");
  ASSERT_FALSE(t.edit());
  EXPECT_EQ(t.cell(6, 45, 6), "ging\x16 ");
}

TEST_F(EditorTest, AVeryLongWordCostsNoMoreThanAScreenfulPerKey) {
  // A German word of a million characters wraps over the whole screen; each key redraws
  // what shows of it, not all of it. The foreign word likewise.
  program.foreignWords[0] = std::string(1000000, 'f');
  program.germanWords[0] = std::string(1000000, 'g');
  host.type("x\rabc");
  const std::uint64_t before = machine.screen.cellsDrawn();
  ASSERT_FALSE(edit());
  const std::uint64_t keys = 5;
  EXPECT_LT(machine.screen.cellsDrawn() - before, (keys + 6) * Screen::Rows * Screen::Columns);
  // The end of the word, the typed letters and the cursor mark end the last row.
  EXPECT_EQ(cell(25, 44, 6), "gabc\x16 ");
}

TEST_F(EditorTest, PageKeysMoveBetweenPairsWithinTheStore) {
  struct Case {
    const char* what;
    std::vector<int> pages;
    int pair;  // where the typed "x" lands
  };
  const Case cases[] = {
      {"page up at pair 0", {PageUp}, 0},
      {"down and up", {PageDown, PageDown, PageUp}, 1},
      {"page down at pair 999", std::vector<int>(1005, PageDown), 999},
  };
  for (const Case& c : cases) {
    Editor t;
    for (int scanCode : c.pages) t.key(scanCode);
    t.host.type("x\r");
    t.leaveWithoutSaving();
    ASSERT_TRUE(t.edit()) << c.what;
    EXPECT_EQ(t.program.foreignWords[static_cast<std::size_t>(c.pair)], "x") << c.what;
    EXPECT_EQ(t.program.foreignWords[1000], "") << c.what;
  }
}

TEST_F(EditorTest, EnterInTheGermanWordStaysOnThePair) {
  host.type("a\rb\rc\rd\r");
  leaveWithoutSaving();
  ASSERT_TRUE(edit());
  EXPECT_EQ(program.foreignWords[0], "ac");
  EXPECT_EQ(program.germanWords[0], "bd");
  EXPECT_EQ(program.foreignWords[1], "");
}

TEST_F(EditorTest, SaveAsNameRules) {
  struct Case {
    const char* what;
    std::string lessonName;
    std::string keys;
    std::string shown;  // row 16 from column 21 before the script ends
  };
  const Case cases[] = {
      {"default from the lesson", "unit.voc", "", "UNIT\x16.VOC "},
      {"no lesson", "", "", "\x16.VOC "},
      {"small letters stored as capitals", "", "ab-1_(!)", "AB-1_(!)\x16.VOC "},
      {"a ninth character is refused", "", "abcdefghi", "ABCDEFGH\x16.VOC "},
      {"backspace still works", "", "abcdefghi\b", "ABCDEFG\x16.VOC  "},
      {"other characters are refused", "", cp437("a.b/c\\ ä*"), "ABC\x16.VOC "},
      {"a path is kept and takes nothing more", "sub/lesson.voc", "x", "SUB/LESSON\x16.VOC "},
      {"enter without a name saves nothing", "", "\r", "\x16.VOC "},
  };
  for (const Case& c : cases) {
    Editor t;
    t.program.lessonName = c.lessonName;
    t.host.key(Esc);
    t.host.type(c.keys);
    ASSERT_FALSE(t.edit()) << c.what;
    EXPECT_EQ(t.cell(16, 21, static_cast<int>(c.shown.size())), c.shown) << c.what;
    EXPECT_EQ(cellForeground(t.machine.screen, 16, 21), 14) << c.what;
    EXPECT_EQ(t.program.helpTopic, 6) << c.what;
    EXPECT_TRUE(std::filesystem::is_empty(t.dir.path())) << c.what;
  }
}

TEST_F(EditorTest, TheSaveAsBoxAndEsc) {
  program.foreignWords[0] = "cat";
  program.lessonName = "UNIT.VOC";
  putFile("UNIT.VOC", "UNIT.VOC\r\nold_alt\r\n");
  host.key(Esc);
  ASSERT_FALSE(edit());
  EXPECT_EQ(textAtPixel(machine.screen, 150 + (160 - 144) / 2, 208 - 16, 18, 7), "Speichern unter...");

  Editor t;
  t.program.foreignWords[0] = "cat";
  t.program.lessonName = "UNIT.VOC";
  t.putFile("UNIT.VOC", "UNIT.VOC\r\nold_alt\r\n");
  t.host.key(Esc);
  t.host.click(20, 20);  // ignored
  t.host.key(Esc);
  ASSERT_TRUE(t.edit());
  EXPECT_EQ(t.readFile("UNIT.VOC"), "UNIT.VOC\r\nold_alt\r\n");
  EXPECT_EQ(t.program.foreignWords[0], "cat") << "the changes stay in memory";
  EXPECT_EQ(t.program.keyCode, 0);
}

TEST_F(EditorTest, ASaveOutsideTheWorkingFolderIsRefusedQuietly) {
  TempDir elsewhere;
  elsewhere.write("OLD.VOC", "OLD.VOC\r\nkeep_me\r\n");
  // The default name keeps the lesson's path; the file layer refuses to write there.
  program.lessonName = (elsewhere.path() / "OLD.VOC").string();
  for (char& c : program.lessonName) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  program.foreignWords[0] = "new";
  host.key(Esc);
  host.key("\r");
  ASSERT_TRUE(edit());
  EXPECT_EQ(elsewhere.read("OLD.VOC"), "OLD.VOC\r\nkeep_me\r\n");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  EXPECT_NE(program.errorFlag, 0);
}

TEST_F(EditorTest, F1ShowsTheHelpOfTheEditorAndOfTheDialog) {
  const std::string help = "@1\r\nWoerter eingeben.\r\n@6\r\nNamen eingeben.\r\n";
  putFile("ENGLISCH.hlp", help);
  host.type("ab");
  key(scan::F1);
  ASSERT_FALSE(edit());
  EXPECT_NE(findText(machine.screen, "Woerter eingeben.", 8), CellPosition{});

  Editor t;
  t.putFile("ENGLISCH.hlp", help);
  t.host.key(Esc);
  t.key(scan::F1);
  ASSERT_FALSE(t.edit());
  EXPECT_NE(findText(t.machine.screen, "Namen eingeben.", 8), CellPosition{});

  Editor u;  // the key that closes the help is not typed
  u.putFile("ENGLISCH.hlp", help);
  u.host.type("ab");
  u.key(scan::F1);
  u.host.type("zc\r");
  u.leaveWithoutSaving();
  ASSERT_TRUE(u.edit());
  EXPECT_EQ(u.program.foreignWords[0], "abc");
}

struct RussianEditor : Editor {
  RussianEditor() : Editor(russianEdition()) { program.keyboardMap.fill(255); }
};

TEST_F(EditorTest, RussianLettersAreClickedInTheTable) {
  struct Case {
    const char* what;
    int x, y;
    int code;
  };
  const Case cases[] = {
      {"fourth small letter", 108, 316, 209},
      {"third capital", 92, 300, 158},
      {"right of the last capital", 584, 290, 188},
      {"right of the last small letter", 584, 326, 238},
  };
  for (const Case& c : cases) {
    RussianEditor t;
    t.host.click(c.x, c.y);
    t.host.mouseMove(300, 200);  // off the table again
    t.host.key("\r");
    t.leaveWithoutSaving();
    ASSERT_TRUE(t.edit()) << c.what;
    EXPECT_EQ(t.program.foreignWords[0], std::string(1, static_cast<char>(c.code))) << c.what;
  }
}

TEST_F(EditorTest, TheLetterPickerFramesTheLetterUnderThePointer) {
  RussianEditor t;
  t.host.mouseMove(300, 200);
  t.host.mouseMove(108, 316);
  ASSERT_FALSE(t.edit());
  const Screen& s = t.machine.screen;
  EXPECT_EQ(s.point(104, 308), 14);
  EXPECT_EQ(s.point(116, 324), 14);
  EXPECT_FALSE(t.machine.mousePointerVisible()) << "hidden over the table";

  RussianEditor u;  // leaving the table takes the frame away and shows the pointer
  u.host.mouseMove(108, 316);
  u.host.mouseMove(300, 200);
  ASSERT_FALSE(u.edit());
  EXPECT_EQ(u.machine.screen.point(104, 308), 0);
  EXPECT_TRUE(u.machine.mousePointerVisible());
  EXPECT_EQ(u.program.mouseActive, 1);
}

TEST_F(EditorTest, TheKeyboardMapAppliesToTheForeignWordOnly) {
  RussianEditor t;
  t.program.keyboardMap['a'] = 0;
  t.program.keyboardMap['s'] = 53;
  t.host.type("as1\ras1");
  t.host.key("\r");
  t.leaveWithoutSaving();
  ASSERT_TRUE(t.edit());
  EXPECT_EQ(t.program.foreignWords[0],
            "\x9c\xd1"
            "1");
  EXPECT_EQ(t.program.germanWords[0], "as1");

  Editor e;  // the English edition has no map
  e.program.keyboardMap.fill(0);
  e.host.type("as\r");
  e.leaveWithoutSaving();
  ASSERT_TRUE(e.edit());
  EXPECT_EQ(e.program.foreignWords[0], "as");
}

TEST_F(EditorTest, CyrillicTypedOnARussianLayoutEntersTheForeignWord) {
  RussianEditor t;
  t.program.keyboardMap['d'] = 54;  // д
  t.host.typeText("Дd");
  t.host.key("\r");
  t.leaveWithoutSaving();
  ASSERT_TRUE(t.edit());
  EXPECT_EQ(t.program.foreignWords[0], "\xA0\xD2");

  Editor e;  // the English edition cannot type Cyrillic
  e.host.typeText("Дd");
  e.host.key("\r");
  e.leaveWithoutSaving();
  ASSERT_TRUE(e.edit());
  EXPECT_EQ(e.program.foreignWords[0], "d");
}

// "Lektion eingeben" from the menu.
TEST_F(EditorTest, TheCommandClearsTheBarAndTheLowerScreen) {
  machine.screen.fillBox(1, 200, 640, 349, 4);
  host.key("\r");  // item 1
  ASSERT_FALSE(menuCloses(0));
  EXPECT_TRUE(regionIs(machine.screen, 1, 1, 640, 18, 0)) << "no menu bar while editing";

  Editor t;
  t.machine.screen.fillBox(1, 200, 640, 349, 4);
  t.host.type("\rcat\rKatze");
  t.leaveWithoutSaving();
  ASSERT_TRUE(t.menuCloses(0));
  EXPECT_EQ(t.program.foreignWords[0], "cat");
  EXPECT_TRUE(regionIs(t.machine.screen, 1, 180, 640, 349, 0));
  EXPECT_EQ(textAtPixel(t.machine.screen, 8, 3, 7, 7), "Lektion") << "the bar is back";
  EXPECT_EQ(t.program.keyCode, 0);
  EXPECT_EQ(t.program.keyText, "");
}

TEST_F(EditorTest, TheRussianCommandShowsTheLetterTableAndKeepsTheTickerLine) {
  RussianEditor t;
  t.program.ticker.tickerText = "ticker";
  t.machine.screen.locate(25, 3);
  t.machine.screen.setColour(7);
  t.machine.screen.print("Bottom line");
  t.host.key("\r");
  ASSERT_FALSE(t.menuCloses(0));
  EXPECT_EQ(textAtPixel(t.machine.screen, 50 + (538 - 184) / 2, 284 - 16, 23, 7), "kyrillische Buchstaben:");
  EXPECT_EQ(t.program.letterTableShown, 1);

  RussianEditor u;
  u.program.ticker.tickerText = "ticker";
  u.machine.screen.locate(25, 3);
  u.machine.screen.setColour(7);
  u.machine.screen.print("Bottom line");
  u.host.key("\r");
  u.leaveWithoutSaving();
  ASSERT_TRUE(u.menuCloses(0));
  EXPECT_EQ(u.program.letterTableShown, 0);
  // The line is back as it was when the editor started (the open menu had scrolled it a
  // little), without the letter table's frame that reached into it.
  const Screen& screen = u.machine.screen;
  EXPECT_GT(countColour(screen, 0, 336, 639, 349, 7), 0);
  EXPECT_EQ(countColour(screen, 0, 336, 639, 349, 15) + countColour(screen, 0, 336, 639, 349, 8), 0);
  EXPECT_TRUE(regionIs(u.machine.screen, 1, 180, 640, 335, 0));
}

}  // namespace
}  // namespace glossomat
