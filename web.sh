#!/usr/bin/env bash
# Builds the game for the browser and serves it on 127.0.0.1 (PORT, default 8080).
# With --test it plays a seeded run in Debian's chromium instead and checks it against the
# desktop build: see the README's "Web" section.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
mode=serve
case "${1:-}" in
  "") ;;
  --test) mode=test ;;
  *)
    echo "usage: $0 [--test]" >&2
    exit 2
    ;;
esac

# shellcheck source=scripts/setup.sh
source "$root/scripts/setup.sh"
# shellcheck source=scripts/web_setup.sh
source "$root/scripts/web_setup.sh"
# shellcheck source=scripts/web_deps.sh
source "$root/scripts/web_deps.sh"
lava_setup
lava_web_setup

prefix=$(lava_web_deps)
export LAVA_WEB_PREFIX="$prefix"
# emcc's optimiser runs on node and wants Debian's node modules.
export NODE_PATH=/usr/share/nodejs
build="$root/build/web"
# A new prefix means new libraries: configure afresh so no path to the old one survives.
if [ ! -f "$build/CMakeCache.txt" ] || [ "$(cat "$build/.prefix" 2>/dev/null)" != "$prefix" ]; then
  (cd "$root" && cmake --fresh --preset web) >&2
  printf '%s\n' "$prefix" >"$build/.prefix"
fi
cmake --build "$build" -j "$(nproc)" >&2
site="$build/site"

if [ "$mode" = serve ]; then
  exec node "$root/web/serve.mjs" "$site" "${PORT:-8080}"
fi

seed=1
out="$build/test"
rm -rf "$out"
mkdir -p "$out"

# The desktop's line for the same seed, from the program ./run.sh runs, or from the build
# LAVA_WEB_NATIVE_BUILD names (./test.sh names the one it has just made).
native="${LAVA_WEB_NATIVE_BUILD:-}"
if [ -z "$native" ]; then
  native="$root/build/release"
  [ -f "$native/CMakeCache.txt" ] || (cd "$root" && cmake --preset release) >&2
fi
cmake --build "$native" --target lava-leap -j "$(nproc)" >&2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$native/bin/lava-leap" --headless --seed "$seed" --runs 1 --data-dir "$data" \
  >"$out/native-line.txt" 2>"$out/native.log" || {
  cat "$out/native.log" >&2
  exit 1
}
echo "native:  $(cat "$out/native-line.txt")"

# playwright-core as the committed lock pins it, installed beside the build, never a browser.
driver="$build/test-driver"
if ! cmp -s "$root/web/package-lock.json" "$driver/package-lock.json" 2>/dev/null ||
  [ ! -d "$driver/node_modules/playwright-core" ]; then
  rm -rf "$driver"
  mkdir -p "$driver"
  cp "$root/web/package.json" "$root/web/package-lock.json" "$driver/"
  (cd "$driver" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund) >&2
fi
node "$root/web/browser_test.mjs" --site "$site" --out "$out" --driver "$driver" \
  --seed "$seed" --chromium "$(command -v chromium)"

if ! cmp -s "$out/native-line.txt" "$out/browser-line.txt"; then
  echo "FAILED: the browser's run line differs from the desktop's for seed $seed" >&2
  diff "$out/native-line.txt" "$out/browser-line.txt" >&2 || true
  exit 1
fi
echo "web test passed: the browser played seed $seed exactly as the desktop; see $out"
