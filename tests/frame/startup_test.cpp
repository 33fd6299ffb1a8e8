/*
 * Runs the whole program against a scripted host and checks start-up: the progress lines for the
 * keyboard map, lesson, statistics and info, the pause that a typed-ahead key causes, and each way
 * start-up can end. Those ways are a missing lesson, a refused glyph set, no display, a closed
 * window and a question mark in the command tail. Each test first scripts keys, pauses and window
 * events on the host. It then calls run with a command tail and inspects the exit code, the
 * text-mode screen rows, the terminal output, the tones and the files left behind. The Startup
 * fixture places an accepted glyph file, named after the edition's language word, before every
 * test.
 */
#include "app/startup.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

#include "frame/glyph_file.h"
#include "platform/cp437.h"
#include "support/program_fixture.h"
#include "support/screen_text.h"

namespace glossomat {
namespace {

using testing::glyphFile;

// Stored as another program might have written them, so that a rewrite shows.
const std::string StoredStatistics = "0\r\n10\r\n7\r\n2\r\n1\r\n";
// The same five counts padded by a space on each side, as the program writes them; finding this
// after a run shows that the main screen ended and saved.
const std::string RewrittenStatistics = " 0 \r\n 10 \r\n 7 \r\n 2 \r\n 1 \r\n";
// Sent as a key; on the main screen it ends the program with exit code 0.
const std::string Esc = "\x1b";

class Startup : public ProgramFixture {
 protected:
  // edition is held by reference, so the Edition passed in must outlive the fixture.
  explicit Startup(const Edition& e = englishEdition()) : ProgramFixture(e), edition(e) {
    putFile(edition.languageWord + ".FON", glyphFile());
  }
  // The tail is passed exactly as written, including any leading space, which several tests below
  // rely on.
  int run(std::string tail = "") { return runProgram(machine, edition, std::move(tail)); }
  // Text of screen row r, used to read the progress lines.
  std::string row(int r) const { return rowText(machine.screen, r); }

