#!/usr/bin/env bash
# play.sh [junction arguments]: installs what is missing, builds the game and opens its window.
# Arguments go to the game: --landscape, --server URL, --headless, --help.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build/release" --target junction -j "$(nproc)"
exec "$root/build/release/apps/game/junction" "$@"
