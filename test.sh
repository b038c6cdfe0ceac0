#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test with CTest, and the browser
# test of ./web.sh --test before them.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=scripts/setup.sh
source "$root/scripts/setup.sh"
lava_setup
preset="${LAVA_TEST_PRESET:-debug}"
build="$root/build/$preset"
if [ ! -f "$build/CMakeCache.txt" ]; then
  (cd "$root" && cmake --preset "$preset") >&2
fi
cmake --build "$build" -j "$(nproc)" >&2
# The fuzz targets are built by clang too, so code only one compiler checks does not rot.
"$root/scripts/fuzz_replay.sh"
# The whole of .ci/run, the web libraries built from nothing included, stays inside the hour on
# 2 cores (46 minutes when measured; see the README's "Web" section), so the browser test always
# runs. Its desktop line comes from the build just made.
LAVA_WEB_NATIVE_BUILD="$build" "$root/web.sh" --test
# The test preset holds each build's test settings (the sanitizers' among them).
cd "$root" && ctest --preset "$preset" -j "$(nproc)"
