# Shared by the measuring scripts (sourced): the program to measure and a virtual display.

# measure_program NAME [PROGRAM]: prints the program's absolute path. Without PROGRAM it is
# the Release build's English edition, built first if missing.
measure_program() {
  local name=$1 program=${2:-}
  if [ -z "$program" ]; then
    program=build-release/glossomat-english
    if [ ! -x "$program" ]; then
      cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DGLOSSOMAT_TESTS=OFF > /dev/null
      cmake --build build-release -j2 --target glossomat-english data > /dev/null
    fi
  elif [ ! -x "$program" ]; then
    echo "$name: no program at $program" >&2
    return 2
  fi
  readlink -f "$program"
}

# measure_start_xvfb NAME WORK: starts Xvfb on a display number nobody holds (it reports the
# number when it is ready); sets xvfb_pid and display (":N"). Its log is WORK/xvfb.log.
measure_start_xvfb() {
  local name=$1 work=$2 number=""
  mkfifo "$work/displayfd"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$work/displayfd" > "$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  read -r -t 10 number < "$work/displayfd" || true
  [ -n "$number" ] || { echo "$name: Xvfb did not start" >&2; return 1; }
  display=":$number"
}
