/*
 * Tests for the help window, each on a fresh HelpProgram that reads a help file written into the
 * program's files and answers keys from a script. The file is split at lines that start with "@"
 * and a number; the text under a topic is centred between rows 9 and 21, and other cases give a
 * one-line message centred on row 14. The tests check that the help puts back the screen it
 * covered and leaves channel 1, the ticker, the mouse pointer and the pending keys as the caller
 * needs them.
 */
#include "help/help.h"

#include <gtest/gtest.h>

#include <vector>

#include "input/keys.h"
#include "platform/cp437.h"
#include "support/program_fixture.h"
#include "support/screen_text.h"

namespace glossomat {
namespace {

constexpr int Fill = 8;  // the window's fill; text shows 15 ^ 8 = 7 on it

// Ends every line with CR LF, the last one included.
std::string lines(const std::vector<std::string>& all) {
  std::string text;
  for (const auto& line : all) text += line + "\r\n";
  return text;
}

// Numbers the lines from 1: n = 3 gives prefix 1, prefix 2, prefix 3.
std::string topicLines(const std::string& prefix, int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += prefix + std::to_string(i) + "\r\n";
  return text;
}

// Topic 1 gets 14 lines, more than the window shows; the "@0 " and "@3" lines check which topic
// lines count and which one is used.
const std::string HelpFile = lines({"Vorspann", "@1"}) + topicLines("Zeile ", 14) +
                             lines({"@2", "@3", "eins", "zwei", "drei", "@0 ", "falsch", "@0", "richtig",
                                    "@3", "zweites Drei", "@12", "@6"});

struct HelpProgram : HeadlessProgram {
  explicit HelpProgram(const Edition& edition = englishEdition()) : HeadlessProgram(edition) {
    program.languageWord = edition.languageWord;
    // With 1 s of waiting allowed past the script's end, a help that waits for a key throws
    // ScriptExhausted and leaves the window drawn.
    host.setExhaustTimeout(1.0);
  }
  // Runs the help until it waits with nothing left in the script, and leaves the window up.
  void showAndStay(int topic) { EXPECT_THROW(showHelp(program, topic), ScriptExhausted); }
  // The text of a row of the window from column 16 (trailing blanks removed).
  std::string windowRow(int row) const {
    std::string text = textAt(machine.screen, row, 16, 52, Fill);
    // On a row of only blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
    // row is erased and "" comes back.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
};

TEST(Help, TopicTextIsCentredBetweenRows9And21) {
  struct Case {
    int topic;
    int firstRow;
    std::vector<std::string> rows;
  } cases[] = {
      {1,
       9,
       {"Zeile 1", "Zeile 2", "Zeile 3", "Zeile 4", "Zeile 5", "Zeile 6", "Zeile 7", "Zeile 8", "Zeile 9",
        "Zeile 10", "Zeile 11", "Zeile 12", ""}},
      {3, 14, {"eins", "zwei", "drei", ""}},  // the first "@3" only
      {0, 15, {"richtig", ""}},               // "@0 " with a blank is no topic line
      {2, 15, {""}},                          // a topic without text
      {6, 15, {""}},                          // a topic line at the very end of the file
  };
  for (const auto& c : cases) {
    HelpProgram p;
    p.putFile("ENGLISCH.hlp", HelpFile);
    p.showAndStay(c.topic);
    SCOPED_TRACE(c.topic);
    // Rows 10-21 lie on the fill; row 9 reaches up into the title band.
    for (int row = 10; row <= 21; ++row) {
      // k is the index into the expected rows; rows before firstRow or past the list's end must be
      // blank.
      const int k = row - c.firstRow;
      const std::string expected = k >= 0 && k < static_cast<int>(c.rows.size()) ? c.rows[k] : "";
      EXPECT_EQ(p.windowRow(row), expected) << row;
    }
    // Only topic 1 fills 12 rows and reaches row 9, so only there is text colour found in the
    // title band.
    const bool row9 = c.firstRow == 9;
    EXPECT_EQ(countColour(p.machine.screen, 120, 112, 120 + 7 * 8, 121, 15 ^ 7) > 0, row9);
    // The title is centred over the 430-pixel window at x 110: "Hilfe:" is 6 × 8 = 48 pixels wide,
    // so it starts at 110 + 191 = 301.
    EXPECT_EQ(textAtPixel(p.machine.screen, 110 + (430 - 48) / 2, 106, 6, 7), "Hilfe:");
  }
}

TEST(Help, MessagesAreCentredOnRow14) {
  struct Case {
    bool withFile;
    int topic;
    std::string message;
    int column;
  } cases[] = {
      {true, 5, "Zu diesem Punkt (5) gibt es keine Hilfe.", 22},
      {true, 123, "Zu diesem Punkt (123) gibt es keine Hilfe.", 21},
      {false, 1, "Die Hilfedatei fehlt!", 31},
  };
  // The expected columns fit (84 − length) / 2 rounded down: 40 characters give 22, 42 give 21 and
  // 21 give 31.
  for (const auto& c : cases) {
    HelpProgram p;
    if (c.withFile) p.putFile("ENGLISCH.hlp", HelpFile);
    p.showAndStay(c.topic);
    const int length = static_cast<int>(c.message.size());
    EXPECT_EQ(textAt(p.machine.screen, 14, c.column, length, Fill), c.message);
    // One fill blank on each side of the message.
    EXPECT_EQ(textAt(p.machine.screen, 14, c.column - 1, 1, Fill), " ");
    EXPECT_EQ(textAt(p.machine.screen, 14, c.column + length, 1, Fill), " ");
    EXPECT_EQ(cellForeground(p.machine.screen, 14, c.column, Fill), 6 ^ Fill);
  }
}

TEST(Help, FindsTheFileWhateverTheCaseOfItsName) {
  HelpProgram p;
  p.putFile("englisch.HLP", HelpFile);
  p.showAndStay(3);
  EXPECT_EQ(p.windowRow(14), "eins");
}

// The striped screen changes colour every two rows, so any pixel the help leaves changed shows up
// against the saved copy.
TEST(Help, ScreenIsBackAfterwardsAndTheClosingKeyIsNotPassedOn) {
  HelpProgram p;
  p.putFile("ENGLISCH.hlp", HelpFile);
  Screen& screen = p.machine.screen;
  for (int y = 0; y < 350; y += 2) screen.line(0, y, 639, y, (y / 2) % 16);
  const std::vector<std::uint8_t> before(screen.pixels(), screen.pixels() + 640 * 350);
  p.program.keyText = "x";
  // This key is read inside the help, so "y" stays queued for the caller while the old keyText is
  // cleared.
  p.host.typeAhead(std::string("\0\x3b", 2));  // F1 inside the help only closes it
  p.host.typeAhead("y");
  showHelp(p.program, 1);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), screen.pixels()));
  EXPECT_EQ(p.program.keyText, "");
  EXPECT_EQ(p.machine.inkey(), "y");
}

