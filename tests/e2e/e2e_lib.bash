# Shared by the end-to-end scripts (sourced, not run): a private Xvfb display, the real
# program in a temporary working folder, screenshots, and cleanup on every exit.
# Not a test itself (CTest runs the *.sh scripts beside it).
set -euo pipefail

E2E_BUILD=$(readlink -f "${1:?usage: $0 BUILD_DIR}")
E2E_NAME=$(basename "$0" .sh)
E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/glossomat-e2e-XXXXXX")
E2E_XVFB_PID=""
E2E_APP_PID=""
E2E_WINDOW=""

e2e_cleanup() {
  if [ -n "$E2E_APP_PID" ] && kill -0 "$E2E_APP_PID" 2> /dev/null; then
    kill "$E2E_APP_PID" 2> /dev/null || true
    wait "$E2E_APP_PID" 2> /dev/null || true
  fi
  if [ -n "$E2E_XVFB_PID" ]; then
    kill "$E2E_XVFB_PID" 2> /dev/null || true
    wait "$E2E_XVFB_PID" 2> /dev/null || true
  fi
  if [ -n "${E2E_KEEP:-}" ]; then echo "$E2E_NAME: working folder kept in $E2E_WORK"; else rm -rf "$E2E_WORK"; fi
}
trap e2e_cleanup EXIT

# In a sanitizer build, leaks of the system libraries beneath SDL are not the program's
# (scripts/test.sh sets the same for all tests; this serves a script run on its own).
case "${LSAN_OPTIONS:-}" in
  *suppressions=*) ;;
  *) export LSAN_OPTIONS="suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}" ;;
esac

fail() {
  echo "$E2E_NAME: FAILED: $*" >&2
  if [ -s "$E2E_WORK/program.log" ]; then
    echo "--- program output ---" >&2
    cat "$E2E_WORK/program.log" >&2
  fi
  exit 1
}

for tool in Xvfb xdotool xmodmap import convert; do
  command -v "$tool" > /dev/null || fail "$tool is missing (scripts/deps.sh installs it)"
done

# A display number is free when neither its lock file nor its socket exists. Clients try
# the abstract socket first, and it is shared by everyone on the machine even where /tmp is
# not: a server that could not take it would leave this test talking to somebody else's.
e2e_display_free() {
  [ ! -e "/tmp/.X$1-lock" ] && [ ! -e "/tmp/.X11-unix/X$1" ] &&
    ! grep -q "@/tmp/.X11-unix/X$1\$" /proc/net/unix 2> /dev/null
}

# Starts Xvfb on a display number nobody uses, so tests running side by side never share a
# display; it reports the number on the pipe when it is ready.
e2e_start_display() {
  local fifo="$E2E_WORK/displayfd" number="" candidate
  for candidate in $(shuf -i 100-999 -n 40); do
    e2e_display_free "$candidate" || continue
    mkfifo "$fifo"
    Xvfb ":$candidate" -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$fifo" > "$E2E_WORK/xvfb.log" 2>&1 &
    E2E_XVFB_PID=$!
    read -r -t 10 number < "$fifo" || true
    rm -f "$fifo"
    # Another server that took the number meanwhile makes this one fail or lose a socket.
    if [ -n "$number" ] && kill -0 "$E2E_XVFB_PID" 2> /dev/null && ! grep -q 'already running\|already active' "$E2E_WORK/xvfb.log"; then
      export DISPLAY=":$number"
      return 0
    fi
    kill "$E2E_XVFB_PID" 2> /dev/null || true
    wait "$E2E_XVFB_PID" 2> /dev/null || true
    E2E_XVFB_PID=""
    number=""
  done
  fail "could not start Xvfb: $(cat "$E2E_WORK/xvfb.log" 2> /dev/null)"
}

# Runs an edition's program (english or russian) in the working folder with exactly
# 640x350 screen pixels (E2E_ASPECT=1: the 4:3 shape), silent, and waits for its window.
# Arguments after the edition
# are the program's command line. E2E_PROGRAM runs another program file (an installed
# one), E2E_RUN_DIR in another folder than the working folder.
e2e_start_program() {
  local edition=$1
  shift
  local program="${E2E_PROGRAM:-$E2E_BUILD/glossomat-$edition}"
  [ -x "$program" ] || fail "no program at $program (build it first)"
  (cd "${E2E_RUN_DIR:-$E2E_WORK}" && exec env GLOSSOMAT_SCALE=1 GLOSSOMAT_ASPECT="${E2E_ASPECT:-0}" GLOSSOMAT_VOLUME=0 \
    "$program" "$@" > "$E2E_WORK/program.log" 2>&1) &
  E2E_APP_PID=$!
  e2e_find_window
}

