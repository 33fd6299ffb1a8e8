#!/usr/bin/env bash
# Without a display the program prints that the graphics mode cannot be set and ends at
# once, writing nothing.   tests/e2e/no_display.sh BUILD_DIR
source "$(dirname "$0")/e2e_lib.bash"

program="$E2E_BUILD/glossomat-english"
[ -x "$program" ] || fail "no program at $program (build it first)"
code=0
(cd "$E2E_WORK" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER GLOSSOMAT_VOLUME=0 \
  timeout 20 "$program" > "$E2E_WORK/program.log" 2> "$E2E_WORK/errors.log") || code=$?
[ "$code" -ne 124 ] || fail "the program did not end without a display"
grep -qx 'Leider läßt sich der benötigte Bildschirmmodus nicht einstellen.' "$E2E_WORK/program.log" ||
  fail "the message that the graphics mode cannot be set is missing"
grep -qx 'Das Programm läuft auf EGA/VGA mit 640x350 Punkten und 16 Farben.' "$E2E_WORK/program.log" ||
  fail "the line naming the needed graphics mode is missing"
[ ! -e "$E2E_WORK/ENGLISCH.hsc" ] || fail "a statistics file was written"
echo "$E2E_NAME: passed"