TEST(Help, ClickClosesTheMessageToo) {
  HelpProgram p;
  p.host.click(300, 200);
  showHelp(p.program, 1);
  EXPECT_EQ(rowText(p.machine.screen, 14), "");
}

// The first line is read before the help runs, so the next line must still be "a_b" after it.
TEST(Help, LeavesAFileOpenOnChannelOneAlone) {
  HelpProgram p;
  p.putFile("ENGLISCH.hlp", HelpFile);
  p.putFile("LEKTION.VOC", "LEKTION\r\na_b\r\n");
  Files& files = p.machine.files;
  ASSERT_EQ(files.open(1, "LEKTION.VOC", FileMode::Input), 0);
  std::string line;
  files.readLine(1, line);
  p.host.type("x");
  showHelp(p.program, 3);
  ASSERT_EQ(files.readLine(1, line), 0);
  EXPECT_EQ(line, "a_b");
}

TEST(Help, TickerMovesOnlyWhileATopicIsShown) {
  struct Case {
    const Edition& edition;
    bool withFile;
    int letterTableShown;
    bool moves;
  } cases[] = {
      {englishEdition(), true, 0, true},
      {englishEdition(), false, 0, false},  // message: the wait keeps the ticker still
      {russianEdition(), true, 0, true},
      {russianEdition(), true, 1, false},  // the letter table is up
      {englishEdition(), true, 1, true},
  };
  for (const auto& c : cases) {
    HelpProgram p(c.edition);
    if (c.withFile) p.putFile(c.edition.languageWord + ".hlp", HelpFile);
    p.program.ticker.tickerText = "ABC" + std::string(40, ' ');
    p.program.letterTableShown = c.letterTableShown;
    // The half-second pause before the closing key gives the ticker time to move while the help is
    // up.
    p.host.pause(0.5);
    p.host.type("x");
    showHelp(p.program, 3);
    EXPECT_EQ(p.program.ticker.tickerStep > 0, c.moves) << c.withFile << c.letterTableShown;
  }
}

TEST(Help, HidesTheDriversPointerWhenTheMouseIsActive) {
  HelpProgram p;
  p.program.mouseActive = 1;
  p.machine.mouseShow();
  p.showAndStay(1);
  EXPECT_FALSE(p.machine.mousePointerVisible());
  EXPECT_EQ(p.program.mouseActive, 1);

  // Here mouseShow is never called, yet the pointer is visible after the help closes.
  HelpProgram q;
  q.program.mouseActive = 1;
  q.host.type("x");
  showHelp(q.program, 1);
  EXPECT_TRUE(q.machine.mousePointerVisible());
}

TEST(Help, F1InAKeyWaitOpensTheHelpForTheCurrentTopic) {
  HelpProgram p;
  p.putFile("ENGLISCH.hlp", lines({"@4", "Antwort eintippen"}));
  p.program.helpTopic = 4;
  p.host.extendedKey(59);
  EXPECT_THROW(waitKeyOrClick(p.program), ScriptExhausted);
  EXPECT_EQ(p.windowRow(15), "Antwort eintippen");

  // The "x" closes the help and is read there, so the wait returns the F1 press itself, scan 59 as
  // keyCode 1059, with no key left waiting.
  HelpProgram q;
  q.putFile("ENGLISCH.hlp", lines({"@4", "Antwort eintippen"}));
  q.program.helpTopic = 4;
  q.host.extendedKey(59);
  q.host.type("x");
  waitKeyOrClick(q.program);
  EXPECT_EQ(q.program.keyCode, 1059);
  EXPECT_FALSE(q.machine.keyWaiting());
}

}  // namespace
}  // namespace glossomat
