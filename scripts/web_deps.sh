#!/usr/bin/env bash
# The game's libraries built for WebAssembly with Debian's emscripten, from Debian's own source
# packages: SDL2, SDL2_image (PNG), SDL2_ttf (freetype), SDL2_mixer (WAV, and Ogg Vorbis through
# its own stb_vorbis), Box2D, zlib, libpng and freetype. Sourced by web.sh.
#
# The sources come through apt with a scratch configuration of our own (deb-src lists beside the
# machine's deb lists), so the machine's apt setup is never touched. The libraries go into a
# prefix outside the clone named after the source versions, the compiler's version and the
# recipe's number, so the build is paid once per machine and redone only when one changes.
set -euo pipefail

LAVA_WEB_SOURCES=(zlib libpng1.6 freetype libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer box2d)
LAVA_WEB_CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/lava-leap"
LAVA_WEB_APT="$LAVA_WEB_CACHE/apt"
# Raise it whenever a change below builds the libraries differently.
LAVA_WEB_RECIPE=2

lava_web_apt() {
  apt-get -q \
    -o Dir::Etc::SourceList="$LAVA_WEB_APT/sources.list" \
    -o Dir::Etc::SourceParts="$LAVA_WEB_APT/sources.list.d" \
    -o Dir::State::Lists="$LAVA_WEB_APT/lists" \
    -o Dir::Cache="$LAVA_WEB_APT/cache" \
    -o Dir::State::status="$LAVA_WEB_APT/status" -o APT::Sandbox::User=root \
    "$@"
}

# The machine's own Debian lists, each turned into a source list. The security suites are left
# out: their mirror here serves no source packages, so the release's own versions are built.
lava_web_write_sources() {
  mkdir -p "$LAVA_WEB_APT/sources.list.d" "$LAVA_WEB_APT/lists/partial" \
    "$LAVA_WEB_APT/cache/archives/partial"
  : >"$LAVA_WEB_APT/status"
  local list
  : >"$LAVA_WEB_APT/sources.list"
  if [ -f /etc/apt/sources.list ]; then
    sed -n '/-security/d; s/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list \
      >>"$LAVA_WEB_APT/sources.list"
  fi
  rm -f "$LAVA_WEB_APT/sources.list.d/"*
  for list in /etc/apt/sources.list.d/*.sources; do
    [ -f "$list" ] || continue
    awk -v RS= -v ORS='\n\n' '!/Suites:[^\n]*-security/' "$list" |
      sed 's/^Types:.*/Types: deb-src/' >"$LAVA_WEB_APT/sources.list.d/$(basename "$list")"
  done
}

# True once the source lists have been fetched; everything below reads them offline.
lava_web_have_lists() {
  compgen -G "$LAVA_WEB_APT/lists/*_Sources*" >/dev/null
}

lava_web_fetch_lists() {
  lava_web_have_lists && return 0
  echo "Fetching Debian's source lists into $LAVA_WEB_APT" >&2
  lava_web_write_sources
  lava_web_apt update >&2
}

# One line per source package: the .dsc apt would fetch, which names its version.
lava_web_source_versions() {
  local pkg
  for pkg in "${LAVA_WEB_SOURCES[@]}"; do
    lava_web_apt source --print-uris --only-source "$pkg" 2>/dev/null | grep -o "[^ /']*\.dsc'" |
      tr -d "'" || { echo "no source package $pkg" >&2; return 1; }
  done
}

lava_web_key() {
  {
    lava_web_source_versions
    dpkg-query -W -f='${Package} ${Version}\n' emscripten nlohmann-json3-dev
    echo "recipe $LAVA_WEB_RECIPE"
  } | sha256sum | cut -c1-16
}

# The prefix for this machine's versions; answers nothing when the source lists are not here yet.
lava_web_prefix() {
  lava_web_have_lists || return 1
  local key
  key=$(lava_web_key) || return 1
  printf '%s\n' "$LAVA_WEB_CACHE/web-deps-$key"
}

# Unpacks one source package into DIR/<package> and prints that path.
lava_web_unpack() {
  local pkg="$1" dir="$2"
  mkdir -p "$dir/$pkg"
  (cd "$dir/$pkg" && lava_web_apt source --only-source "$pkg" >"$dir/$pkg.log" 2>&1) || {
    cat "$dir/$pkg.log" >&2
    return 1
  }
  find "$dir/$pkg" -mindepth 1 -maxdepth 1 -type d | head -n1
}

lava_web_cmake() {
  local src="$1" build="$2"
  shift 2
  emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$LAVA_WEB_PREFIX" -DCMAKE_PREFIX_PATH="$LAVA_WEB_PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$LAVA_WEB_PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" &&
    cmake --build "$build" -j "$(nproc)" &&
    cmake --install "$build"
}

