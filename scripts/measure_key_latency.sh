#!/usr/bin/env bash
# Measures how long a user waits for the picture after a key: the program on its idle main
# screen under Xvfb in the default 4:3 window, Alt+L pressed (xdotool) at a random moment, and
# the time until what the X server shows of the menu's place changes (read from the server as
# fast as it answers, tests/e2e/tools/watch_band.cpp); then Esc, and again.
#   scripts/measure_key_latency.sh [PROGRAM] [PRESSES]
# PROGRAM defaults to build-release/glossomat-english (built if missing), PRESSES to 20.
# GLOSSOMAT_PAUSE (seconds, default 0.5) is the time between a press and the next one's
# watching: from 2 s on, each press comes to a program that has gone idle again.
# Prints each wait and the median and longest, in milliseconds. The figures include starting
# xdotool (a few milliseconds), the same for every build.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/measure_lib.bash
program=$(measure_program measure_key_latency "${1:-}")
presses=${2:-20}
for tool in Xvfb xdotool; do
  command -v "$tool" > /dev/null || { echo "measure_key_latency: $tool is missing (scripts/deps.sh)" >&2; exit 2; }
done

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2> /dev/null && wait "$app_pid" 2> /dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null && wait "$xvfb_pid" 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT
c++ -O2 -std=c++20 -o "$work/watch_band" tests/e2e/tools/watch_band.cpp -lX11

measure_start_xvfb measure_key_latency "$work"
export DISPLAY="$display"

(cd "$work" && exec env GLOSSOMAT_ASPECT=1 GLOSSOMAT_VOLUME=0 "$program" > "$work/program.log" 2>&1) &
app_pid=$!
sleep 3
window=$(xdotool search --name '^Glossomat' | tail -1)
[ -n "$window" ] || { echo "measure_key_latency: no window" >&2; exit 1; }
xdotool mousemove 1000 760

waits=()
for press in $(seq "$presses"); do
  # The menu opens below the bar's left end.
  "$work/watch_band" "$window" 0 30 200 100 1.5 > "$work/watch" &
  watch_pid=$!
  sleep "0.$((300 + RANDOM % 300))"
  sent=$(date +%s%3N)
  xdotool key alt+l
  wait "$watch_pid"
  read -r _ _ _ shown < "$work/watch"
  [ "$shown" -ge 0 ] || { echo "measure_key_latency: the menu did not open" >&2; exit 1; }
  waits+=($((shown - sent)))
  echo "press $press: the menu was shown after $((shown - sent)) ms"
  xdotool key Escape
  sleep "${GLOSSOMAT_PAUSE:-0.5}"
done
sorted=$(printf '%s\n' "${waits[@]}" | sort -n)
median=$(echo "$sorted" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }')
echo "key to picture: median $median ms, longest $(echo "$sorted" | tail -1) ms ($presses presses; load average $(cut -d' ' -f1 /proc/loadavg))"
