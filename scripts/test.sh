#!/usr/bin/env bash
# Builds everything with the address and undefined-behaviour sanitizers and runs all tests,
# the end-to-end tests in a real window under Xvfb included.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
build=build-test
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DGLOSSOMAT_SANITIZE=ON > /dev/null
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
