#!/usr/bin/env bash
# The Debian packages the browser build needs on top of the native ones: the compiler, the
# browser the test drives, the font subsetter and fontconfig's font lookup, Ninja, and what apt
# needs to unpack source packages. Sourced by web.sh only, so they are installed only where the
# browser build or its test runs.
set -euo pipefail

LAVA_WEB_PACKAGES=(
  emscripten chromium fonttools fontconfig dpkg-dev ninja-build
)

lava_web_setup() {
  local status missing="" pkg
  status=$(dpkg-query -W -f='${Package} ${Status}\n' "${LAVA_WEB_PACKAGES[@]}" 2>/dev/null || true)
  for pkg in "${LAVA_WEB_PACKAGES[@]}"; do
    grep -q "^${pkg} install ok installed$" <<<"$status" || missing+="$pkg "
  done
  # Any node with npm runs the test's driver; Debian's comes only where there is none.
  command -v npm >/dev/null || missing+="nodejs npm "
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "The web build needs more packages. Install them with:" >&2
    echo "  sudo apt-get install -y --no-install-recommends ${missing}" >&2
    return 1
  fi
  echo "Installing missing packages for the web build: ${missing}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update >&2
  # shellcheck disable=SC2086
  apt-get install -y --no-install-recommends ${missing} >&2
}
