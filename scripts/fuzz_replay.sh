#!/usr/bin/env bash
# Builds the fuzz targets on libFuzzer with clang (the fuzz preset) and replays each over its
# committed corpus with a fixed seed and run count, so a run repeats on every machine. What
# libFuzzer finds new goes to a scratch folder, never into the corpus; a failing input is kept
# in build/fuzz/ as crash-<target>-*.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/fuzz"
cd "$root"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake --preset fuzz >&2
fi
cmake --build --preset fuzz -j "$(nproc)" >&2

# Runs per target: the settings store syncs every save to disk and the profile's inputs grow
# slow under the sanitizers, so they get fewer.
targets=(settings_store:200 player_profile:500 template_node:5000 recording:20000)
# The same addresses every time (where the machine allows it) and no rereading of the corpus
# folders while running: the coverage, and so every mutation after it, repeats.
same_addresses=(setarch "$(uname -m)" -R)
"${same_addresses[@]}" true 2>/dev/null || same_addresses=()
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for target in "${targets[@]}"; do
  name="${target%%:*}"
  runs="${target##*:}"
  mkdir -p "$scratch/$name"
  LSAN_OPTIONS="suppressions=$root/tests/lsan.supp" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    "${same_addresses[@]}" "$build/fuzz/fuzz_$name" -seed=1 -runs="$runs" -reload=0 \
    -artifact_prefix="$build/crash-$name-" \
    "$scratch/$name" "$root/fuzz/corpus/$name" 2>"$scratch/$name.log" || {
    cat "$scratch/$name.log" >&2
    echo "fuzz $name: failed" >&2
    exit 1
  }
  echo "fuzz $name: $runs runs over the corpus (seed 1) ran clean"
done
