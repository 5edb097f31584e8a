#!/usr/bin/env bash
# The one command that installs what is missing, builds, and runs every test:
# the release build and its tests, a short benchmark pass that never fails the run, then the sanitizer build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
jobs=$(nproc)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

"$root/scripts/build.sh" release
(cd "$root/build/release" && ctest --output-on-failure -j "$jobs" --timeout 600)

if [ "${JUNCTION_SKIP_BENCH:-0}" != 1 ]; then
  for b in "$root"/build/release/bench/junction-bench-*; do
    [ -x "$b" ] || continue
    echo "== $(basename "$b")"
    "$b" --benchmark_min_time=0.05 || echo "benchmark $(basename "$b") failed (not fatal)"
  done
fi

if [ "${JUNCTION_SKIP_SANITIZE:-0}" != 1 ]; then
  "$root/scripts/build.sh" sanitize
  (cd "$root/build/sanitize" && ctest --output-on-failure -j "$jobs" --timeout 900)
fi
