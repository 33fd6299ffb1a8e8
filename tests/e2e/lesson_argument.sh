#!/usr/bin/env bash
# A lesson named on the command line is loaded even when its name has an umlaut (the
# terminal hands it over in UTF-8) and lies in a folder whose name is typed in another case
# (the program raises the name to capitals): the main screen appears instead of the
# message that the file is missing.   tests/e2e/lesson_argument.sh BUILD_DIR
source "$(dirname "$0")/e2e_lib.bash"

mkdir -p "$E2E_WORK/Meine Lektionen"
printf 'W\x94RTER.VOC\r\nhouse_Haus\r\ntree_Baum\r\n' > "$E2E_WORK/Meine Lektionen/Wörter.voc"
e2e_start_display
e2e_start_program english "meine lektionen/wörter.voc"
e2e_await_pixel "$E2E_WORK/main.png" 636 3 "170,170,170" "the main screen after loading meine lektionen/wörter.voc"
e2e_keys Escape
e2e_wait_exit 10
[ "$E2E_EXIT" -eq 0 ] || fail "the program ended with exit code $E2E_EXIT"
echo "$E2E_NAME: passed"
