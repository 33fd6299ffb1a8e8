#!/usr/bin/env bash
# An idle main screen sleeps once per ticker step: each step is shown without waiting for
# the display server's answer, and the display is looked at without SDL's dozen calls, so
# the program's main thread blocks about 70 times a second (the ticker's steps) and not
# twice as often.   tests/e2e/idle_wakeups.sh BUILD_DIR
source "$(dirname "$0")/e2e_lib.bash"

e2e_start_display
E2E_ASPECT=1 e2e_start_program english
e2e_await_pixel "$E2E_WORK/start.png" 636 4 "170,170,170" "the menu bar in a 640x480 window"
# The pointer left alone from here on.
xdotool mousemove 1000 760

main_thread_blocks() {
  awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$E2E_APP_PID/task/$E2E_APP_PID/status"
}
ticker_band() {
  e2e_screenshot "$1"
  convert "$1" -crop 640x20+0+460 +repage -format '%#' info:
}

sleep 1
before_band=$(ticker_band "$E2E_WORK/before.png")
before=$(main_thread_blocks)
start=$(date +%s.%N)
sleep 4
after=$(main_thread_blocks)
end=$(date +%s.%N)
after_band=$(ticker_band "$E2E_WORK/after.png")
[ "$before_band" != "$after_band" ] || fail "the ticker did not move"
rate=$(awk -v n=$((after - before)) -v s="$start" -v e="$end" 'BEGIN { printf "%.0f", n / (e - s) }')
echo "$E2E_NAME: the idle main thread blocked $rate times a second"
[ "$rate" -le 100 ] || fail "the idle main thread blocked $rate times a second; the ticker steps 70 times"

e2e_keys Escape
e2e_wait_exit 10
[ "$E2E_EXIT" -eq 0 ] || fail "the program ended with exit code $E2E_EXIT"
echo "$E2E_NAME: passed"
