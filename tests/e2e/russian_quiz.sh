#!/usr/bin/env bash
# The Russian edition in its window: the keyboard map and a lesson load, a German-to-Russian
# quiz shows the Cyrillic letter table, a wrong answer is counted, and the statistics file
# keeps the count after the program ends.   tests/e2e/russian_quiz.sh BUILD_DIR
source "$(dirname "$0")/e2e_lib.bash"

cp "$E2E_BUILD/data/lessons/russian/FAMILIE.VOC" "$E2E_BUILD/data/RUSSISCH.kbd" "$E2E_WORK/" ||
  fail "the build's Russian data is missing"
e2e_start_display
e2e_start_program russian FAMILIE.VOC

shot="$E2E_WORK/screen.png"
e2e_await_pixel "$shot" 636 3 "170,170,170" "the menu bar of the main screen"
e2e_keys alt+s Return Escape  # "Deutsch-Russisch": the Russian word is typed
e2e_keys alt+m Return         # "Vokabeln prüfen"
e2e_await_pixel "$shot" 70 272 "170,170,170" "the title band of the letter table"
e2e_expect_pixel "$shot" 70 197 "170,170,170" "the title band of the answer frame"
e2e_keys x Return            # no pair's Russian side is an x: wrong
sleep 0.5
e2e_keys Escape              # ends the run in the wait after the solution
sleep 0.5
e2e_quit_expecting_counts RUSSISCH.hsc "0 1 0 0 1" "one wrong answer"
echo "$E2E_NAME: passed"
