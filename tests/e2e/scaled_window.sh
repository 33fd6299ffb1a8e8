#!/usr/bin/env bash
# A resized window shows the picture with the monitor's 4:3 shape, centred between black
# bars, and clicks land on the screen pixel under the pointer.   tests/e2e/scaled_window.sh BUILD_DIR
source "$(dirname "$0")/e2e_lib.bash"

e2e_start_display
E2E_ASPECT=1 e2e_start_program english
e2e_await_pixel "$E2E_WORK/start.png" 636 4 "170,170,170" "the menu bar in a 640x480 window"

# 1000x600: the picture is 800x600 (4:3) from x = 100, each screen pixel 1.25 wide and
# 600/350 high.
xdotool windowmove "$E2E_WINDOW" 0 0 windowsize "$E2E_WINDOW" 1000 600
shot="$E2E_WORK/scaled.png"
e2e_await_pixel "$shot" 895 5 "170,170,170" "the right end of the menu bar in the scaled picture"
size=$(convert "$shot" -format '%wx%h' info:)
[ "$size" = "1000x600" ] || fail "the window is $size, expected 1000x600"
e2e_expect_pixel "$shot" 50 5 "0,0,0" "the black bar left of the picture"
e2e_expect_pixel "$shot" 950 5 "0,0,0" "the black bar right of the picture"
e2e_expect_pixel "$shot" 125 77 "170,170,170" "the left word box's title bar (screen 20,45)"

# Screen pixel (20, 5) on "Lektion" is at window position (125, 9).
xdotool mousemove --window "$E2E_WINDOW" 125 9 click 1
e2e_await_pixel "$E2E_WORK/menu.png" 125 113 "170,170,170" "the \"Lektion\" menu opened by a click (screen 20,66)"
e2e_keys Escape Escape
e2e_wait_exit 10
[ "$E2E_EXIT" -eq 0 ] || fail "the program ended with exit code $E2E_EXIT"
echo "$E2E_NAME: passed"
