#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/targets, clang with libFuzzer and the address and
# undefined-behaviour sanitizers, in build-fuzz/) and runs each for SECONDS (default 60),
# starting from its committed seeds (fuzz/corpus/TARGET). Exit 0 when nothing was found;
# otherwise the input that found the fault is minimized and printed with the command that
# reproduces it. Inputs the fuzzer adds are kept in build-fuzz/corpus, never in the sources.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
scripts/deps.sh
build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLOSSOMAT_FUZZ=ON \
  -DGLOSSOMAT_TESTS=OFF > /dev/null
cmake --build "$build" --target fuzzers -j"$(nproc)" > "$build/fuzz-build.log" 2>&1 || {
  tail -n 40 "$build/fuzz-build.log"
  echo "fuzz: the fuzz targets do not build" >&2
  exit 1
}

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/targets/*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

# The program's leaks are errors; a run that uses up its time is not.
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
failed=0
printf '%-18s %12s %8s\n' target executions seconds
for target in "${targets[@]}"; do
  program="$build/fuzz/fuzz_$target"
  work="$build/corpus/$target"
  findings="$build/findings/$target"
  mkdir -p "$work" "$findings"
  log="$build/findings/$target.log"
  start=$(date +%s)
  # -timeout: an input that runs this long hangs (the headless host ends waits that no
  # script feeds long before); -rss_limit_mb: the program never needs that much.
  if "$program" "$work" "fuzz/corpus/$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
      -artifact_prefix="$findings/" -print_final_stats=1 > "$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    printf '%-18s %12s %8s\n' "$target" "${runs:-?}" "$(($(date +%s) - start))"
    continue
  fi
  failed=1
  found=$(ls -t "$findings"/crash-* "$findings"/leak-* "$findings"/timeout-* "$findings"/oom-* 2>/dev/null | head -n 1 || true)
  echo "fuzz: $target found a fault (the whole report: $log):" >&2
  grep -a -E 'property broken|ERROR:|SUMMARY:|runtime error|#[0-9]+ .* in glossomat::' "$log" | head -n 20 >&2 || true
  if [ -n "$found" ]; then
    minimized="$findings/minimized-$(basename "$found")"
    # An input that hangs hangs the minimizer's runs too: they get the same time limit, and
    # the whole minimization a bound of its own.
    timeout 300 "$program" -minimize_crash=1 -max_total_time=60 -timeout=30 \
      -exact_artifact_path="$minimized" "$found" > "$findings/minimize.log" 2>&1 || true
    [ -s "$minimized" ] || minimized="$found"
    echo "fuzz: reproducer $minimized ($(stat -c %s "$minimized") bytes):" >&2
    od -A d -c "$minimized" | head -n 20 >&2
    echo "fuzz: reproduce with: $program $minimized" >&2
    echo "fuzz: keep it as a test: cp $minimized fuzz/regressions/$target/" >&2
  fi
done
exit "$failed"
