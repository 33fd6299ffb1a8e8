#!/usr/bin/env bash
# Builds everything with the address and undefined-behaviour sanitizers and runs all tests,
# the end-to-end tests in a real window under Xvfb and the browser edition's tests in headless
# Chromium included, then runs each fuzz target for a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
build=build-test
# System libraries the real window loads keep some memory to the end; see the file.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DGLOSSOMAT_SANITIZE=ON > /dev/null
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
# The browser edition: built with emscripten, played in headless Chromium.
scripts/web.sh test "$build"
# Each fuzz target briefly: one that no longer builds or fails at once fails here.
scripts/fuzz.sh "${GLOSSOMAT_FUZZ_SECONDS:-3}"
