#!/usr/bin/env bash
# The desktop entry's command with a fresh home folder: the edition runs in the user's own
# folder, made with the sample lessons on the first start; the statistics land there and
# nowhere else; a second start keeps a lesson the user changed.
#   tests/e2e/desktop_entry.sh BUILD_DIR
source "$(dirname "$0")/e2e_lib.bash"

e2e_install
export HOME="$E2E_WORK/home"
unset XDG_DATA_HOME
mkdir "$HOME"
elsewhere="$E2E_WORK/elsewhere"  # the folder the desktop happens to start the entry in
mkdir "$elsewhere"
e2e_start_display

# The entry's command, as the desktop runs it: Exec= split at blanks, the program from PATH.
start_entry() {
  local edition=$1 exec
  exec=$(sed -n 's/^Exec=//p' "$E2E_INSTALLED/share/applications/glossomat-$edition.desktop")
  read -r -a words <<< "$exec"
  [ "${words[0]}" = "glossomat-$edition" ] || fail "the entry runs: $exec"
  E2E_PROGRAM="$E2E_INSTALLED/bin/${words[0]}" E2E_RUN_DIR="$elsewhere" e2e_start_program "$edition" "${words[@]:1}"
  e2e_await_pixel "$E2E_WORK/shot.png" 636 3 "170,170,170" "the menu bar of the main screen"
  e2e_keys Escape
  e2e_wait_exit 10
  [ "$E2E_EXIT" -eq 0 ] || fail "the program ended with exit code $E2E_EXIT"
}

own="$HOME/.local/share/glossomat/english"
start_entry english
[ -f "$own/ENGLISCH.hsc" ] || fail "no statistics in $own"
for lesson in "$E2E_INSTALLED"/share/glossomat/samples/lessons/english/*.VOC; do
  cmp -s "$lesson" "$own/$(basename "$lesson")" || fail "sample lesson $(basename "$lesson") not copied"
done
[ -z "$(ls -A "$elsewhere")" ] || fail "written where the entry was started: $(ls -A "$elsewhere")"
written=$(cd "$HOME" && find . -type f | grep -v '^\./\.local/share/glossomat/english/' || true)
[ -z "$written" ] || fail "written elsewhere in the home folder: $written"

# The user changes a lesson and deletes another; the next start keeps both changes.
printf 'ESSEN.VOC\r\nmine_meins\r\n' > "$own/ESSEN.VOC"
rm "$own/ZEIT.VOC"
start_entry english
[ "$(cat "$own/ESSEN.VOC")" = $'ESSEN.VOC\r\nmine_meins\r' ] || fail "the changed lesson was overwritten"
[ ! -e "$own/ZEIT.VOC" ] || fail "a deleted sample lesson came back"

# The Russian edition's folder also gets the keyboard map.
start_entry russian
ru="$HOME/.local/share/glossomat/russian"
cmp -s "$E2E_INSTALLED/share/glossomat/samples/RUSSISCH.kbd" "$ru/RUSSISCH.kbd" || fail "no keyboard map in $ru"
[ -f "$ru/RUSSISCH.hsc" ] && [ -f "$ru/ESSEN.VOC" ] || fail "$ru holds: $(ls "$ru")"
[ -z "$(ls -A "$elsewhere")" ] || fail "written where the entry was started: $(ls -A "$elsewhere")"
written=$(cd "$HOME" && find . -type f | grep -v '^\./\.local/share/glossomat/\(english\|russian\)/' || true)
[ -z "$written" ] || fail "written elsewhere in the home folder: $written"
echo "$E2E_NAME: passed"
