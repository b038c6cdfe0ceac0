#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test with CTest, and the browser
# test of ./web.sh --test before them. With --quick it builds the debug preset and runs CTest
# only: the fuzz replays and the browser test are left to the full run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
quick=0
case "${1:-}" in
  "") ;;
  --quick) quick=1 ;;
  *)
    echo "usage: $0 [--quick]" >&2
    exit 2
    ;;
esac
# shellcheck source=scripts/setup.sh
source "$root/scripts/setup.sh"
lava_setup
preset="${LAVA_TEST_PRESET:-debug}"
if [ "$quick" = 1 ]; then preset=debug; fi
build="$root/build/$preset"
if [ ! -f "$build/CMakeCache.txt" ]; then
  (cd "$root" && cmake --preset "$preset") >&2
fi
cmake --build "$build" -j "$(nproc)" >&2
if [ "$quick" = 1 ]; then
  cd "$root" && exec ctest --preset "$preset" -j "$(nproc)"
fi
# The fuzz targets are built by clang too, so code only one compiler checks does not rot.
"$root/scripts/fuzz_replay.sh"
# The whole of .ci/run, the web libraries built from nothing included, stays inside the hour on
# 2 cores (46 minutes when measured; see the README's "Web" section), so the browser test always
# runs. Its desktop line comes from the build just made.
LAVA_WEB_NATIVE_BUILD="$build" "$root/web.sh" --test
# The test preset holds each build's test settings (the sanitizers' among them).
cd "$root" && ctest --preset "$preset" -j "$(nproc)"
