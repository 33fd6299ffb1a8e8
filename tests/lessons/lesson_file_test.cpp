/*
 * Tests reading and writing lesson files. `splitPairLine` splits one line into a foreign and a
 * German word. `loadLessonAtStart` reads the pairs that follow a header line, prints their count
 * on row 1 and keeps at most a thousand. `writeLessonFile` writes a header with the name in
 * capitals, then each non-empty pair, and sets `lessonName` even when the write fails. Round trips
 * reload the written bytes in a fresh program so that nothing left in memory can hide a loss.
 */
#include "lessons/lesson_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/cp437.h"
#include "support/file_size_limit.h"
#include "support/program_fixture.h"
#include "support/screen_text.h"

namespace glossomat {
namespace {

// The loader takes the file name from `program.lessonName`, so `load` must set it before the call.
class LessonFile : public ProgramFixture {
 protected:
  // Loads a lesson as start-up does; the count line is on row 1.
  bool load(const std::string& name) {
    program.lessonName = name;
    return loadLessonAtStart(program);
  }
  std::string countLine() const { return rowText(machine.screen, 1); }
};

TEST(PairLine, SplitsAtTheFirstUnderscore) {
  struct Case {
    std::string line, foreign, german;
  };
  const Case cases[] = {
      {"cat_Katze", "cat", "Katze"},
      {"a_b_c", "a", "b_c"},
      {"no underscore", "no underscore", ""},
      {"_Katze", "", "Katze"},
      {"cat_", "cat", ""},
      {"", "", ""},
      {"to go@went_gehen@ging", "to go@went", "gehen@ging"},
  };
  for (const Case& c : cases) {
    // Both outputs start as "old", so a case that expects "" shows that `splitPairLine` overwrote
    // the word rather than leaving it alone.
    std::string foreign = "old", german = "old";
    splitPairLine(c.line, foreign, german);
    EXPECT_EQ(foreign, c.foreign) << c.line;
    EXPECT_EQ(german, c.german) << c.line;
  }
}

TEST_F(LessonFile, LoadsPairsAfterTheHeaderAndPrintsTheCount) {
  // The header's text differs from the file name and is still skipped, so only its position as the
  // first line matters.
  putFile("UNIT.VOC", "WHATEVER\r\ncat_Katze\r\ndog_Hund\r\n");
  ASSERT_TRUE(load("UNIT.VOC"));
  EXPECT_EQ(countLine(), "VOKABELN... geladen: 2");
  EXPECT_EQ(program.startupPairCount, 2);
  EXPECT_EQ(program.foreignWords[0], "cat");
  EXPECT_EQ(program.germanWords[1], "Hund");
  EXPECT_EQ(program.foreignWords[2], "");
}

TEST_F(LessonFile, AHeaderAloneLoadsNoPairs) {
  putFile("EMPTY.VOC", "EMPTY.VOC\r\n");
  ASSERT_TRUE(load("EMPTY.VOC"));
  EXPECT_EQ(countLine(), "VOKABELN... geladen: 0");
  EXPECT_EQ(program.foreignWords[0], "");
  EXPECT_EQ(program.germanWords[0], "");
}

TEST_F(LessonFile, ReadsAtMostAThousandPairs) {
  std::string file = "BIG.VOC\r\n";
  // This writes 1005 pairs, but loading stops after indexes 0 to 999, giving a count of 1000.
  for (int i = 0; i < 1005; ++i) file += "w" + std::to_string(i) + "_d" + std::to_string(i) + "\r\n";
  putFile("BIG.VOC", file);
  ASSERT_TRUE(load("BIG.VOC"));
  EXPECT_EQ(countLine(), "VOKABELN... geladen: 1000");
  EXPECT_EQ(program.foreignWords[999], "w999");
  EXPECT_EQ(program.foreignWords[1000], "") << "index 1000 is never filled";
}

TEST_F(LessonFile, OddLinesLoadWithoutTrouble) {
  const std::string longWord(100000, 'x');
  // The NUL is appended on its own and the first part is built with an explicit length, because a
  // plain literal would end at the NUL.
  const std::string odd = std::string("\x01\xff\x7f", 3) + std::string(1, '\0') + "z";
  // The three pair lines end in CRLF, a bare LF and no line end at all; all three must load.
  putFile("ODD.VOC", "ODD.VOC\r\n" + longWord + "_y\r\n" + odd + "_q\nlast_no line end");
  ASSERT_TRUE(load("ODD.VOC"));
  EXPECT_EQ(program.startupPairCount, 3);
  EXPECT_EQ(program.foreignWords[0], longWord);
  EXPECT_EQ(program.foreignWords[1], odd);
  EXPECT_EQ(program.germanWords[2], "no line end");
}

TEST_F(LessonFile, SavingDropsEmptyPairsAndReloadsTheSame) {
  putFile("GAP.VOC", "GAP.VOC\r\na_1\r\n\r\nb_2\r\n");
  ASSERT_TRUE(load("GAP.VOC"));
  // An empty line still counts as a pair, which makes the count 3; on saving it is dropped, so b_2
  // follows a_1 directly.
  EXPECT_EQ(program.startupPairCount, 3);
  EXPECT_EQ(program.foreignWords[1], "") << "an empty line is an empty pair";
  EXPECT_EQ(program.foreignWords[2], "b");

  program.foreignWords[3] = cp437("to go@went");
  program.germanWords[3] = cp437("gehen@ging, Größe");
  program.foreignWords[1000] = "last";  // the writer visits index 1000 too
  // ".VOC" is added to the given name as it stands ("unit7.VOC"), while the header line is written
  // in capitals.
  writeLessonFile(program, "unit7");
  EXPECT_EQ(program.lessonName, "unit7.VOC");
  EXPECT_EQ(readFile("unit7.VOC"),
            "UNIT7.VOC\r\na_1\r\nb_2\r\n" + cp437("to go@went_gehen@ging, Größe") + "\r\nlast_\r\n");

  // A second program reloads the saved bytes; the four expected pairs come back in order and the
  // slot after them stays empty.
  HeadlessProgram again;
  again.putFile("UNIT7.VOC", readFile("unit7.VOC"));
  again.program.lessonName = "UNIT7.VOC";
  ASSERT_TRUE(loadLessonAtStart(again.program));
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"a", "1"}, {"b", "2"}, {cp437("to go@went"), cp437("gehen@ging, Größe")}, {"last", ""}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(again.program.foreignWords[i], expected[i].first);
    EXPECT_EQ(again.program.germanWords[i], expected[i].second);
  }
  EXPECT_EQ(again.program.foreignWords[expected.size()], "");
}

