#!/usr/bin/env bash
# build.sh [release|sanitize]: configures and builds into build/<kind> with every core, or with
# CMAKE_BUILD_PARALLEL_LEVEL jobs where that is set.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:-release}
case "$kind" in
  release)  flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DJUNCTION_WERROR=ON) ;;
  sanitize) flags=(-DCMAKE_BUILD_TYPE=Debug -DJUNCTION_SANITIZE=ON -DJUNCTION_BENCH=OFF -DJUNCTION_WERROR=ON) ;;
  *) echo "build.sh: unknown build kind '$kind'" >&2; exit 2 ;;
esac
cmake -S "$root" -B "$root/build/$kind" -G Ninja "${flags[@]}" >/dev/null
# On a shared machine a compiler can be killed for memory; the build then goes on where it stopped with fewer
# jobs, while a real error fails every attempt.
cores=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
for jobs in "$cores" $((cores > 8 ? cores / 4 : 2)) 1; do
  cmake --build "$root/build/$kind" -j "$jobs" && exit 0
  echo "build.sh: the build failed with $jobs jobs" >&2
done
exit 1
