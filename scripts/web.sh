#!/usr/bin/env bash
# The browser edition.
#   scripts/web.sh build        writes the site to build-web/site/ (index.html, .js, .wasm, data)
#   scripts/web.sh serve        serves it at http://127.0.0.1:8000/
#   scripts/web.sh test [BUILD] runs the browser tests in headless Chromium; BUILD is a native
#                               build folder with the tests built (default build-test)
# Installs what it needs: emscripten, node and chromium from Debian (scripts/deps.sh web), and
# for the tests puppeteer-core from npm, pinned by tests/web/package-lock.json.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=build-web
site=$out/site

# $1: a native build folder whose data files to use; default: one of its own.
build() {
  local native=${1:-$out/native}
  scripts/deps.sh web
  # emscripten's JavaScript optimiser finds Debian's node modules here.
  export NODE_PATH=/usr/share/nodejs
  local jobs; jobs=$(nproc)

  # The data files are made by the native tools.
  [ -f "$native/CMakeCache.txt" ] ||
    cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Release -DGLOSSOMAT_TESTS=OFF > /dev/null
  cmake --build "$native" -j"$jobs" --target data
  local data=$native/data stage=$out/stage
  rm -rf $stage
  mkdir -p $stage/samples/english $stage/samples/russian
  cp $data/*.FON $data/*.hlp $data/*.gam $stage/
  cp $data/lessons/english/*.VOC $stage/samples/english/
  cp $data/lessons/russian/*.VOC $data/RUSSISCH.kbd $stage/samples/russian/

  emcmake cmake -S . -B $out/wasm -DCMAKE_BUILD_TYPE=Release > /dev/null
  cmake --build $out/wasm -j"$jobs" --target glossomat

  rm -rf $site
  mkdir -p $site
  cp $out/wasm/glossomat.js $out/wasm/glossomat.wasm $site/
  # The read-only data files and the samples, preloaded into /data before the program starts.
  (cd $stage && python3 /usr/share/emscripten/tools/file_packager.py "$root/$site/data.data" \
     --preload .@/data --js-output="$root/$site/data.js" --no-node > /dev/null)
  cp web/index.html web/page.js web/program.js web/painter.js web/page.css $site/
  local size; size=$(for f in $site/*; do gzip -9 -c "$f" | wc -c; done | awk '{s += $1} END {print s}')
  echo "Site in $site: $(du -sb $site | cut -f1) bytes, $size gzipped"
}

case "${1:-}" in
  build)
    build
    ;;
  serve)
    [ -f $site/index.html ] || build
    echo "Glossomat at http://127.0.0.1:8000/ (Ctrl+C ends)"
    exec python3 -m http.server 8000 --bind 127.0.0.1 --directory $site
    ;;
  test)
    native=${2:-build-test}
    build "$native"
    (cd tests/web && npm ci --silent --no-audit --no-fund)
    cmake --build "$native" -j"$(nproc)" --target web_reference_screen data
    node tests/web/browser_test.mjs --site $site --reference "$native/tests/web_reference_screen" \
      --data "$native/data"
    ;;
  *)
    echo "usage: $0 build | serve | test [NATIVE_BUILD]" >&2
    exit 2
    ;;
esac
