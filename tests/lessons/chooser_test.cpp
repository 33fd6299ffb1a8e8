// The lesson chooser: which files it lists, picking by key and by mouse, the load, the
// report, and that cancelling leaves the store empty for a new lesson.
#include "lessons/chooser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/startup.h"
#include "frame/glyph_file.h"
#include "menus/menu_fixture.h"
#include "platform/cp437.h"
#include "quiz/word_boxes.h"
#include "support/screen_text.h"

namespace glossomat {
namespace {

constexpr int Enter = 13;

// A lesson file whose header is its own name.
std::string lessonFile(const std::string& name, const std::vector<std::string>& pairs) {
  std::string bytes = name + "\r\n";
  for (const std::string& pair : pairs) bytes += pair + "\r\n";
  return bytes;
}

struct Chooser : MenuProgram {
  Chooser() { host.setExhaustTimeout(3.0); }  // longer than the report's pause
  // Runs the chooser to its end; false when it still waits once the script is used up.
  bool choose() {
    return runsToEnd([&] { chooseLesson(program); });
  }
  void putLesson(const std::string& name, const std::vector<std::string>& pairs = {"cat_Katze"}) {
    putFile(name, lessonFile(name, pairs));
  }
  // A lesson already in the store, as if typed in the editor and not saved.
  void holdLesson() {
    program.foreignWords[0] = "old";
    program.germanWords[0] = "alt";
    program.foreignWords[1] = "new";
    program.germanWords[1] = "neu";
    program.lessonName = "TYPED.VOC";
  }
  // The twelve list cells of text row `row`.
  std::string listRow(int row) const { return textAt(machine.screen, row, 17, 12); }
  std::string reportLine() const { return rowText(machine.screen, 6); }
  // A click on the 1-based text cell (row, column).
  void clickCell(int row, int column, int buttons = 1) {
    host.click((column - 1) * 8 + 3, (row - 1) * 14 + 5, buttons);
  }
};

struct ChooserTest : ::testing::Test, Chooser {};

TEST_F(ChooserTest, ListsFilesWhoseHeaderIsTheirNameInCapitals) {
  putLesson("ALPHA.VOC");
  putLesson("BETA.VOC");
  putFile("SMALL.VOC", lessonFile("small.voc", {"a_b"}));  // header in small letters
  putFile("WRONG.VOC", lessonFile("OTHER.VOC", {"a_b"}));
  putFile("EMPTY.VOC", "");
  putFile("lower.voc", lessonFile("LOWER.VOC", {"a_b"}));  // the search reports capitals
  putLesson("VERYLONGNAME.VOC");
  putLesson("NOTES.TXT");
  EXPECT_EQ(validLessonFiles(program),
            (std::vector<std::string>{"ALPHA.VOC", "BETA.VOC", "LOWER.VOC", "VERYLONGNAME.VOC"}));

  ASSERT_FALSE(choose());
  const Screen& s = machine.screen;
  EXPECT_EQ(textAtPixel(s, 100 + (150 - 80) / 2, 195 - 16, 10, 7), "Lektionen:");
  for (int row : {15, 16, 17}) EXPECT_EQ(listRow(row), std::string(12, ' ')) << row;
  EXPECT_EQ(listRow(18), "ALPHA.VOC   ");
  EXPECT_EQ(listRow(19), "BETA.VOC    ");
  EXPECT_EQ(listRow(20), "LOWER.VOC   ");
  EXPECT_EQ(listRow(21), "VERYLONGNAME") << "cut to twelve characters";
  EXPECT_EQ(cellForeground(s, 18, 17), 14) << "the selection row is yellow";
  EXPECT_EQ(cellForeground(s, 19, 17), 7);
  EXPECT_EQ(textAt(s, 18, 16, 1), "\x10");
  EXPECT_EQ(textAt(s, 18, 29, 1), "\x11");
  EXPECT_EQ(program.helpTopic, 5);
  EXPECT_TRUE(
      regionIs(s, LeftWordBoxInner.x1, LeftWordBoxInner.y1, LeftWordBoxInner.x2, LeftWordBoxInner.y2, 0));
}

// Bytes this process has read from files so far; -1 where the system does not tell.
long long bytesRead() {
  std::ifstream io("/proc/self/io");
  std::string field;
  long long value = 0;
  while (io >> field >> value)
    if (field == "rchar:") return value;
  return -1;
}

TEST_F(ChooserTest, ReadsNoMoreOfAFirstLineThanAHeaderCanBe) {
  // A sparse file whose first line is 32 MB of zero bytes is left out without reading it.
  putLesson("A.VOC");
  putFile("HUGE.VOC", "");
  std::filesystem::resize_file(dir.path() / "HUGE.VOC", 32 << 20);
  putFile("LONGER.VOC", "LONGER.VOCX\r\na_b\r\n");
  putFile("MARK.VOC", "MARK.VOC\x1a");  // a header alone with the DOS end-of-file mark
  putFile("MARKED.VOC", "MARKED.VOC\x1a\r\n");
  const long long before = bytesRead();
  if (before < 0) GTEST_SKIP() << "no /proc/self/io";
  EXPECT_EQ(validLessonFiles(program), (std::vector<std::string>{"A.VOC", "MARK.VOC"}));
  EXPECT_LT(bytesRead() - before, 1 << 20);
}

TEST_F(ChooserTest, KeysMoveTheListAndEnterLoadsTheFileOnTheSelectionRow) {
  struct Case {
    const char* what;
    std::vector<int> scans;  // extended keys before Enter
    const char* loaded;
  };
  const Case cases[] = {
      {"first entry", {}, "A.VOC"},
      {"down", {scan::Down}, "B.VOC"},
      {"right", {scan::Right, scan::Right}, "C.VOC"},
      {"down stops at the last entry", {scan::Down, scan::Down, scan::Down, scan::Down}, "C.VOC"},
      {"up and left go back", {scan::Down, scan::Down, scan::Up, scan::Left}, "A.VOC"},
      {"up stops at the first entry", {scan::Up, scan::Up}, "A.VOC"},
  };
  for (const Case& c : cases) {
    Chooser t;
    t.putLesson("A.VOC", {"cat_Katze"});
    t.putLesson("B.VOC", {"dog_Hund", "cow_Kuh"});
    t.putLesson("C.VOC", {"x_y", "to go@went_gehen@ging", "z_"});
    for (int scanCode : c.scans) t.key(scanCode);
    t.host.key("\r");
    ASSERT_TRUE(t.choose()) << c.what;
    EXPECT_EQ(t.program.lessonName, c.loaded) << c.what;
  }
  Chooser t;
  t.putLesson("C.VOC", {"x_y", "to go@went_gehen@ging", "z_"});
  t.holdLesson();
  t.program.foreignWords[5] = "stale";
  t.host.key("\r");
  ASSERT_TRUE(t.choose());
  EXPECT_EQ(t.program.foreignWords[1], "to go@went");
  EXPECT_EQ(t.program.germanWords[1], "gehen@ging");
  EXPECT_EQ(t.program.foreignWords[2], "z");
  EXPECT_EQ(t.program.germanWords[2], "");
  EXPECT_EQ(t.program.foreignWords[5], "") << "the old lesson is gone completely";
  EXPECT_EQ(t.reportLine(), std::string(44, ' ') + " 3 Vokabeln geladen");
}

TEST_F(ChooserTest, OneFileStaysOnTheSelectionRow) {
  putLesson("ONLY.VOC");
  key(scan::Down);
  key(scan::Down);
  ASSERT_FALSE(choose());
  EXPECT_EQ(listRow(18), "ONLY.VOC    ");
  EXPECT_EQ(listRow(19), std::string(12, ' '));
}

TEST_F(ChooserTest, TheReportShowsThePairsAndTheFreeMemory) {
  putLesson("A.VOC", {"cat_Katze", "dog_Hund"});
  host.key("\r");
  ASSERT_TRUE(choose());
  EXPECT_EQ(textAt(machine.screen, 6, 45, 19), " 2 Vokabeln geladen");
  const std::string memory = rowText(machine.screen, 8);
  ASSERT_EQ(memory.substr(44, 18), " Freier Speicher: ") << memory;
  const long bytes = std::stol(memory.substr(62));
  EXPECT_GT(bytes, 0);
  EXPECT_LE(bytes, 600000);
  EXPECT_EQ(cellForeground(machine.screen, 6, 46), 7);
  EXPECT_TRUE(regionIs(machine.screen, 1, 170, 300, 334, 0)) << "the window is gone";
  EXPECT_EQ(program.keyCode, 0);
}

TEST_F(ChooserTest, TheReportCountsEveryPairLineReadEmptyOnesToo) {
  // The quiz sees only the pairs before the empty one, but the load read three lines.
  putLesson("GAP.VOC", {"cat_Katze", "", "dog_Hund"});
  host.key("\r");
  ASSERT_TRUE(choose());
  EXPECT_EQ(program.foreignWords[2], "dog");
  EXPECT_EQ(textAt(machine.screen, 6, 45, 19), " 3 Vokabeln geladen");
}

TEST_F(ChooserTest, CancellingEmptiesTheStore) {
  // Esc, a click outside the list, Enter on an empty list, and no lesson files at all: the
  // lesson held before is gone, so that a new one can be typed; its name stays.
  struct Case {
    const char* what;
    bool validFile;
    bool anyFile;
    std::function<void(Chooser&)> script;
  };
  const Case cases[] = {
      {"Esc", true, true, [](Chooser& t) { t.host.key("\x1b"); }},
      {"click outside", true, true, [](Chooser& t) { t.clickCell(10, 60); }},
      {"right click outside", true, true, [](Chooser& t) { t.clickCell(23, 20, 2); }},
      {"no valid file", false, true, [](Chooser& t) { t.host.key("\r"); }},
      {"no file at all", false, false, [](Chooser& t) { t.host.key("\r"); }},
  };
  for (const Case& c : cases) {
    Chooser t;
    if (c.validFile) t.putLesson("A.VOC");
    if (c.anyFile) t.putFile("B.VOC", lessonFile("NOT B", {"a_b"}));
    t.holdLesson();
    c.script(t);
    ASSERT_TRUE(t.choose()) << c.what;
    EXPECT_FALSE(lessonLoaded(t.program)) << c.what;
    EXPECT_EQ(t.program.foreignWords[1], "") << c.what;
    EXPECT_EQ(t.program.germanWords[1], "") << c.what;
    EXPECT_EQ(t.program.lessonName, "TYPED.VOC") << c.what;
    EXPECT_EQ(textAt(t.machine.screen, 6, 45, 19), " 0 Vokabeln geladen") << c.what;
  }
}

TEST(ChooserStory, CancellingTheChooserStartsANewLessonInTheEditor) {
  // The program started with a lesson; the user cancels "Lektion wählen", types two pairs
  // with "Lektion eingeben" and saves them under the name offered.
  HeadlessProgram p;
  p.putFile("ENGLISCH.FON", testing::glyphFile());
  p.putFile("TIERE.VOC", "TIERE.VOC\r\nhouse_Haus\r\nbicycle_Fahrrad@Rad\r\ntree_Baum\r\n");
  HeadlessHost& host = p.host;
  host.pause(1);
  host.extendedKey(scan::AltL);  // "Lektion"
  host.extendedKey(scan::Down);
  host.type("\r");  // "Lektion wählen"
  host.pause(0.5);
  host.type("\x1b");  // cancelled
  host.pause(1.5);
  host.extendedKey(scan::AltL);  // opens on the item chosen last
  host.extendedKey(scan::Up);
  host.type("\r");  // "Lektion eingeben"
  host.type("cat\rKatze");
  host.extendedKey(81);  // PgDn: the next pair
  host.type("dog\rHund\r");
  host.type("\x1b");  // to the save-as dialog, which offers TIERE
  host.type("\r");
  host.pause(0.5);
  host.type("\x1b");  // ends the program
  host.setExhaustTimeout(5);
  EXPECT_EQ(runProgram(p.machine, englishEdition(), "tiere.voc"), 0);
  EXPECT_TRUE(host.scriptDone());
  EXPECT_EQ(p.readFile("TIERE.VOC"), "TIERE.VOC\r\ncat_Katze\r\ndog_Hund\r\n");
}

TEST_F(ChooserTest, NoLessonFilesShowsKeineUntilAKeyOrClick) {
  ASSERT_FALSE(choose());
  EXPECT_EQ(textAt(machine.screen, 18, 18, 9), "- keine -");
  EXPECT_EQ(cellForeground(machine.screen, 18, 18), 14);

  Chooser t;
  t.host.click(400, 300);
  ASSERT_TRUE(t.choose());
  EXPECT_EQ(textAt(t.machine.screen, 6, 45, 19), " 0 Vokabeln geladen");
}

TEST_F(ChooserTest, ClicksInsideTheListAreaDoNotCancel) {
  struct Case {
    int row, column;
    bool inside;
  };
  const Case cases[] = {
      {15, 14, true}, {15, 31, true},  {22, 14, true},  {22, 31, true},  {18, 16, true},
      {18, 29, true}, {15, 13, false}, {15, 32, false}, {14, 20, false}, {23, 20, false},
  };
  for (const Case& c : cases) {
    Chooser t;
    t.putLesson("A.VOC");
    t.holdLesson();
    t.clickCell(c.row, c.column);
    // Inside, an empty row does nothing and the chooser waits on, and the markers pick the
    // selection row's entry; outside the chooser ends with nothing loaded.
    const bool cancelled = t.choose() && t.program.lessonName == "TYPED.VOC";
    EXPECT_EQ(cancelled, !c.inside) << c.row << "," << c.column;
  }
}

TEST_F(ChooserTest, ALeftClickPicksTheClickedEntry) {
  for (const char* name : {"A.VOC", "B.VOC", "C.VOC", "D.VOC"}) putLesson(name);
  key(scan::Down);  // B on the selection row, A above it
  clickCell(17, 20);
  ASSERT_TRUE(choose());
  EXPECT_EQ(program.lessonName, "A.VOC");

  Chooser t;
  for (const char* name : {"A.VOC", "B.VOC", "C.VOC", "D.VOC"}) t.putLesson(name);
  t.clickCell(21, 25);
  ASSERT_TRUE(t.choose());
  EXPECT_EQ(t.program.lessonName, "D.VOC");
}

TEST_F(ChooserTest, TheRightButtonDraggedScrollsTheList) {
  for (const char* name : {"A.VOC", "B.VOC", "C.VOC", "D.VOC"}) putLesson(name);
  host.mouseMove(150, 250);  // row 17, column 18 (0-based)
  host.mouseDown(2);
  host.mouseMove(100, 104);  // not far enough
  host.mouseMove(100, 110);  // down one entry
  host.mouseMove(100, 120);  // and another
  host.mouseMove(100, 90);   // back one
  host.mouseMove(100, 130);  // down one
  host.mouseMove(100, 130);  // down again: the pointer was put back at (100, 100)
  host.mouseMove(100, 130);  // stops at the last entry
  host.mouseUp();
  ASSERT_FALSE(choose());
  EXPECT_EQ(listRow(18), "D.VOC       ");
  EXPECT_EQ(listRow(17), "C.VOC       ");
  EXPECT_EQ(host.mouseX(), 18 * 8) << "the pointer is back where the drag began";
  EXPECT_EQ(host.mouseY(), 17 * 14);
}

TEST_F(ChooserTest, F1ShowsTheChooserHelp) {
  putFile("ENGLISCH.hlp", "@3\r\nMenue\r\n@5\r\nWaehlen Sie eine Lektion.\r\n");
  putLesson("A.VOC");
  key(scan::F1);
  ASSERT_FALSE(choose());
  EXPECT_NE(findText(machine.screen, "Waehlen Sie eine Lektion.", 8), CellPosition{});
}

TEST_F(ChooserTest, AKeyEndsThePauseAndStaysForTheNextRead) {
  putLesson("A.VOC");
  host.key("\r");
  const double start = host.now();
  ASSERT_TRUE(choose());
  EXPECT_GE(host.now() - start, 1.0) << "the report stays a second";

  Chooser t;
  t.putLesson("A.VOC");
  t.host.key("\r");
  t.host.key("x");
  const double before = t.host.now();
  ASSERT_TRUE(t.choose());
  EXPECT_LT(t.host.now() - before, 0.5);
  EXPECT_EQ(t.machine.inkey(), "x");
}

// The commands that run the chooser.
TEST_F(ChooserTest, LessonCommandsRunTheChooser) {
  struct Case {
    const char* what;
    int menu, item, cheat;
    bool lesson;  // a lesson is loaded before
    bool chooser;
  };
  const Case cases[] = {
      {"Lektion waehlen", 0, 2, 0, true, true},
      {"game without a lesson", 1, 3, 0, false, true},
      {"game in the hidden mode", 1, 3, 1, false, false},
      {"quiz without a lesson", 1, 1, 0, false, true},
  };
  for (const Case& c : cases) {
    Chooser t;
    t.putLesson("A.VOC");
    if (c.lesson) t.holdLesson();
    t.program.gameCheatMode = c.cheat;
    for (int i = 1; i < c.item; ++i) t.key(scan::Down);
    t.host.key("\r");
    const bool ended = t.menuCloses(c.menu);
    EXPECT_EQ(ended, !c.chooser) << c.what;
    EXPECT_EQ(findText(t.machine.screen, "A.VOC") != CellPosition{}, c.chooser) << c.what;
    if (!c.chooser) {
      EXPECT_FALSE(t.menuShown(c.menu)) << c.what;
      EXPECT_EQ(t.program.keyCode, 0) << c.what;
    }
  }
}

}  // namespace
}  // namespace glossomat
