#!/usr/bin/env bash
# Without a display the program prints that the graphics mode cannot be set, sounds its
# three tones (1800, 2200, 2800 Hz) and ends at once, writing nothing. The sound is caught
# by SDL's file audio driver.   tests/e2e/no_display.sh BUILD_DIR
source "$(dirname "$0")/e2e_lib.bash"

program="$E2E_BUILD/glossomat-english"
[ -x "$program" ] || fail "no program at $program (build it first)"
code=0
sound="$E2E_WORK/sound.raw"
(cd "$E2E_WORK" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u GLOSSOMAT_VOLUME \
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$sound" timeout 20 "$program" > "$E2E_WORK/program.log" 2> "$E2E_WORK/errors.log") || code=$?
[ "$code" -ne 124 ] || fail "the program did not end without a display"
grep -qx 'Leider läßt sich der benötigte Bildschirmmodus nicht einstellen.' "$E2E_WORK/program.log" ||
  fail "the message that the graphics mode cannot be set is missing"
grep -qx 'Das Programm läuft auf EGA/VGA mit 640x350 Punkten und 16 Farben.' "$E2E_WORK/program.log" ||
  fail "the line naming the needed graphics mode is missing"
# A third line names the step that failed and SDL's reason, for a user's report.
grep -qE '^(video subsystem start|real-display check): .+' "$E2E_WORK/program.log" ||
  fail "the line with the failing step and its reason is missing"
[ ! -e "$E2E_WORK/ENGLISCH.hsc" ] || fail "a statistics file was written"

# 44100 Hz mono 16-bit samples. Sounding stretches are split at silence (the device may
# have run dry between two tones on a busy machine) and into tones of 0.2 clock ticks
# (484 samples); each tone's pitch comes from its zero crossings, its edges left out.
[ -s "$sound" ] || fail "no sound was played"
heard=$(od -An -v -td2 -w2 "$sound" | awk '
  function pitch(a, b,   i, c, first, last) {
    c = 0
    for (i = a + 1; i < b; i++)
      if ((s[i-1] < 0) != (s[i] < 0)) { if (!c) first = i; last = i; c++ }
    return c > 2 ? int((c - 1) / 2 / ((last - first) / 44100) / 100 + 0.5) * 100 : 0
  }
  { s[n++] = $1 }
  END {
    len = int(0.2 * 65536 / 1193182 * 44100); out = ""
    for (i = 0; i < n; ) {
      if (s[i] == 0) { i++; continue }
      for (j = i; j < n && s[j] != 0; j++) {}
      # A sounding stretch ends where 20 samples in a row are silent.
      while (j < n) {
        for (k = j; k < n && k < j + 20 && s[k] == 0; k++) {}
        if (k - j >= 20 || k == n) break
        for (j = k; j < n && s[j] != 0; j++) {}
      }
      tones = int((j - i) / len + 0.5)
      for (t = 0; t < tones; t++) out = out (out == "" ? "" : " ") pitch(i + t * len + 40, i + (t + 1) * len - 40)
      i = j
    }
    print out
  }')
[ "$heard" = "1800 2200 2800" ] || fail "heard tones of $heard Hz, expected 1800 2200 2800"
echo "$E2E_NAME: passed"
