#!/usr/bin/env bash
# Keys and the mouse reach the program through the real window: Alt+M opens the "Modus"
# menu, a click on "Lektion" in the bar opens that menu; ending the program from outside
# (as closing the window does) still writes the statistics.   tests/e2e/window_input.sh BUILD_DIR
source "$(dirname "$0")/e2e_lib.bash"

e2e_start_display
e2e_start_program english

main="$E2E_WORK/main.png"
e2e_await_pixel "$main" 636 3 "170,170,170" "the menu bar of the main screen"
e2e_expect_pixel "$main" 240 66 "0,0,0" "inside the left word box, no menu open"
e2e_expect_pixel "$main" 20 66 "0,0,0" "inside the left word box, no menu open"

e2e_keys alt+m
shot="$E2E_WORK/menu-modus.png"
e2e_await_pixel "$shot" 240 66 "170,170,170" "the pull-down of \"Modus\" after Alt+M"
e2e_expect_pixel "$shot" 20 66 "0,0,0" "only the \"Modus\" menu is open"

e2e_keys Escape
e2e_await_pixel "$E2E_WORK/menu-closed.png" 240 66 "0,0,0" "the menu closed again after Esc"

# A click on the bar at "Lektion" (screen pixels: the window is exactly the screen).
xdotool mousemove --window "$E2E_WINDOW" 20 5 click 1
shot="$E2E_WORK/menu-lektion.png"
e2e_await_pixel "$shot" 20 66 "170,170,170" "the pull-down of \"Lektion\" after a click"
e2e_expect_pixel "$shot" 240 66 "0,0,0" "only the \"Lektion\" menu is open"
e2e_keys Escape
e2e_await_pixel "$E2E_WORK/menu-closed.png" 20 66 "0,0,0" "the menu closed again after Esc"

# Closing the window and a termination request both reach the program as a quit request.
kill -TERM "$E2E_APP_PID"
e2e_wait_exit 10
[ "$E2E_EXIT" -eq 0 ] || fail "the program ended with exit code $E2E_EXIT after a quit request"
[ -f "$E2E_WORK/ENGLISCH.hsc" ] || fail "no statistics file after a quit request"
echo "$E2E_NAME: passed"
