#!/usr/bin/env bash
# The real program starts in its window, shows the main screen, and Esc ends it with the
# statistics file written.   tests/e2e/smoke.sh BUILD_DIR
source "$(dirname "$0")/e2e_lib.bash"

e2e_start_display
e2e_start_program english

shot="$E2E_WORK/main-screen.png"
e2e_await_pixel "$shot" 636 3 "170,170,170" "the menu bar of the main screen"
size=$(convert "$shot" -format '%wx%h' info:)
[ "$size" = "640x350" ] || fail "the window shows ${size} pixels, expected 640x350"
# The menu bar is light grey across the top row, the screen below it black, and the two
# word boxes have their grey title bars.
e2e_expect_pixel "$shot" 320 230 "0,0,0" "empty screen below the word boxes"
e2e_expect_pixel "$shot" 20 45 "170,170,170" "title bar of the left word box"
e2e_expect_pixel "$shot" 620 45 "170,170,170" "title bar of the right word box"

e2e_keys Escape
e2e_wait_exit 10
[ "$E2E_EXIT" -eq 0 ] || fail "the program ended with exit code $E2E_EXIT"
[ -f "$E2E_WORK/ENGLISCH.hsc" ] || fail "no statistics file ENGLISCH.hsc after Esc"
lines=$(tr -cd '\n' < "$E2E_WORK/ENGLISCH.hsc" | wc -c)
[ "$lines" -eq 5 ] || fail "the statistics file has $lines lines, expected 5"
echo "$E2E_NAME: passed"
