#!/usr/bin/env bash
# An idle main screen wakes up for every sixteenth ticker step only: the pictures of sixteen
# steps are drawn at one wake-up and the X server shows them a step apart by its own clock,
# without waiting for the server's answer and without SDL's dozen calls per look at the
# display. So the program's main thread blocks about 5 times a second, while what the server
# shows of the ticker still changes about 70 times a second, evenly. A key then is answered
# at once: the pictures still waiting for their time are shown at once.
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
[ "$rate" -le 10 ] || fail "the idle main thread blocked $rate times a second; sixteen ticker steps come at one wake-up"

# What the server shows of the ticker, read as fast as the server answers.
read -r shown longest _ < <("$E2E_BUILD/tests/watch_band" "$E2E_WINDOW" 0 460 640 20 3)
echo "$E2E_NAME: the ticker's band changed $shown times a second, standing still at most $longest ms"
awk -v n="$shown" 'BEGIN { exit !(n >= 50) }' || fail "the ticker was shown $shown times a second; it steps 70 times"

# Alt+L after an idle spell, five times: the time until the menu is shown, read from the
# server. Were the key's picture to wait behind those drawn ahead, it would come up to 16
# steps (229 ms) late, and at least one of five would show that.
longest_wait=0
for press in 1 2 3 4 5; do
  sleep 2.5  # idle again: the passes are grouped
  "$E2E_BUILD/tests/watch_band" "$E2E_WINDOW" 0 30 200 100 1.5 > "$E2E_WORK/watch" &
  watch_pid=$!
  sleep 0.2  # the watcher has its first look
  sent=$(date +%s%3N)
  xdotool key alt+l
  wait "$watch_pid"
  read -r _ _ _ shown < "$E2E_WORK/watch"
  [ "$shown" -ge 0 ] || fail "the menu did not open after an idle spell"
  longest_wait=$((shown - sent > longest_wait ? shown - sent : longest_wait))
  xdotool key Escape
done
echo "$E2E_NAME: a key after an idle spell was answered within $longest_wait ms"
[ "$longest_wait" -le 150 ] || fail "a key after an idle spell was answered only after $longest_wait ms"

e2e_keys Escape
e2e_wait_exit 10
[ "$E2E_EXIT" -eq 0 ] || fail "the program ended with exit code $E2E_EXIT"
echo "$E2E_NAME: passed"
