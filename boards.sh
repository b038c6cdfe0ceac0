#!/usr/bin/env bash
# Installs what is missing, builds the Release game and the boards server and starts the server
# with the given arguments (see `./boards.sh --help`). Its verifiers replay runs with the game
# built beside it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=scripts/setup.sh
source "$root/scripts/setup.sh"
lava_setup
build="$root/build/release"
if [ ! -f "$build/CMakeCache.txt" ]; then
  (cd "$root" && cmake --preset release) >&2
fi
cmake --build "$build" --target lava-leap lava-leap-server -j "$(nproc)" >&2
exec "$build/bin/lava-leap-server" "$@"
