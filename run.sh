#!/usr/bin/env bash
# Installs what is missing, builds the Release game and starts it with the given arguments.
# The caller's working directory is kept so relative paths (--data-dir, --screenshot) mean what they say.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=scripts/setup.sh
source "$root/scripts/setup.sh"
lava_setup
build="$root/build/release"
if [ ! -f "$build/CMakeCache.txt" ]; then
  (cd "$root" && cmake --preset release) >&2
fi
cmake --build "$build" --target lava-leap -j "$(nproc)" >&2
exec "$build/bin/lava-leap" "$@"
