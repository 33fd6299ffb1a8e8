#!/usr/bin/env bash
# The installed program works without the build tree: installed into a temporary prefix,
# with the build's data folder moved out of reach, it starts in an empty folder, shows the
# main screen, and Esc writes the statistics there. Everything a user needs is installed.
#   tests/e2e/installed.sh BUILD_DIR
source "$(dirname "$0")/e2e_lib.bash"

e2e_install
cd "$E2E_INSTALLED"
for f in bin/glossomat-english bin/glossomat-russian bin/glossomat-voc bin/glossomat-glyphs bin/glossomat-maze \
  bin/glossomat-help bin/glossomat-kbd \
  share/glossomat/ENGLISCH.FON share/glossomat/RUSSISCH.FON share/glossomat/ENGLISCH.hlp \
  share/glossomat/RUSSISCH.hlp share/glossomat/ENGLISCH.gam share/glossomat/RUSSISCH.gam \
  share/glossomat/samples/RUSSISCH.kbd share/glossomat/samples/lessons/english/ESSEN.VOC \
  share/glossomat/samples/lessons/russian/ESSEN.VOC \
  share/applications/glossomat-english.desktop share/applications/glossomat-russian.desktop \
  share/metainfo/org.glossomat.english.metainfo.xml share/metainfo/org.glossomat.russian.metainfo.xml \
  share/doc/glossomat/README.md share/doc/glossomat/FIDELITY.md share/doc/glossomat/copyright \
  share/man/man1/glossomat-english.1.gz share/man/man1/glossomat-voc.1.gz; do
  [ -f "$f" ] || fail "not installed: $f"
done
for size in 16 24 32 48 64 128 256; do
  for edition in english russian; do
    icon=share/icons/hicolor/${size}x${size}/apps/glossomat-$edition.png
    [ "$(identify -format '%wx%h %[channels]' "$icon" 2> /dev/null)" = "${size}x${size} srgba" ] ||
      fail "$icon: $(identify -format '%wx%h %[channels]' "$icon" 2>&1)"
  done
done
for program in bin/glossomat-*; do
  version=$("$program" --version) || fail "$program --version failed"
  [[ "$version" == "$(basename "$program") "[0-9]* ]] || fail "$program --version said: $version"
  "$program" --help | grep -q "^usage: $(basename "$program")" || fail "$program --help shows no usage"
  status=0
  "$program" --no-such-option > /dev/null 2> "$E2E_WORK/usage.txt" || status=$?
  [ "$status" -eq 2 ] && grep -q "usage: " "$E2E_WORK/usage.txt" || fail "$program --no-such-option: exit $status"
done
cd - > /dev/null

# Out of reach: the build's data folder (restored on every exit) and the build's programs.
data="$E2E_BUILD/data"
mv "$data" "$data.moved-$$"
restore_data() { mv "$E2E_BUILD/data.moved-$$" "$E2E_BUILD/data"; e2e_cleanup; }
trap restore_data EXIT

empty="$E2E_WORK/empty"
mkdir "$empty"
e2e_start_display
E2E_PROGRAM="$E2E_INSTALLED/bin/glossomat-english" E2E_RUN_DIR="$empty" e2e_start_program english

shot="$E2E_WORK/main-screen.png"
e2e_await_pixel "$shot" 636 3 "170,170,170" "the menu bar of the main screen"
e2e_expect_pixel "$shot" 20 45 "170,170,170" "title bar of the left word box"
e2e_keys Escape
e2e_wait_exit 10
[ "$E2E_EXIT" -eq 0 ] || fail "the program ended with exit code $E2E_EXIT"
[ "$(ls -A "$empty")" = "ENGLISCH.hsc" ] || fail "the folder holds: $(ls -A "$empty"), expected ENGLISCH.hsc"
echo "$E2E_NAME: passed"
