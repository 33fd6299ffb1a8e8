#!/usr/bin/env bash
# Builds the program and runs it in a window: scripts/run.sh [english|russian] [lesson]
# Its working folder is run/<edition>/, which gets the sample lessons on the first run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
edition=${1:-english}
shift || true
case "$edition" in english|russian) ;; *) echo "usage: $0 [english|russian] [lesson]" >&2; exit 2;; esac
build=build-release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DGLOSSOMAT_TESTS=OFF > /dev/null
cmake --build "$build" -j"$(nproc)" --target glossomat-"$edition" data
work=run/$edition
mkdir -p "$work"
for f in "$build"/data/lessons/"$edition"/*.VOC; do
  [ -e "$f" ] && [ ! -e "$work/$(basename "$f")" ] && cp "$f" "$work/"
done
if [ "$edition" = russian ] && [ ! -e "$work/RUSSISCH.kbd" ]; then
  cp "$build/data/RUSSISCH.kbd" "$work/"
fi
cd "$work"
exec "../../$build/glossomat-$edition" "$@"
