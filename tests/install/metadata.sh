#!/usr/bin/env bash
# The desktop entries, the AppStream metadata and the manual pages the build made are valid:
# desktop-file-validate, appstreamcli validate --no-net, and every page renders under
# groff -ww and man -l without a warning.   tests/install/metadata.sh BUILD_DIR
set -euo pipefail
build=$(readlink -f "${1:?usage: $0 BUILD_DIR}")
fail() { echo "metadata: FAILED: $*" >&2; exit 1; }
for tool in desktop-file-validate appstreamcli groff man; do
  command -v "$tool" > /dev/null || fail "$tool is missing (scripts/deps.sh installs it)"
done

for entry in "$build"/desktop/*.desktop; do
  out=$(desktop-file-validate "$entry" 2>&1) || fail "$entry: $out"
  [ -z "$out" ] || fail "$entry: $out"
done
[ "$(ls "$build"/desktop/*.desktop | wc -l)" -eq 2 ] || fail "expected two desktop entries"

for meta in "$build"/desktop/*.metainfo.xml; do
  out=$(appstreamcli validate --no-net --no-color "$meta" 2>&1) || fail "$meta: $out"
done
# With a web address the metadata also has the homepage and the screenshots of docs/.
source=$(cd "$(dirname "$0")/../.." && pwd)
web=$(mktemp -d "${TMPDIR:-/tmp}/glossomat-metadata-XXXXXX")
trap 'rm -rf "$web"' EXIT
cmake -S "$source" -B "$web" -DGLOSSOMAT_TESTS=OFF -DGLOSSOMAT_HOMEPAGE=https://glossomat.example.org > /dev/null ||
  fail "cannot configure with a web address"
for meta in "$web"/desktop/*.metainfo.xml; do
  out=$(appstreamcli validate --no-net --no-color "$meta" 2>&1) || fail "$meta: $out"
  for shot in $(sed -n 's|.*<image>https://glossomat.example.org/\(.*\)</image>|\1|p' "$meta"); do
    [ -f "$source/$shot" ] || fail "$(basename "$meta") shows $shot, which docs/ lacks"
  done
  grep -q '<screenshot type="default">' "$meta" || fail "$(basename "$meta") has no screenshots"
done

pages=("$build"/man/*.1)
[ "${#pages[@]}" -eq 7 ] || fail "expected 7 manual pages, found ${#pages[@]}"
for page in "${pages[@]}"; do
  out=$(LC_ALL=C.UTF-8 groff -ww -z -man -Tutf8 "$page" 2>&1) || fail "$page: $out"
  [ -z "$out" ] || fail "groff warns on $page: $out"
  out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 > /dev/null) || fail "$page: $out"
  [ -z "$out" ] || fail "man warns on $page: $out"
done
grep -q 'glossomat-voc --edition english UNIT7.VOC' <(LC_ALL=C.UTF-8 MANWIDTH=100 man -l "$build/man/glossomat-voc.1") ||
  fail "glossomat-voc(1) lacks its example"
echo "metadata: passed"