  const Edition& edition;
};

// Same checks for the Russian edition, whose start-up also loads a keyboard map.
class RussianStartup : public Startup {
 protected:
  RussianStartup() : Startup(russianEdition()) {}
};

// With no key typed ahead the progress lines do not wait, so the one-second pause and the Esc both
// fall on the main screen.
TEST_F(Startup, WithoutAKeyDuringLoadingTheMainScreenFollows) {
  host.pause(1.0);
  host.key(Esc);
  EXPECT_EQ(run(), 0);
  EXPECT_FALSE(host.displayOpen()) << "back in the text mode";
  EXPECT_EQ(findText(machine.screen, "HISCORE"), CellPosition{}) << "the progress lines were cleared";
  // No statistics file existed, so all five totals start at zero and the main screen writes them
  // back padded.
  EXPECT_EQ(readFile("ENGLISCH.hsc"), " 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n");
}

// The typed-ahead x makes the progress screen wait for a key; the Esc taken there ends the program
// before the main screen.
TEST_F(Startup, AKeyTypedDuringLoadingHoldsTheProgressLinesAndEscEnds) {
  putFile("ENGLISCH.hsc", StoredStatistics);
  host.typeAhead("x");
  host.pause(5.0);
  host.key(Esc);
  EXPECT_EQ(run(), 0);
  // The five-second pause passes before the Esc arrives, so host time has reached at least 5 s.
  EXPECT_GE(host.now(), 5.0) << "the progress screen waited for the next key";
  // No lesson named: no "VOKABELN... " line.
  EXPECT_EQ(row(1), "HISCORE... geladen.");
  EXPECT_EQ(row(2), "INFO... geladen.");
  EXPECT_EQ(row(3), "");
  // Both progress lines use foreground 8 in column 1.
  for (int r : {1, 2}) EXPECT_EQ(cellForeground(machine.screen, r, 1), 8);
  // The main screen never ran, so the stored file is left byte for byte, unpadded.
  EXPECT_EQ(readFile("ENGLISCH.hsc"), StoredStatistics);
  EXPECT_FALSE(host.displayOpen());
}

TEST_F(Startup, AnyOtherKeyAtThePauseGoesOnAndIsNotActedOn) {
  putFile("ENGLISCH.hsc", StoredStatistics);
  host.typeAhead("x");
  // The extended key is used up by the progress pause, so the Esc after it reaches the main
  // screen.
  host.extendedKey(59);  // F1: on the main screen it would open the help and take the Esc
  host.pause(1.0);
  host.key(Esc);
  EXPECT_EQ(run(), 0);
  // All scripted input was consumed, the extended key included.
  EXPECT_TRUE(host.scriptDone());
  EXPECT_EQ(readFile("ENGLISCH.hsc"), RewrittenStatistics) << "the main screen ended normally";
}

TEST_F(Startup, LoadsTheLessonNamedOnTheCommandLine) {
  // The first line is the header; the two word pairs after it give the count 2 on row 1.
  putFile("lektion1.voc", "LEKTION1.VOC\r\ncat_Katze\r\ndog_Hund\r\n");
  host.typeAhead("x");
  host.key(Esc);
  EXPECT_EQ(run(" lektion1.voc"), 0);
  EXPECT_EQ(row(1), "VOKABELN... geladen: 2");
  // The lesson line comes first, which pushes the statistics line to row 2; no statistics file was
  // put, so it reads ungültig.
  EXPECT_EQ(row(2), cp437("HISCORE... ungültig."));
  EXPECT_EQ(row(3), "INFO... geladen.");
}

TEST(StartupLesson, ANameWithFoldersLoadsWhateverTheCaseOfItsLetters) {
  // Relative and absolute; the temporary folder's own name is mixed case, so the absolute
  // name typed in small letters matches no folder exactly, and the program raises it to
  // capitals anyway.
  for (bool absolute : {false, true}) {
    HeadlessProgram p;
    p.putFile("ENGLISCH.FON", glyphFile());
    p.putFile("My Lessons/Unit7.voc", "UNIT7.VOC\r\ncat_Katze\r\ndog_Hund\r\n");
    std::string tail =
        absolute ? (p.dir.path() / "my lessons" / "unit7.voc").string() : " my lessons/unit7.voc";
    // The whole tail is lowered, including the temporary folder's mixed-case path in the absolute
    // case.
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    p.host.typeAhead("x");
    p.host.key(Esc);
    EXPECT_EQ(runProgram(p.machine, englishEdition(), tail), 0) << tail;
    EXPECT_EQ(rowText(p.machine.screen, 1), "VOKABELN... geladen: 2") << tail;
  }
}

// Where names differ only in case, the one typed wins over the one in capitals.
TEST_F(Startup, TheLessonAsTypedIsTriedFirst) {
  putFile("My Lessons/Unit7.voc", "UNIT7.VOC\r\ncat_Katze\r\ndog_Hund\r\n");
  // The capitals copy holds only one pair, so a count of 2 on row 1 proves the name as typed was
  // read.
  putFile("MY LESSONS/UNIT7.VOC", "UNIT7.VOC\r\nother_andere\r\n");
  host.typeAhead("x");
  host.key(Esc);
  EXPECT_EQ(run(" My Lessons/Unit7.voc"), 0);
  EXPECT_EQ(row(1), "VOKABELN... geladen: 2");
}

TEST_F(Startup, AMissingLessonInAFolderIsNamedInCapitals) {
  putFile("Lektionen/Unit7.voc", "UNIT7.VOC\r\n");
  // Answers the key that is awaited after the error line.
  host.key("x");
  EXPECT_EQ(run(" lektionen/unit8.voc"), 1);
  // The name that was not found is shown in capitals, folder included.
  EXPECT_EQ(row(1), "VOKABELN... LEKTIONEN/UNIT8.VOC HET!");
}

TEST_F(Startup, LeftoversOfAKilledSaveAreRemoved) {
  const std::string leftover = ".ENGLISCH.hsc.new-999999999-1";  // no such process runs
  const std::string running = ".ENGLISCH.hsc.new-1-1";           // process 1 always runs
  // Only names of the form .ENGLISCH.hsc.new-<process>-<number> are candidates; the one whose
  // process no longer runs is deleted.
  putFile(leftover, " 0 \r\n 1");
  putFile(running, " 0 \r\n 1");
  // A dot-name that does not fit that form stays.
  putFile(".ENGLISCH.hsc.keep", "");
  host.typeAhead("x");
  host.key(Esc);
  EXPECT_EQ(run(), 0);
  EXPECT_FALSE(fileExists(leftover));
  EXPECT_TRUE(fileExists(running));
  EXPECT_TRUE(fileExists(".ENGLISCH.hsc.keep"));
}

TEST_F(Startup, AWriteProtectedStatisticsFileStaysAsItWas) {
  putFile("ENGLISCH.hsc", StoredStatistics);
  // Read-only for everyone, so the save at the end cannot replace the file.
  std::filesystem::permissions(dir.path() / "ENGLISCH.hsc", std::filesystem::perms::owner_read |
                                                                std::filesystem::perms::group_read |
                                                                std::filesystem::perms::others_read);
  host.pause(1.0);
  host.key(Esc);
  // The failed save does not change the exit code.
  EXPECT_EQ(run(), 0);
  EXPECT_FALSE(host.displayOpen()) << "the program ended normally";
  EXPECT_EQ(readFile("ENGLISCH.hsc"), StoredStatistics);
}

TEST_F(Startup, AMissingLessonEndsTheProgram) {
  host.key("x");
  EXPECT_EQ(run(" lektion1.voc"), 1);
  EXPECT_EQ(row(1), "VOKABELN... LEKTION1.VOC HET!");
  EXPECT_EQ(cellForeground(machine.screen, 1, 1), 8);
  ASSERT_FALSE(host.tones().empty()) << "the bell";
  // The program waited for the scripted x before ending.
  EXPECT_TRUE(host.scriptDone()) << "a key was awaited";
  EXPECT_FALSE(host.displayOpen());
  // Ending on the missing lesson writes no statistics.
  EXPECT_FALSE(fileExists("ENGLISCH.hsc"));
}

TEST_F(Startup, ARefusedGlyphSetEndsTheProgramBeforeAnythingElse) {
  // Replaces the fixture's accepted glyph file with one the program refuses.
  putFile("ENGLISCH.FON", glyphFile(22406));
  putFile("LEKTION1.VOC", "LEKTION1.VOC\r\na_b\r\n");
  host.key("x");
  EXPECT_EQ(run("lektion1.voc"), 1);
  EXPECT_EQ(row(1), cp437("Zeichensatz nicht zulässig!"));
  // Nothing after the glyph check ran, so there is no lesson line although the lesson file exists.
  EXPECT_EQ(row(2), "");
  EXPECT_FALSE(host.displayOpen());
  EXPECT_FALSE(fileExists("ENGLISCH.hsc"));
}

TEST_F(Startup, QuestionMarkShowsOnlyTheBanner) {
  struct Case {
    const Edition& edition;
    std::string tail;
    std::string terminal;
  };
  // Any question mark in the tail, even inside a file name, shows only the banner; the Russian
  // banner differs in indent and in trailing newlines.
  const Case cases[] = {
      {englishEdition(), "?", "*** Glossomat ***\n\n"},
      {englishEdition(), "  lektion?.voc ", "*** Glossomat ***\n\n"},
      {russianEdition(), "/?", "         *** Glossomat ***\n\n\n"},
  };
  for (const Case& c : cases) {
    HeadlessProgram p(c.edition);
    p.putFile(c.edition.languageWord + ".FON", glyphFile());
    p.putFile(c.edition.languageWord + ".hsc", StoredStatistics);
    EXPECT_EQ(runProgram(p.machine, c.edition, c.tail), 0);
    EXPECT_EQ(p.host.terminal(), c.terminal) << c.tail;
    EXPECT_FALSE(p.host.displayOpen());
    EXPECT_EQ(p.readFile(c.edition.languageWord + ".hsc"), StoredStatistics);
    // The Russian edition would otherwise create an empty map file, as the last test shows.
    EXPECT_FALSE(p.fileExists(c.edition.languageWord + ".kbd")) << "nothing else was opened";
    EXPECT_EQ(rowText(p.machine.screen, 1), "") << "no progress line";
  }
}

TEST_F(Startup, WithoutADisplayTheFailureLinesGoToTheTerminal) {
  host.setDisplayAvailable(false);
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(host.terminal(),
            "\nLeider läßt sich der benötigte Bildschirmmodus nicht einstellen.\n"
            "Das Programm läuft auf EGA/VGA mit 640x350 Punkten und 16 Farben.\n");
  std::vector<int> heard;
  for (const ToneRecord& t : host.tones()) heard.push_back(t.frequency);
  // These three tones, in this order.
  EXPECT_EQ(heard, (std::vector<int>{1800, 2200, 2800}));
  // Start-up ended before the statistics were loaded, so none are written.
  EXPECT_FALSE(fileExists("ENGLISCH.hsc"));
}

TEST_F(Startup, TheDisplaysReasonFollowsTheFailureLines) {
  // The host's reason text is printed as a third line after the two fixed ones.
  host.setDisplayAvailable(false, "window: Couldn't find matching GLX visual");
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(host.terminal(),
            "\nLeider läßt sich der benötigte Bildschirmmodus nicht einstellen.\n"
            "Das Programm läuft auf EGA/VGA mit 640x350 Punkten und 16 Farben.\n"
            "window: Couldn't find matching GLX visual\n");
}

TEST_F(Startup, ClosingTheWindowOnTheMainScreenWritesTheStatistics) {
  putFile("ENGLISCH.hsc", StoredStatistics);
  host.pause(1.0);
  // A closed window on the main screen counts as a normal end, so the statistics are rewritten
  // padded.
  host.closeWindow();
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(readFile("ENGLISCH.hsc"), RewrittenStatistics);
  EXPECT_FALSE(host.displayOpen());
}

TEST_F(Startup, ClosingTheWindowWhileLoadingWritesNothing) {
  host.typeAhead("x");
  // Closing while the progress lines wait ends the program without writing any statistics file.
  host.closeWindow();
  EXPECT_EQ(run(), 0);
  EXPECT_FALSE(fileExists("ENGLISCH.hsc"));
  EXPECT_FALSE(host.displayOpen());
}

TEST_F(RussianStartup, LoadsTheKeyboardMapBeforeTheStatistics) {
  host.typeAhead("x");
  host.key(Esc);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(row(1), "TASTATUR... geladen.");
  EXPECT_EQ(row(2), cp437("HISCORE... ungültig."));
  EXPECT_EQ(row(3), "INFO... geladen.");
  // A missing map file is created, and it is left empty.
  ASSERT_TRUE(fileExists("RUSSISCH.kbd")) << "a missing map is created empty";
  EXPECT_EQ(readFile("RUSSISCH.kbd"), "");
}

}  // namespace
}  // namespace glossomat
