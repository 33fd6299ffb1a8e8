#!/usr/bin/env bash
# An idle main screen wakes up for every third ticker step only: the pictures of three
# steps are drawn at one wake-up and the X server shows them a step apart by its own clock,
# without waiting for the server's answer and without SDL's dozen calls per look at the
# display. So the program's main thread blocks about 23 times a second, while what the
# server shows of the ticker still changes about 70 times a second, evenly.
#   tests/e2e/idle_wakeups.sh BUILD_DIR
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

sleep 2.5  # the program groups its passes again 2 s after the last event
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
[ "$rate" -le 40 ] || fail "the idle main thread blocked $rate times a second; three ticker steps come at one wake-up"

# What the server shows of the ticker, read as fast as the server answers.
read -r shown longest _ < <("$E2E_BUILD/tests/watch_band" "$E2E_WINDOW" 0 460 640 20 3)
echo "$E2E_NAME: the ticker's band changed $shown times a second, standing still at most $longest ms"
awk -v n="$shown" 'BEGIN { exit !(n >= 50) }' || fail "the ticker was shown $shown times a second; it steps 70 times"

e2e_keys Escape
e2e_wait_exit 10
[ "$E2E_EXIT" -eq 0 ] || fail "the program ended with exit code $E2E_EXIT"
echo "$E2E_NAME: passed"
