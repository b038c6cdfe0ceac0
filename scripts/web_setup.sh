#!/usr/bin/env bash
# The Debian packages the browser build needs on top of the native ones: the compiler, the
# browser the test drives, the font subsetter and fontconfig's font lookup, Ninja, the Vorbis
# encoder and the PNG optimiser that lighten the page's content, and what apt needs to unpack
# source packages. Sourced by web.sh only, after setup.sh, so they are installed only where the
# browser build or its test runs.
set -euo pipefail

LAVA_WEB_PACKAGES=(
  emscripten chromium fonttools fontconfig dpkg-dev ninja-build vorbis-tools optipng
)

lava_web_setup() {
  local status missing="" pkg
  status=$(dpkg-query -W -f='${Package} ${Status}\n' "${LAVA_WEB_PACKAGES[@]}" 2>/dev/null || true)
  for pkg in "${LAVA_WEB_PACKAGES[@]}"; do
    grep -q "^${pkg} install ok installed$" <<<"$status" || missing+="$pkg "
  done
  # Any node with npm runs the test's driver; Debian's comes only where there is none.
  command -v npm >/dev/null || missing+="nodejs npm "
  lava_apt_install "the web build" "$missing"
}
