/*
 * Maps each effect number to fixed tones, random tone bursts or a music string on the machine's
 * speaker. Each case issues all of its tones before returning.
 */
#include "sound/effects.h"

#include <cmath>

namespace glossomat {

namespace {

// Frequencies of the random effects are rounded to the nearest whole hertz.
int roundHz(double f) {
  // std::lround rounds halves away from zero, so 2500.5 Hz becomes 2501.
  return static_cast<int>(std::lround(f));
}

}  // namespace

void playEffect(Program& program, int n) {
  Machine& m = program.machine;
  switch (n) {
    case 1:
      m.tone(100, 3);
      break;
    case 2:
      m.tone(1200, 0.5);
      m.tone(0, 0.5);
      m.tone(1000, 0.5);
      break;
    case 3:
      for (int i = 0; i < 3; ++i) {
        m.tone(0, 1);
        m.tone(600, 1);
      }
      break;
    case 4:
      m.playMusic("mf");
      // Five falling runs of six tones, each run 80 Hz lower than the one before: from 800 down to
      // 600 first, and from 480 down to 280 last.
      for (int i = 5; i >= 1; --i)
        for (int f = 400; f >= 200; f -= 40) m.tone(80 * i + f, 0.3);
      for (int k = 0; k < 2; ++k)
        for (int f = 200; f <= 800; f += 20) m.tone(f, 0.1);
      break;
    case 5:
      m.tone(600, 1);
      break;
    case 6:
      // 100 short tones, each 2000 Hz plus a random part of up to 1000.
      for (int i = 0; i < 100; ++i) m.tone(roundHz(2000 + 1000 * double(m.rnd())), 0.05);
      break;
    case 8:
      m.tone(1800, 0.2);
      m.tone(2200, 0.2);
      m.tone(2800, 0.2);
      break;
    case 9:
      m.playMusic("mb o3 l16 egegp16e l4 g");
      break;
    case 10:
      m.tone(4000, 0.05);
      break;
    case 11:
      m.playMusic("mb o5 l16 ge");
      break;
    case 12:
      m.playMusic("mb o0 l30 cdefgfec");
      break;
    case 13:
      // Like effect 6 but falling: each tone also loses i hertz, so the range drifts down by 1 Hz
      // per step.
      for (int i = 1; i <= 50; ++i) m.tone(roundHz(2000 - 1000 * double(m.rnd()) - i), 0.05);
      break;
    case 14: {
      int t = 0;
      // 13 tones, with t switching between 1 and 0: i 300 gives 2700 Hz and i 304 gives 2512 Hz.
      for (int i = 300; i <= 348; i += 4) {
        t = 1 - t;
        m.tone(3 * i + 1600 + 200 * t, 0.1);
      }
      break;
    }
    default:
      break;  // 7 and everything outside 1-14 are silent
  }
}

}  // namespace glossomat
