#!/usr/bin/env bash
# A maze game lost while an arrow key is held down, in the real window: the X server's
# auto-repeat of that key goes on, and the ending ("Sie haben sich fangen lassen." and the
# score) stays until a fresh key press.   tests/e2e/maze_ending_held_key.sh BUILD_DIR
source "$(dirname "$0")/e2e_lib.bash"

e2e_start_display
xset r on 2> /dev/null || true
printf 'TIERE.VOC\r\nhouse_das Haus\r\n' > "$E2E_WORK/TIERE.VOC"
# One level: a corridor in column 13 from the start in row 9 up to the chaser's dot in row 2,
# walls everywhere else (cells: 0 dot, 1 start, 2 wall), so the chase is short and sure.
for row in $(seq 10); do
  for column in $(seq 25); do
    cell='\002'
    [ "$column" -eq 13 ] && [ "$row" -ge 2 ] && [ "$row" -le 8 ] && cell='\000'
    [ "$column" -eq 13 ] && [ "$row" -eq 9 ] && cell='\001'
    printf "$cell"
  done
done > "$E2E_WORK/ENGLISCH.gam"
e2e_start_program english TIERE.VOC

e2e_await_pixel "$E2E_WORK/main.png" 636 3 "170,170,170" "the menu bar of the main screen"
e2e_keys alt+m Down Down Return  # "Modus", the game

# The ending shows white text on rows 16 and 18 of a cleared playfield: row 17 between them
# is black, where the board had walls during the game.
ending_shown() {
  convert "$1" -crop 232x14+200+224 -format '%c' histogram:info: | grep -qv ' #000000 ' && return 1
  convert "$1" -crop 232x14+200+210 -format '%c' histogram:info: | grep -q '#FFFFFF'
}

# Held from the start: the player runs up the corridor towards the chaser.
xdotool keydown Up
shot="$E2E_WORK/ending.png"
deadline=$((SECONDS + 120))
while [ "$SECONDS" -lt "$deadline" ]; do
  e2e_screenshot "$shot"
  ending_shown "$shot" && break
  # The menu bar back: the game is over and its ending is gone already.
  [ "$(e2e_pixel "$shot" 636 3)" = "170,170,170" ] && fail "the ending went at once while the key was held"
  kill -0 "$E2E_APP_PID" 2> /dev/null || fail "the program ended during the game"
  sleep 0.25
done
ending_shown "$shot" || fail "the chaser did not catch the player within 120 s"
sleep 2  # the key still held: its auto-repeat must not end the ending
e2e_screenshot "$shot"
ending_shown "$shot" || fail "the ending went while the key was held"
xdotool keyup Up
e2e_keys Return  # a fresh press ends it
e2e_await_pixel "$E2E_WORK/after.png" 636 3 "170,170,170" "the main screen back after the ending"
echo "$E2E_NAME: passed"
