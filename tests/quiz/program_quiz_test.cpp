// A quiz as a user runs it: the program started with a lesson, the run opened from the
// menus, answers typed, the program ended; the statistics file keeps the counts.
#include <gtest/gtest.h>

#include <string>

#include "app/startup.h"
#include "frame/glyph_file.h"
#include "platform/cp437.h"
#include "support/program_fixture.h"

namespace glossomat {
namespace {

TEST(ProgramQuiz, AnswersOfARunEndInTheStatisticsFile) {
  HeadlessProgram p;
  p.putFile("ENGLISCH.FON", testing::glyphFile());
  p.putFile("ENGLISCH.hsc", " 0 \r\n 10 \r\n 5 \r\n 2 \r\n 3 \r\n");
  p.putFile("TIERE.VOC", "TIERE.VOC\r\nhouse_Haus\r\ntree_Baum\r\n");
  HeadlessHost& host = p.host;
  host.pause(1);
  host.extendedKey(30);  // Alt+A: "Abfrage"
  host.type("\r");       // "Der Reihe nach"
  host.type("\x1b");
  host.extendedKey(50);  // Alt+M: "Modus"
  host.type("\r");       // "Vokabeln prüfen"
  host.type("Haus\r");   // right
  host.type("Bxum\r");   // wrong ...
  host.type(" ");        // ... a key after the solution
  host.type("Baum\r");   // the same pair again, now right: every pair is done
  host.pause(1);
  host.type("\x1b");  // ends the program
  EXPECT_EQ(runProgram(p.machine, englishEdition(), "tiere.voc"), 0);
  EXPECT_TRUE(host.scriptDone());
  EXPECT_EQ(p.readFile("ENGLISCH.hsc"), " 0 \r\n 13 \r\n 7 \r\n 2 \r\n 4 \r\n");
}

// The counts of a finished run are in the file at once: a program that never reaches its
// end (a browser tab closed, the process killed) keeps them.
TEST(ProgramQuiz, AFinishedRunsCountsAreKeptBeforeTheProgramEnds) {
  HeadlessProgram p;
  p.putFile("ENGLISCH.FON", testing::glyphFile());
  p.putFile("ENGLISCH.hsc", " 0 \r\n 10 \r\n 5 \r\n 2 \r\n 3 \r\n");
  p.putFile("TIERE.VOC", "TIERE.VOC\r\nhouse_Haus\r\n");
  HeadlessHost& host = p.host;
  host.pause(1);
  host.extendedKey(50);  // Alt+M: "Modus"
  host.type("\r");       // "Vokabeln prüfen"
  host.type("Haus\r");   // right: the only pair is done, the run ends
  host.pause(1);
  host.setExhaustTimeout(1);  // then the program is stopped where it waits
  EXPECT_THROW(runProgram(p.machine, englishEdition(), "tiere.voc"), ScriptExhausted);
  EXPECT_EQ(p.readFile("ENGLISCH.hsc"), " 0 \r\n 11 \r\n 6 \r\n 2 \r\n 3 \r\n");
}

// A German-to-English run of one pair with "ho" typed of the answer "house"; the menu bar
// stays reachable by the mouse in this direction.
void typePartOfAnAnswer(HeadlessProgram& p) {
  p.putFile("ENGLISCH.FON", testing::glyphFile());
  p.putFile("TIERE.VOC", "TIERE.VOC\r\nhouse_Haus\r\n");
  HeadlessHost& host = p.host;
  host.pause(1);
  host.extendedKey(31);  // Alt+S: "Sprache"
  host.type("\r");       // "Deutsch-Englisch"
  host.type("\x1b");
  host.extendedKey(50);  // Alt+M
  host.type("\r");       // "Vokabeln prüfen"
  host.pause(0.5);
  host.type("ho");
  host.pause(0.5);
}

TEST(ProgramQuiz, EndeFromAMenuOpenedDuringAnAnswerEndsRunAndProgram) {
  HeadlessProgram p;
  typePartOfAnAnswer(p);
  HeadlessHost& host = p.host;
  host.click(10, 5);  // "Lektion" on the bar
  host.pause(0.5);
  host.click(20, 60);  // its third item, "Ende"
  host.setExhaustTimeout(5);
  EXPECT_EQ(runProgram(p.machine, englishEdition(), "tiere.voc"), 0);
  EXPECT_TRUE(host.scriptDone());
  EXPECT_FALSE(host.displayOpen());
  EXPECT_EQ(p.readFile("ENGLISCH.hsc"), " 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n") << "nothing was judged";
}

TEST(ProgramQuiz, ActivitiesFromAMenuOpenedDuringAnAnswerOnlyCloseTheMenu) {
  HeadlessProgram p;
  typePartOfAnAnswer(p);
  HeadlessHost& host = p.host;
  host.click(100, 5);  // "Modus" on the bar
  host.pause(0.5);
  host.click(110, 33);  // "Vokabeln prüfen" again: no second run inside this one
  host.pause(0.5);
  host.type("use\r");  // the answer goes on where it was: "house", right, the run ends
  host.pause(0.5);
  host.type("\x1b");
  host.setExhaustTimeout(5);
  EXPECT_EQ(runProgram(p.machine, englishEdition(), "tiere.voc"), 0);
  EXPECT_TRUE(host.scriptDone());
  EXPECT_EQ(p.readFile("ENGLISCH.hsc"), " 0 \r\n 1 \r\n 1 \r\n 0 \r\n 0 \r\n");
}

}  // namespace
}  // namespace glossomat
