#!/usr/bin/env bash
# Makes sure every Debian package the game needs to build, run and test is present.
# Sourced by run.sh and test.sh; the one list of packages lives here.
set -euo pipefail

LAVA_PACKAGES=(
  cmake g++ make pkg-config
  clang libclang-rt-14-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev nlohmann-json3-dev libfontconfig-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-wqy-microhei
  desktop-file-utils appstream dpkg-dev
  xvfb xauth xdotool sox
  strace jq
  libcpp-httplib-dev libsqlite3-dev libssl-dev
)

lava_missing_packages() {
  local status
  status=$(dpkg-query -W -f='${Package} ${Status}\n' "${LAVA_PACKAGES[@]}" 2>/dev/null || true)
  local pkg
  for pkg in "${LAVA_PACKAGES[@]}"; do
    if ! grep -q "^${pkg} install ok installed$" <<<"$status"; then
      printf '%s\n' "$pkg"
    fi
  done
}

# Installs the packages named (as root), or says how to and fails. The first argument names
# what they are for, in the messages.
lava_apt_install() {
  local what="$1" missing="$2"
  [ -z "${missing// /}" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Packages for ${what} are missing. Install them with:" >&2
    echo "  sudo apt-get install -y --no-install-recommends ${missing}" >&2
    echo "then run this command again." >&2
    return 1
  fi
  echo "Installing missing packages for ${what}: ${missing}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update >&2
  # shellcheck disable=SC2086
  apt-get install -y --no-install-recommends ${missing} >&2
}

lava_setup() {
  lava_apt_install "the game" "$(lava_missing_packages | tr '\n' ' ')"
}
