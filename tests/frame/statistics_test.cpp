/*
 * Checks loading and saving of the per-edition statistics file, which holds five lines of counts.
 * loadStatistics reads the totals into program.totalCounts and reports on screen row 1;
 * saveStatistics adds program.todayCounts to those totals and writes the file back. The tests
 * cover a missing file, malformed lines, the Russian edition's own file name, a write that fails
 * part-way, and a file reached through a symbolic link.
 */
#include "frame/statistics.h"

#include <gtest/gtest.h>

#include <cfloat>

#include "support/file_size_limit.h"
#include "platform/cp437.h"
#include "support/program_fixture.h"
#include "support/screen_text.h"

namespace glossomat {
namespace {

class Statistics : public ProgramFixture {};

TEST_F(Statistics, AddsTheRunToTheStoredTotals) {
  putFile("ENGLISCH.hsc", " 0 \r\n 10 \r\n 7 \r\n 2 \r\n 1 \r\n");
  loadStatistics(program);
  EXPECT_EQ(rowText(machine.screen, 1), "HISCORE... geladen.");
  EXPECT_EQ(cellForeground(machine.screen, 1, 1), 15) << "the colour is the caller's";

  // A run with three answers: two right, one wrong.
  program.todayCounts = {0, 3, 2, 0, 1};
  saveStatistics(program);
  // Each line is total plus today: 0+0, 10+3=13, 7+2=9, 2+0=2, 1+1=2.
  EXPECT_EQ(readFile("ENGLISCH.hsc"), " 0 \r\n 13 \r\n 9 \r\n 2 \r\n 2 \r\n");
}

TEST_F(Statistics, AMissingFileIsInvalidAndCreatedAtTheEnd) {
  loadStatistics(program);
  EXPECT_EQ(rowText(machine.screen, 1), cp437("HISCORE... ungültig."));
  // An invalid file leaves every total at zero.
  for (float total : program.totalCounts) EXPECT_EQ(total, 0.0f);

  program.todayCounts = {0, 1, 0, 1, 0};
  saveStatistics(program);
  EXPECT_EQ(readFile("ENGLISCH.hsc"), " 0 \r\n 1 \r\n 0 \r\n 1 \r\n 0 \r\n");
}

TEST_F(Statistics, OddLinesCountByTheirLeadingNumber) {
  putFile("ENGLISCH.hsc", "x\r\n  42 apples\r\n" + std::string(100000, '9') + "\r\n-1.5");
  loadStatistics(program);
  EXPECT_EQ(rowText(machine.screen, 1), "HISCORE... geladen.") << "fewer than five lines are fine";
  // x reads as 0 and "  42 apples" as 42; the long run of nines clamps to FLT_MAX, -1.5 is kept,
  // and the missing fifth line gives 0.
  const std::array<float, 5> expected = {0.0f, 42.0f, FLT_MAX, -1.5f, 0.0f};
  EXPECT_EQ(program.totalCounts, expected);

  saveStatistics(program);
  // FLT_MAX is written as 3.402823E+38; the negative value takes its minus sign where the others
  // have a leading space.
  EXPECT_EQ(readFile("ENGLISCH.hsc"), " 0 \r\n 42 \r\n 3.402823E+38 \r\n-1.5 \r\n 0 \r\n");
}

TEST_F(Statistics, TheRussianEditionUsesItsOwnFile) {
  HeadlessProgram russian(russianEdition());
  russian.putFile("RUSSISCH.hsc", " 0 \r\n 5 \r\n");
  russian.putFile("ENGLISCH.hsc", " 0 \r\n 99 \r\n");
  // Only RUSSISCH.hsc is read, so the total on line two is 5, not 99.
  loadStatistics(russian.program);
  EXPECT_EQ(russian.program.totalCounts[1], 5.0f);
}

TEST_F(Statistics, AFailedWriteKeepsTheOldFile) {
  const std::string old = " 0 \r\n 10 \r\n 7 \r\n 2 \r\n 1 \r\n";
  putFile("ENGLISCH.hsc", old);
  loadStatistics(program);
  program.todayCounts = {0, 3, 2, 0, 1};
  {
    // Caps file writes at 8 bytes while in scope; the padded five lines need more, so the save
    // fails, and the cap is lifted at the closing brace.
    testing::FileSizeLimit full(8);
    saveStatistics(program);
  }
  EXPECT_GT(program.errorFlag, 0) << "the failure is trapped, not thrown";
  EXPECT_EQ(readFile("ENGLISCH.hsc"), old);
  // Nothing is left lying about beside it.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
  // Only ENGLISCH.hsc remains; no temporary file was left behind.
  EXPECT_EQ(files, 1);
}

// A statistics file kept elsewhere (in a synchronised folder, say) and linked into the
// working folder gets the new counts; the link stays a link.
TEST_F(Statistics, ALinkedFileGetsTheNewCountsAndTheLinkStays) {
  TempDir elsewhere;
  elsewhere.write("counts.hsc", " 0 \r\n 10 \r\n 7 \r\n 2 \r\n 1 \r\n");
  // ENGLISCH.hsc in the working folder is a symbolic link to a file in another folder.
  std::filesystem::create_symlink(elsewhere.path() / "counts.hsc", dir.path() / "ENGLISCH.hsc");
  loadStatistics(program);
  program.todayCounts = {0, 3, 2, 0, 1};
  saveStatistics(program);
  EXPECT_EQ(program.errorFlag, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "ENGLISCH.hsc"));
  EXPECT_EQ(elsewhere.read("counts.hsc"), " 0 \r\n 13 \r\n 9 \r\n 2 \r\n 2 \r\n");
}

}  // namespace
}  // namespace glossomat