# Finds the program's window (again: a window that goes away while the program starts is
# replaced by a new one) and puts the pointer over it, as keyboard input goes where the
# pointer is (no window manager).
e2e_find_window() {
  local i
  for i in $(seq 100); do
    E2E_WINDOW=$(xdotool search --name '^Glossomat' 2> /dev/null | tail -1 || true)
    [ -n "$E2E_WINDOW" ] && xdotool mousemove --window "$E2E_WINDOW" 600 340 2> /dev/null && return 0
    kill -0 "$E2E_APP_PID" 2> /dev/null || fail "the program ended before its window appeared"
    sleep 0.1
  done
  fail "no program window appeared within 10 s"
}

# Types keys (xdotool key names) into the program, with a short gap between them.
e2e_keys() {
  local key
  for key in "$@"; do
    xdotool key --clearmodifiers "$key"
    sleep 0.15
  done
}

# Saves the program's window as a PNG file; false when that failed. ImageMagick's import
# can block for good when it asks for the window while the program is still setting it up
# (both wait on the display), so it gets a time limit.
e2e_try_screenshot() {
  timeout 10 import -window "$E2E_WINDOW" "$1" 2> /dev/null
}

e2e_screenshot() {
  e2e_try_screenshot "$1" && return 0
  e2e_find_window
  e2e_try_screenshot "$1" || fail "could not take a screenshot"
}

# The colour of a pixel of a PNG file as "r,g,b" (0-255).
e2e_pixel() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

e2e_expect_pixel() {
  local got
  got=$(e2e_pixel "$1" "$2" "$3")
  [ "$got" = "$4" ] || fail "pixel ($2,$3) of $(basename "$1") is $got, expected $4 ($5)"
}

# Takes screenshots into a file until a pixel shows the expected colour (the program may
# still be drawing on a busy machine); fails after 10 s.
#   e2e_await_pixel FILE X Y R,G,B WHAT
e2e_await_pixel() {
  local i got
  for i in $(seq 40); do
    got="no screenshot"
    if e2e_try_screenshot "$1"; then
      got=$(e2e_pixel "$1" "$2" "$3")
      [ "$got" = "$4" ] && return 0
    fi
    kill -0 "$E2E_APP_PID" 2> /dev/null || fail "the program ended while waiting for: $5"
    sleep 0.25
  done
  fail "pixel ($2,$3) of $(basename "$1") is $got, expected $4 ($5)"
}

# Waits up to the given seconds for the program to end; its exit code in E2E_EXIT.
e2e_wait_exit() {
  local i
  for i in $(seq $(($1 * 10))); do
    kill -0 "$E2E_APP_PID" 2> /dev/null || break
    sleep 0.1
  done
  kill -0 "$E2E_APP_PID" 2> /dev/null && fail "the program did not end within $1 s"
  E2E_EXIT=0
  wait "$E2E_APP_PID" || E2E_EXIT=$?
  E2E_APP_PID=""
}

# Installs the build into E2E_PREFIX (below the working folder) as a user would, with
# DESTDIR honoured: the files land in $E2E_WORK/destdir$E2E_PREFIX.
e2e_install() {
  E2E_PREFIX=/opt/glossomat-test
  E2E_INSTALLED="$E2E_WORK/destdir$E2E_PREFIX"
  DESTDIR="$E2E_WORK/destdir" cmake --install "$E2E_BUILD" --prefix "$E2E_PREFIX" > "$E2E_WORK/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$E2E_WORK/install.log")"
  [ -x "$E2E_INSTALLED/bin/glossomat-english" ] || fail "nothing installed in $E2E_INSTALLED"
}

# Ends the program with Esc on the main screen; it must exit with 0 and leave the statistics
# file with the five counts given (unused, asked, right, almost right, wrong).
#   e2e_quit_expecting_counts FILE "0 1 0 0 1" WHAT
e2e_quit_expecting_counts() {
  e2e_keys Escape
  e2e_wait_exit 10
  [ "$E2E_EXIT" -eq 0 ] || fail "the program ended with exit code $E2E_EXIT"
  local expected="" n
  for n in $2; do expected+=" $n "$'\r\n'; done
  [ "$(cat "$E2E_WORK/$1"; echo .)" = "$expected." ] ||
    fail "$1 should count $3, holds: $(od -c "$E2E_WORK/$1" | head -3)"
}