lava_web_build_zlib() {
  # zlib's CMakeLists wants a file Debian leaves out of the source; its configure does not.
  local src
  src=$(lava_web_unpack zlib "$1") || return 1
  (cd "$src" && CFLAGS="-O3" emconfigure ./configure --static --prefix="$LAVA_WEB_PREFIX" &&
    emmake make -j "$(nproc)" libz.a && emmake make install)
}

lava_web_build_libpng() {
  local src
  src=$(lava_web_unpack libpng1.6 "$1") || return 1
  lava_web_cmake "$src" "$1/libpng-build" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$LAVA_WEB_PREFIX"
}

lava_web_build_freetype() {
  local src
  src=$(lava_web_unpack freetype "$1") || return 1
  lava_web_cmake "$src" "$1/freetype-build" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    -DZLIB_ROOT="$LAVA_WEB_PREFIX"
}

lava_web_build_sdl2() {
  local src
  src=$(lava_web_unpack libsdl2 "$1") || return 1
  lava_web_cmake "$src" "$1/sdl2-build" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_PTHREADS=OFF
}

lava_web_build_sdl2_image() {
  local src
  src=$(lava_web_unpack libsdl2-image "$1") || return 1
  lava_web_cmake "$src" "$1/image-build" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON \
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_QOI=OFF
}

lava_web_build_sdl2_ttf() {
  local src
  src=$(lava_web_unpack libsdl2-ttf "$1") || return 1
  lava_web_cmake "$src" "$1/ttf-build" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_HARFBUZZ=OFF
}

lava_web_build_sdl2_mixer() {
  local src
  src=$(lava_web_unpack libsdl2-mixer "$1") || return 1
  lava_web_cmake "$src" "$1/mixer-build" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB
}

lava_web_build_box2d() {
  local src
  src=$(lava_web_unpack box2d "$1") || return 1
  lava_web_cmake "$src" "$1/box2d-build" -DBOX2D_BUILD_UNIT_TESTS=OFF \
    -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

# nlohmann-json is headers only: Debian's own copy serves, beside the libraries so that CMake,
# which looks only in the prefix when cross-compiling, finds it there.
lava_web_add_json() {
  mkdir -p "$LAVA_WEB_PREFIX/include" "$LAVA_WEB_PREFIX/share/cmake" &&
    cp -r /usr/include/nlohmann "$LAVA_WEB_PREFIX/include/" &&
    cp -r /usr/share/cmake/nlohmann_json "$LAVA_WEB_PREFIX/share/cmake/"
}

# Builds the prefix when it is missing or was left half-built, and prints its path.
lava_web_deps() {
  lava_web_fetch_lists
  local prefix
  prefix=$(lava_web_prefix)
  if [ ! -f "$prefix/.complete" ]; then
    local work="$LAVA_WEB_CACHE/web-src"
    rm -rf "$prefix" "$work"
    mkdir -p "$prefix" "$work"
    echo "Building the web libraries into $prefix (once per machine)" >&2
    local started=$SECONDS
    export LAVA_WEB_PREFIX="$prefix"
    # Three independent chains at once: SDL2's configure runs on one core for most of its time.
    (lava_web_build_sdl2 "$work") >"$work/sdl2-chain.log" 2>&1 &
    local sdl2=$!
    (lava_web_build_zlib "$work" && lava_web_build_libpng "$work" &&
      lava_web_build_freetype "$work") >"$work/zlib-chain.log" 2>&1 &
    local zlib=$!
    (lava_web_build_box2d "$work" && lava_web_add_json) >"$work/box2d-chain.log" 2>&1 &
    local box2d=$!
    local failed=0 job
    for job in $sdl2 $zlib $box2d; do wait "$job" || failed=1; done
    if [ "$failed" -eq 0 ]; then
      (lava_web_build_sdl2_image "$work") >"$work/image.log" 2>&1 &
      local image=$!
      (lava_web_build_sdl2_ttf "$work") >"$work/ttf.log" 2>&1 &
      local ttf=$!
      (lava_web_build_sdl2_mixer "$work") >"$work/mixer.log" 2>&1 &
      local mixer=$!
      for job in $image $ttf $mixer; do wait "$job" || failed=1; done
    fi
    if [ "$failed" -ne 0 ]; then
      echo "The web libraries failed to build; the logs are in $work:" >&2
      tail -n 30 "$work"/*.log >&2
      return 1
    fi
    rm -rf "$work"
    echo "The web libraries took $((SECONDS - started)) s" >&2
    date -u +%FT%TZ >"$prefix/.complete"
  fi
  printf '%s\n' "$prefix"
}
