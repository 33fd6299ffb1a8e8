#!/usr/bin/env bash
# The window opens on every start, also right after the previous run ended: the program is
# started and ended again and again with no pause, ended alternately by closing its window
# and by Esc, and every start shows the main screen. The virtual display resets itself each
# time its last client leaves, the moment that used to make a quick start fail.
#   tests/e2e/restarts.sh BUILD_DIR [STARTS]   (STARTS: default 50)
source "$(dirname "$0")/e2e_lib.bash"

starts=${2:-50}
closer="$E2E_BUILD/tests/close_window"
[ -x "$closer" ] || fail "no $closer (build the tests first)"

e2e_start_display
SECONDS=0
for run in $(seq "$starts"); do
  e2e_start_program english
  shot="$E2E_WORK/main-$run.png"
  e2e_await_pixel "$shot" 636 3 "170,170,170" "the menu bar of the main screen (start $run)"
  if [ $((run % 2)) -eq 1 ]; then
    "$closer" "$E2E_WINDOW" || fail "could not ask the window to close (start $run)"
    how="closing the window"
  else
    e2e_keys Escape
    how="Esc"
  fi
  e2e_wait_exit 10
  [ "$E2E_EXIT" -eq 0 ] || fail "start $run ended with exit code $E2E_EXIT after $how"
  [ -f "$E2E_WORK/ENGLISCH.hsc" ] || fail "no statistics file after $how (start $run)"
  rm -f "$shot"
done
echo "$E2E_NAME: $starts starts, each showed the main screen in $SECONDS s"
echo "$E2E_NAME: passed"
