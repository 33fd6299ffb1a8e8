// The door question: judging, the small answer editor, and doors in a game.
#include "game/door_question.h"

#include <gtest/gtest.h>

#include "input/keys.h"
#include "maze_fixture.h"
#include "platform/cp437.h"

namespace glossomat {
namespace {

// A door between the start and a dot.
const std::string DoorLevel = levelBytes({
    "#########################",
    "#########################",
    "#########################",
    "#########################",
    "#########################",
    "#########################",
    "#########################",
    "#########################",
    "##################.?S####",
    "#########################",
});

constexpr int DoorOpensTone = 3136;  // G of the door's jingle
constexpr int WrongTone = 100;

class DoorQuestion : public MazeTest {
 protected:
  // Pair 0 has one English side and a German side with two alternatives joined by @.
  DoorQuestion() {
    program.foreignWords[0] = "to run";
    program.germanWords[0] = "laufen@rennen";
  }
  // Converts to code-page bytes first, so characters outside ASCII arrive as single keys.
  void type(std::string_view text) { host.type(cp437(text)); }
};

// An answer is right when it matches the whole side, one alternative, or a run of consecutive
// alternatives, with the case of A-Z ignored. So laufen@gehen is wrong because it skips rennen,
// and partial, empty or space-padded answers are wrong.
TEST(DoorAnswer, RightForTheWholeSideOrConsecutiveAlternatives) {
  const struct {
    const char* answer;
    bool right;
  } cases[] = {{"laufen", true},
               {"rennen", true},
               {"Laufen", true},
               {"laufen@rennen", true},
               {"rennen@gehen", true},
               {"laufen@gehen", false},
               {"lauf", false},
               {"fen", false},
               {"", false},
               {"laufen ", false},
               {"LAUFEN@RENNEN@GEHEN", true}};
  for (const auto& c : cases)
    EXPECT_EQ(doorAnswerRight(c.answer, "laufen@rennen@gehen"), c.right) << '"' << c.answer << '"';
  // Only A-Z are lowered: a capital umlaut differs from the small one.
  EXPECT_FALSE(doorAnswerRight(cp437("Äpfel"), cp437("äpfel")));
  // ß has no capital in A-Z, so these differ only in S, which is lowered.
  EXPECT_TRUE(doorAnswerRight(cp437("straße"), cp437("Straße")));
}

TEST_F(DoorQuestion, EditorJoinsTheLinesTypedAndSkipsEmptyOnes) {
  const struct {
    const char* what;
    std::vector<std::string> keys;
    std::string answer;
  } cases[] = {
      {"lines 0 and 2", {"ab", mazeKey::Down, mazeKey::Down, "cd", "\r"}, "ab@cd"},
      {"backspace on an empty line moves up", {"ab", mazeKey::Down, "\b", "c", "\r"}, "abc"},
      {"backspace deletes", {"abx", "\b", "\r"}, "ab"},
      {"up on line 0 and down past line 5 stay",
       {mazeKey::Up, "a", mazeKey::Down, mazeKey::Down, mazeKey::Down, mazeKey::Down, mazeKey::Down,
        mazeKey::Down, "b", "\r"},
       "a@b"},
      {"other extended keys and refused characters add nothing",
       {"a", mazeKey::Left, "{", "\t", "B", "\r"},
       "aB"},
      {"codes above 154 pass", {cp437("ß"), std::string(1, '\xe0'), "\r"}, cp437("ß") + "\xe0"},
  };
  for (const auto& c : cases) {
    // Multi-character strings not starting with NUL are typed one character at a time; single
    // characters and NUL-led extended keys go in as one key.
    for (const std::string& k : c.keys)
      if (k.size() > 1 && k[0] != '\0')
        host.type(k);
      else
        host.key(k);
    // Non-empty lines are joined with @ in line order; Enter ends the editor and is left in
    // keyCode.
    EXPECT_EQ(editDoorAnswer(program), c.answer) << c.what;
    EXPECT_EQ(program.keyCode, key::Enter) << c.what;
  }
}

TEST_F(DoorQuestion, QuestionAndAnswerShowInTheWordBoxes) {
  program.foreignWords[0] = "a@b@c@d@e@f@g";
  // Mode 0, so the door asks the question.
  program.gameCheatMode = 0;
  type("lau");
  host.key(mazeKey::Down);
  type("x");
  try {
    // Runs until the key script runs out; the host's ScriptExhausted ends it with the boxes still
    // drawn.
    askPair(program, 0);
  } catch (const ScriptExhausted&) {
  }
  const Screen& s = machine.screen;
  for (int line = 0; line < 6; ++line)
    EXPECT_EQ(textAt(s, 5 + line, 5, 2), std::string(1, static_cast<char>('a' + line)) + " ");
  // Of the seven question parts, only the first six are shown, on rows 5 to 10.
  EXPECT_EQ(findText(s, "g"), CellPosition{});  // a seventh part is not shown
  // The two answer lines typed appear at column 45 on rows 5 and 6.
  EXPECT_EQ(textAt(s, 5, 45, 4), "lau ");
  EXPECT_EQ(textAt(s, 6, 45, 3), "x\x16 ");
}

TEST_F(DoorQuestion, LongAnswerLineStaysInsideItsBox) {
  type(std::string(50, 'a'));
  try {
    askPair(program, 0);
  } catch (const ScriptExhausted&) {
  }
  const Screen& s = machine.screen;
  // Of 50 characters typed, 32 are shown, followed by the line's end marks.
  EXPECT_EQ(textAt(s, 5, 45, 34), std::string(32, 'a') + "\x16 ");
  // The rightmost screen columns are untouched.
  EXPECT_TRUE(regionIs(s, 628, 0, 639, 349, 0));
  EXPECT_TRUE(regionIs(s, 0, 14 * 5, 330, 14 * 6 - 1, 0));  // nothing wrapped to row 6
}

TEST_F(DoorQuestion, EscIsWrongAndClearsTheBoxes) {
  host.type("laufen");
  host.key(mazeKey::Esc);
  EXPECT_FALSE(askPair(program, 0));
  // Both word boxes, question and answer, are blanked.
  EXPECT_TRUE(regionIs(machine.screen, 11, 51, 307, 147, 0));
  EXPECT_TRUE(regionIs(machine.screen, 331, 51, 627, 147, 0));
}

TEST_F(DoorQuestion, PageKeysStartTheQuestionOverWithAnEmptyAnswer) {
  host.type("lauf");
  // Clears lauf, so rennen typed after it is judged alone and is right.
  host.key(mazeKey::PageDown);
  host.type("rennen\r");
  EXPECT_TRUE(askPair(program, 0));
  host.type("renn");
  // Clears renn, so only en is judged and it is wrong.
  host.key(mazeKey::PageUp);
  host.type("en\r");
  EXPECT_FALSE(askPair(program, 0));
}

TEST_F(DoorQuestion, EmptyPairIsRightWithoutAQuestion) {
  // Pair 5 was never filled, so it counts as right without a question or a tone.
  EXPECT_TRUE(askPair(program, 5));
  EXPECT_TRUE(host.tones().empty());
}

TEST_F(DoorQuestion, RightAnswerOpensTheDoor) {
  putLevels(DoorLevel);
  host.key(mazeKey::Left);
  host.type("Rennen\r");
  host.key(mazeKey::Left);
  EXPECT_FALSE(gameEnds());
  // The door cell has turned from 89 to 85, and after the second Left the player stands on the dot
  // at column 19.
  EXPECT_EQ(cell(9, 20), 85);
  EXPECT_EQ(program.maze.playerCol, 19);
  EXPECT_EQ(program.maze.points, 20);
  EXPECT_EQ(tonesOf(DoorOpensTone), 1);
  EXPECT_EQ(glyphAt(machine.screen, figureX(20), cellY(9)), 99);  // the trail over the door
}

TEST_F(DoorQuestion, WrongAnswerOrEscPutsThePlayerBack) {
  for (const char* ending : {"lauf\r", "\x1b"}) {
    // A fresh program for each ending, so no state carries over between the two runs.
    HeadlessProgram p;
    p.machine.graphicsMode();
    // The game loop cannot finish on its own; ScriptExhausted ends it one second after the keys
    // run out.
    p.host.setExhaustTimeout(1.0);
    p.program.foreignWords[0] = "to run";
    p.program.germanWords[0] = "laufen@rennen";
    p.putFile("ENGLISCH.gam", DoorLevel);
    p.host.key(mazeKey::Left);
    p.host.type(ending);
    try {
      runMazeGame(p.program);
    } catch (const ScriptExhausted&) {
    }
    // The door stays shut, the player is back on the start column 21 and no step is pending.
    EXPECT_EQ(boardCell(p.program, 9, 20), 89) << ending;
    EXPECT_EQ(p.program.maze.playerCol, 21) << ending;
    EXPECT_EQ(p.program.maze.stepCol, 0) << ending;
    int wrong = 0;
    for (const ToneRecord& t : p.host.tones()) wrong += t.frequency == WrongTone;
    EXPECT_EQ(wrong, 1) << ending;
    EXPECT_TRUE(regionIs(p.machine.screen, 331, 51, 627, 147, 0)) << ending;
  }
}

TEST_F(DoorQuestion, HiddenModeOpensDoorsWithoutAQuestion) {
  // Mode 1 skips the question, so no answer is scripted and both word boxes stay empty.
  program.gameCheatMode = 1;
  putLevels(DoorLevel);
  host.key(mazeKey::Left);
  EXPECT_FALSE(gameEnds());
  EXPECT_EQ(cell(9, 20), 85);
  EXPECT_TRUE(regionIs(machine.screen, 11, 51, 307, 147, 0));
}

TEST_F(DoorQuestion, EveryDoorOfAOnePairLessonAsksThatPair) {
  for (int i = 0; i < 5; ++i) {
    host.type("laufen\r");
    EXPECT_TRUE(askDoorQuestion(program));
  }
  // The lesson has only pair 0, so all five doors ask it.
  EXPECT_EQ(countLessonPairs(program), 1);
}

}  // namespace
}  // namespace glossomat
