/*
 * Checks a hidden word typed as key codes, one at a time, the way the word browser passes keys on.
 * Spelling it in capitals sets gameCheatMode to 1 and plays a sound. A wrong capital empties the
 * buffer, while other codes leave the buffer alone. A second spelling changes nothing more.
 */
#include "quiz/hidden_word.h"

#include <gtest/gtest.h>

#include "sound/effects.h"
#include "support/program_fixture.h"

namespace glossomat {
namespace {

using HiddenWordTest = ProgramFixture;

// Feeds key codes (a character each, or the given codes) as the word browser does.
void typeCodes(Program& program, const std::vector<int>& codes) {
  // checkHiddenWord takes no code argument and reads program.keyCode, so the code is stored there
  // before each call.
  for (int code : codes) {
    program.keyCode = code;
    checkHiddenWord(program);
  }
}

std::vector<int> codesOf(std::string_view text) {
  // Each character becomes its own code, so "WIR" gives 87, 73, 82.
  return {text.begin(), text.end()};
}

TEST_F(HiddenWordTest, Sequences) {
  struct Case {
    std::vector<int> codes;
    bool completes;
  } cases[] = {
      {codesOf("WIRBELSTURM"), true},
      {codesOf("WIRXWIRBELSTURM"), true},  // X empties the buffer and is dropped
      {codesOf("WIWIRBELSTURM"), false},   // the second W goes with the buffer
      {codesOf("wirbelsturm"), false},
      {[] {
         auto codes = codesOf("WIR");
         codes.insert(codes.end(), {1080, 13, 'b', 1072});  // other keys leave the buffer alone
         auto rest = codesOf("BELSTURM");
         codes.insert(codes.end(), rest.begin(), rest.end());
         return codes;
       }(),
       true},
      {codesOf("WIRBELSTUR"), false},
  };
  for (const auto& c : cases) {
    // A fresh program for each case, so the buffer, the mode and the tones never carry over from
    // the case before.
    HeadlessProgram p;
    typeCodes(p.program, c.codes);
    // The cases have no names, so the number of codes tells which one failed.
    EXPECT_EQ(p.program.gameCheatMode, c.completes ? 1 : 0) << c.codes.size();
    EXPECT_EQ(!p.host.tones().empty(), c.completes) << c.codes.size();
  }
}

TEST_F(HiddenWordTest, CompletedOnceOnly) {
  typeCodes(program, codesOf("WIRBELSTURM"));
  ASSERT_EQ(program.gameCheatMode, 1);
  const auto heard = host.tones().size();
  EXPECT_GT(heard, 0u);
  // The second full spelling adds no tones, so the sound plays only at the first completion.
  typeCodes(program, codesOf("WIRBELSTURM"));
  EXPECT_EQ(host.tones().size(), heard);
  EXPECT_EQ(program.gameCheatMode, 1);
}

TEST_F(HiddenWordTest, SoundIsEffectThree) {
  typeCodes(program, codesOf("WIRBELSTURM"));
  // A separate program plays the AlmostRight effect as a reference, so tones are compared one by
  // one in both frequency and duration.
  HeadlessProgram reference;
  playEffect(reference.program, effect::AlmostRight);
  ASSERT_EQ(host.tones().size(), reference.host.tones().size());
  for (std::size_t i = 0; i < host.tones().size(); ++i) {
    EXPECT_EQ(host.tones()[i].frequency, reference.host.tones()[i].frequency);
    EXPECT_DOUBLE_EQ(host.tones()[i].seconds, reference.host.tones()[i].seconds);
  }
}

}  // namespace
}  // namespace glossomat
