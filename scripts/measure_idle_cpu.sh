#!/usr/bin/env bash
# Measures how much processor time the program uses while it waits in its idle polling loop
# (the main screen with its ticker running and no input): runs it under Xvfb in the default
# 4:3 window, lets it settle, then reads its user and system time from /proc/<pid>/stat over
# a measuring period; repeats that and reports the median.
#   scripts/measure_idle_cpu.sh [PROGRAM] [SECONDS] [RUNS]
# PROGRAM defaults to build-release/glossomat-english (built if missing), SECONDS to 30,
# RUNS to 3. GLOSSOMAT_ASPECT=0 GLOSSOMAT_SCALE=1 measures the 640x350 window instead.
# Prints the use in % of one core; the aim is at most 1 % (exit code 1 above it).
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build-release/glossomat-english}
seconds=${2:-30}
runs=${3:-3}
aim=1.0
if [ ! -x "$program" ]; then
  if [ $# -ge 1 ]; then echo "measure_idle_cpu: no program at $program" >&2; exit 2; fi
  cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DGLOSSOMAT_TESTS=OFF > /dev/null
  cmake --build build-release -j2 --target glossomat-english data > /dev/null
fi
program=$(readlink -f "$program")
command -v Xvfb > /dev/null || { echo "measure_idle_cpu: Xvfb is missing (scripts/deps.sh)" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2> /dev/null && wait "$app_pid" 2> /dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null && wait "$xvfb_pid" 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number and reports it when it is ready.
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$work/displayfd" > "$work/xvfb.log" 2>&1 &
xvfb_pid=$!
number=""
read -r -t 10 number < "$work/displayfd" || true
[ -n "$number" ] || { echo "measure_idle_cpu: Xvfb did not start" >&2; exit 1; }
display=":$number"

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
results=()
for run in $(seq "$runs"); do
  (cd "$work" && exec env DISPLAY="$display" GLOSSOMAT_ASPECT="${GLOSSOMAT_ASPECT:-1}" GLOSSOMAT_VOLUME=0 \
    ${GLOSSOMAT_SCALE:+GLOSSOMAT_SCALE="$GLOSSOMAT_SCALE"} "$program" > "$work/program.log" 2>&1) &
  app_pid=$!
  sleep 3  # start-up and the first screen
  kill -0 "$app_pid" 2> /dev/null || { echo "measure_idle_cpu: the program ended early:" >&2; cat "$work/program.log" >&2; exit 1; }
  before=$(cpu_ticks "$app_pid")
  start=$(date +%s.%N)
  sleep "$seconds"
  after=$(cpu_ticks "$app_pid")
  end=$(date +%s.%N)
  kill "$app_pid" 2> /dev/null && wait "$app_pid" 2> /dev/null
  app_pid=""
  result=$(awk -v t=$((after - before)) -v hz="$hz" -v s="$start" -v e="$end" 'BEGIN { printf "%.2f", 100 * t / hz / (e - s) }')
  echo "run $run: idle CPU use $result % of one core over $seconds s"
  results+=("$result")
done
median=$(printf '%s\n' "${results[@]}" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }')
load=$(cut -d' ' -f1 /proc/loadavg)
echo "idle CPU use: median $median % of one core ($runs runs of $seconds s; load average $load; aim at most $aim %)"
awk -v m="$median" -v a="$aim" 'BEGIN { exit !(m <= a) }'