TEST_F(LessonFile, AnUnderscoreInAForeignWordMovesOnReload) {
  // The underscore is written unchanged, so on reload the split at the first underscore gives "a"
  // and "b_c".
  program.foreignWords[0] = "a_b";
  program.germanWords[0] = "c";
  writeLessonFile(program, "X");
  HeadlessProgram again;
  again.putFile("X.VOC", readFile("X.VOC"));
  again.program.lessonName = "X.VOC";
  ASSERT_TRUE(loadLessonAtStart(again.program));
  EXPECT_EQ(again.program.foreignWords[0], "a");
  EXPECT_EQ(again.program.germanWords[0], "b_c");
}

TEST_F(LessonFile, AFailedSaveKeepsTheOldFile) {
  const std::string old = "UNIT.VOC\r\nold_alt\r\n";
  putFile("UNIT.VOC", old);
  program.foreignWords[0] = "new";
  program.germanWords[0] = "neu";
  {
    // The size limit holds only inside this block, so the `readFile` that follows is not limited
    // by it.
    testing::FileSizeLimit full(12);
    writeLessonFile(program, "UNIT");
  }
  EXPECT_GT(program.errorFlag, 0);
  EXPECT_EQ(program.lessonName, "UNIT.VOC") << "the name is taken even when the save fails";
  EXPECT_EQ(readFile("UNIT.VOC"), old);
}

TEST_F(LessonFile, AWriteProtectedLessonIsNotReplaced) {
  const std::string old = "UNIT.VOC\r\nold_alt\r\n";
  putFile("UNIT.VOC", old);
  // With only owner read permission, opening the file for output fails, and the test expects the
  // error flag set and the old text kept.
  std::filesystem::permissions(dir.path() / "UNIT.VOC", std::filesystem::perms::owner_read);
  program.foreignWords[0] = "new";
  program.germanWords[0] = "neu";
  writeLessonFile(program, "UNIT");
  EXPECT_GT(program.errorFlag, 0) << "refused as a failed open for output";
  EXPECT_EQ(readFile("UNIT.VOC"), old);
}

// A lesson loaded from a folder named in capitals (as the command line gives it) is saved
// back into that folder, whatever the case of the folder's letters.
TEST_F(LessonFile, SavingIntoAFolderMatchesItsNameWhateverTheCase) {
  // The file sits in a mixed-case folder but is loaded by its name in capitals; saving must reach
  // that same file and must not create a new "LEKTIONEN" folder.
  putFile("Lektionen/Unit7.voc", "UNIT7.VOC\r\ncat_Katze\r\n");
  ASSERT_TRUE(load("LEKTIONEN/UNIT7.VOC"));
  program.foreignWords[1] = "dog";
  program.germanWords[1] = "Hund";
  writeLessonFile(program, "LEKTIONEN/UNIT7");
  EXPECT_EQ(program.errorFlag, 0);
  EXPECT_NE(readFile("Lektionen/Unit7.voc").find("\r\ncat_Katze\r\ndog_Hund\r\n"), std::string::npos);
  EXPECT_FALSE(fileExists("LEKTIONEN"));
}

}  // namespace
}  // namespace glossomat
