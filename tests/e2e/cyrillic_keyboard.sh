#!/usr/bin/env bash
# A Russian learner's desktop keyboard in the Russian edition's window: Cyrillic letters
# typed as text (as a Russian keyboard layout types them) answer a German-to-Russian quiz,
# "дом" for "das Haus" is judged right; Latin keys still go through the phonetic keyboard
# map ("kwartira" types "квартира").   tests/e2e/cyrillic_keyboard.sh BUILD_DIR
source "$(dirname "$0")/e2e_lib.bash"

cp "$E2E_BUILD/data/lessons/russian/WOHNUNG.VOC" "$E2E_BUILD/data/RUSSISCH.kbd" "$E2E_WORK/" ||
  fail "the build's Russian data is missing"
e2e_start_display
# The keys of д, о and м on a Russian layout (L, J, V) type those letters, before the
# program starts, so that no key mapping changes while it runs.
xmodmap -e "keycode 46 = Cyrillic_de Cyrillic_DE" -e "keycode 44 = Cyrillic_o Cyrillic_O" \
  -e "keycode 55 = Cyrillic_em Cyrillic_EM" || fail "could not give keys the Russian letters"
e2e_start_program russian WOHNUNG.VOC

shot="$E2E_WORK/screen.png"
e2e_await_pixel "$shot" 636 3 "170,170,170" "the menu bar of the main screen"
e2e_keys alt+s Return Escape  # "Deutsch-Russisch": the Russian word is typed
e2e_keys alt+a Return Escape  # "Der Reihe nach": "das Haus" is asked first
e2e_keys alt+m Return         # "Vokabeln prüfen"
e2e_await_pixel "$shot" 70 272 "170,170,170" "the title band of the letter table"
e2e_keys Cyrillic_de Cyrillic_o Cyrillic_em Return  # дом: right
sleep 0.5
e2e_keys k w a r t i r a Return  # "die Wohnung" through the keyboard map: квартира, right
sleep 0.5
e2e_keys Escape  # ends the run at the third question
sleep 0.5
e2e_quit_expecting_counts RUSSISCH.hsc "0 2 2 0 0" "two right answers"
echo "$E2E_NAME: passed"
