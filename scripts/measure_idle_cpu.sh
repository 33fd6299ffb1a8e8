#!/usr/bin/env bash
# Measures how much processor time the program uses while it waits in its idle polling loop
# (the main screen with its ticker running and no input): runs it under Xvfb in the default
# 4:3 window, lets it settle, then reads its user and system time from /proc/<pid>/stat over
# a measuring period; repeats that and reports the median.
#   scripts/measure_idle_cpu.sh [PROGRAM] [SECONDS] [RUNS]
# PROGRAM defaults to build-release/glossomat-english (built if missing), SECONDS to 30,
# RUNS to 3. GLOSSOMAT_ASPECT=0 GLOSSOMAT_SCALE=1 measures the 640x350 window instead.
# Prints the use in % of one core; the aim is at most 1 % (exit code 1 above it). After each
# run, for as long, runs bench/x11_strip_floor.cpp on its own: the least an X11 program
# spends on showing the same moving strip 70 times a second, which is what this machine
# charges for it at the time whatever the program (GLOSSOMAT_FLOOR=0 leaves it out).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/measure_lib.bash
aim=1.0
runs=${3:-3}
seconds=${2:-30}
program=$(measure_program measure_idle_cpu "${1:-}")
floor_source=bench/x11_strip_floor.cpp
command -v Xvfb > /dev/null || { echo "measure_idle_cpu: Xvfb is missing (scripts/deps.sh)" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2> /dev/null && wait "$app_pid" 2> /dev/null
  [ -n "$floor_pid" ] && kill "$floor_pid" 2> /dev/null && wait "$floor_pid" 2> /dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null && wait "$xvfb_pid" 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number and reports it when it is ready.
measure_start_xvfb measure_idle_cpu "$work"

floor=""
floor_pid=""
if [ "${GLOSSOMAT_FLOOR:-1}" != 0 ]; then
  floor="$work/x11_strip_floor"
  c++ -O2 -std=c++20 -o "$floor" "$floor_source" -lX11 -lXext || { echo "measure_idle_cpu: the reference program does not build" >&2; exit 2; }
fi

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
percent() { awk -v t="$1" -v hz="$hz" -v s="$2" -v e="$3" 'BEGIN { printf "%.2f", 100 * t / hz / (e - s) }'; }
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
hz=$(getconf CLK_TCK)
results=()
floor_results=()
# The process's user and system time over SECONDS, read from /proc (pid, then the time).
measure_cpu() {
  local pid=$1 before after start end
  before=$(cpu_ticks "$pid")
  start=$(date +%s.%N)
  sleep "$seconds"
  after=$(cpu_ticks "$pid")
  end=$(date +%s.%N)
  percent $((after - before)) "$start" "$end"
}
for run in $(seq "$runs"); do
  (cd "$work" && exec env DISPLAY="$display" GLOSSOMAT_ASPECT="${GLOSSOMAT_ASPECT:-1}" GLOSSOMAT_VOLUME=0 \
    ${GLOSSOMAT_SCALE:+GLOSSOMAT_SCALE="$GLOSSOMAT_SCALE"} "$program" > "$work/program.log" 2>&1) &
  app_pid=$!
  sleep 3  # start-up and the first screen
  kill -0 "$app_pid" 2> /dev/null || { echo "measure_idle_cpu: the program ended early:" >&2; cat "$work/program.log" >&2; exit 1; }
  result=$(measure_cpu "$app_pid")
  kill "$app_pid" 2> /dev/null && wait "$app_pid" 2> /dev/null
  app_pid=""
  line="run $run: idle CPU use $result % of one core over $seconds s"
  if [ -n "$floor" ]; then
    # On its own, right after: the program's figure is not disturbed by it.
    DISPLAY="$display" "$floor" 20 > /dev/null 2>&1 &
    floor_pid=$!
    sleep 1
    floor_result=$(measure_cpu "$floor_pid")
    kill "$floor_pid" 2> /dev/null && wait "$floor_pid" 2> /dev/null || true
    floor_pid=""
    floor_results+=("$floor_result")
    line+=" (the reference X11 program after it: $floor_result %)"
  fi
  echo "$line"
  results+=("$result")
done
median=$(median "${results[@]}")
load=$(cut -d' ' -f1 /proc/loadavg)
echo "idle CPU use: median $median % of one core ($runs runs of $seconds s; load average $load; aim at most $aim %)"
[ -n "$floor" ] && echo "the reference X11 program showing the same strip 70 times a second: median $(median "${floor_results[@]}") %"
awk -v m="$median" -v a="$aim" 'BEGIN { exit !(m <= a) }'
