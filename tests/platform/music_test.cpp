/*
 * Tests the music-string parser and its note-frequency table. noteFrequency is checked against
 * fixed hertz values. parseMusic is checked as it turns text into Background, Foreground and Tone
 * events, each tone split into a sounding and a silent part. A MusicState passed by reference
 * carries octave, length, tempo and articulation from one string to the next. heard and
 * expectHeard reduce the events to each tone's frequency and total length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/speaker.h"

namespace glossomat {
namespace {

using Kind = MusicEvent::Kind;

TEST(Music, NoteFrequencies) {
  // Octave 6 is given in full. The lower octaves below expect it halved once per octave and
  // rounded, e.g. octave 3 C: 4186 / 8 = 523.25 gives 523.
  const int top[12] = {4186, 4435, 4699, 4978, 5274, 5588, 5920, 6272, 6645, 7040, 7459, 7902};
  for (int note = 0; note < 12; ++note) EXPECT_EQ(noteFrequency(6, note), top[note]) << note;

  struct Case {
    int octave, note, hertz;
  };
  for (auto c : {Case{3, 0, 523}, Case{3, 4, 659}, Case{3, 7, 784}, Case{5, 4, 2637}, Case{5, 7, 3136},
                 Case{0, 0, 65}, Case{0, 2, 73}, Case{0, 4, 82}, Case{0, 5, 87}, Case{0, 7, 98},
                 // the bit shifted out rounds up: 4435 / 4 = 1108.75
                 Case{4, 1, 1109}, Case{1, 11, 247}})
    EXPECT_EQ(noteFrequency(c.octave, c.note), c.hertz) << c.octave << "/" << c.note;
}

// Frequencies and lengths of the tone events, rests as frequency 0.
struct Heard {
  int frequency;
  double seconds;  // sounding plus silent
};

// Rests arrive as Tone events with frequency 0, so they stay in the list. Background and
// Foreground events are dropped.
std::vector<Heard> heard(const std::vector<MusicEvent>& events) {
  std::vector<Heard> out;
  for (const auto& e : events)
    if (e.kind == Kind::Tone) out.push_back({e.frequency, e.sounding + e.silent});
  return out;
}

// state is taken by value, so the caller's MusicState is never advanced by this helper.
void expectHeard(std::string_view text, MusicState state, const std::vector<Heard>& expected) {
  auto got = heard(parseMusic(text, state));
  ASSERT_EQ(got.size(), expected.size()) << text;
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].frequency, expected[i].frequency) << text << " #" << i;
    EXPECT_NEAR(got[i].seconds, expected[i].seconds, 1e-9) << text << " #" << i;
  }
}

TEST(Music, JingleOfTheNextLevel) {
  MusicState state;
  auto events = parseMusic("mb o3 l16 egegp16e l4 g", state);
  ASSERT_EQ(events.size(), 8u);
  EXPECT_EQ(events[0].kind, Kind::Background);
  const int frequencies[] = {659, 784, 659, 784, 0, 659, 784};
  // At the default tempo 120 a quarter (l4) lasts 0.5 s, so l16 gives 0.125 s.
  const double lengths[] = {0.125, 0.125, 0.125, 0.125, 0.125, 0.125, 0.5};
  for (int i = 0; i < 7; ++i) {
    const auto& e = events[static_cast<std::size_t>(i) + 1];
    EXPECT_EQ(e.kind, Kind::Tone);
    EXPECT_EQ(e.frequency, frequencies[i]) << i;
    if (frequencies[i] == 0) {
      EXPECT_NEAR(e.sounding, 0.125, 1e-9);  // a pause is silent throughout
      EXPECT_EQ(e.silent, 0.0);
    } else {
      // normal articulation: 7/8 sounds, 1/8 is silent
      EXPECT_NEAR(e.sounding, lengths[i] * 7 / 8, 1e-9) << i;
      EXPECT_NEAR(e.silent, lengths[i] / 8, 1e-9) << i;
    }
  }
  EXPECT_EQ(state.octave, 3);
  EXPECT_EQ(state.length, 4);
}

TEST(Music, OtherJinglesAndModes) {
  // l30 is 4/30 of a quarter note at 0.5 s.
  const double thirtieth = 4.0 / 30 * 0.5;  // about 0.067 s
  expectHeard("mb o0 l30 cdefgfec", {},
              {{65, thirtieth},
               {73, thirtieth},
               {82, thirtieth},
               {87, thirtieth},
               {98, thirtieth},
               {87, thirtieth},
               {82, thirtieth},
               {65, thirtieth}});
  expectHeard("mb o5 l16 ge", {}, {{3136, 0.125}, {2637, 0.125}});

  MusicState state;
  auto events = parseMusic("mf", state);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, Kind::Foreground);
  events = parseMusic("MB", state);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, Kind::Background);
}

TEST(Music, StateCarriesOverToTheNextString) {
  MusicState state;
  parseMusic("o3 l16 t60", state);
  // t60 makes a quarter 1 s, so the carried l16 gives 0.25 s.
  expectHeard("c", state, {{523, 0.25}});
  parseMusic("ms", state);
  auto events = parseMusic("c", state);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_NEAR(events[0].sounding, 0.25 * 3 / 4, 1e-9);  // staccato
  parseMusic("ml", state);
  events = parseMusic("c", state);
  EXPECT_NEAR(events[0].sounding, 0.25, 1e-9);  // legato
  EXPECT_EQ(events[0].silent, 0.0);
}

TEST(Music, NoteSyntax) {
  struct Case {
    const char* text;
    std::vector<Heard> expected;
  };
  // Each dot multiplies a length by 1.5: c2 is 1 s, c2.. is 1.5 × 1.5 = 2.25 s. n counts notes
  // from octave 0 C as n1, so n37 is octave 3 C; n0 is a rest.
  const std::vector<Case> cases = {
      {"C#", {{noteFrequency(4, 1), 0.5}}},
      {"d-", {{noteFrequency(4, 1), 0.5}}},
      {"e+", {{noteFrequency(4, 5), 0.5}}},
      {"o3 b#", {{noteFrequency(4, 0), 0.5}}},  // beyond B: the next octave's C
      {"o3 c-", {{noteFrequency(2, 11), 0.5}}},
      {"c8 c4. c2..", {{1047, 0.25}, {1047, 0.75}, {1047, 2.25}}},
      {"p8 p4.", {{0, 0.25}, {0, 0.75}}},
      {"n37 n0", {{523, 0.5}, {0, 0.5}}},
      {"o6 > c o0 < c", {{4186, 0.5}, {65, 0.5}}},  // octaves stay within 0-6
      {"t240 c", {{1047, 0.25}}},
  };
  for (const auto& c : cases) expectHeard(c.text, {}, c.expected);
}

TEST(Music, OddInputIsSkippedSafely) {
  MusicState state;
  expectHeard("", state, {});
  // Unknown characters and out-of-range numbers (o9, l0, an overflowing l, t1, p0, n99) are
  // skipped. The final c is therefore heard at the default octave, length and tempo.
  expectHeard("x!?z 7 mq ; o9 l0 l99999999999999 t1 p0 n99 c", state, {{1047, 0.5}});
  // Since expectHeard worked on a copy, these are the values of a fresh MusicState.
  EXPECT_EQ(state.octave, 4);
  EXPECT_EQ(state.length, 4);
  EXPECT_EQ(state.tempo, 120);
  // The explicit length keeps the embedded NUL, so the parser must read past it.
  expectHeard(std::string("\0\xFF\x80 c", 5), state, {{1047, 0.5}});
  expectHeard("o", state, {});
  expectHeard("c#", state, {{1109, 0.5}});
}

}  // namespace
}  // namespace glossomat
