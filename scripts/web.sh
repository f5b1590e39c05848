#!/usr/bin/env bash
# Builds the game for web browsers (WebAssembly) and writes build-web/:
# index.html, rivalsnake.js, rivalsnake.wasm and rivalsnake.data, ready for
# any static web server.
#
#   scripts/web.sh            build
#   scripts/web.sh --test     build, then run the browser smoke test
#   scripts/web.sh --bench    build, then measure the pace and the sound's
#                             delay in headless Chromium
#   ... --host-build DIR      the desktop build whose assets and game are used
#                             (the test command's build-test, say) instead of
#                             one of its own in build-web/build/host
#
# It installs the Debian packages that are missing, fetches and checks the
# library sources (scripts/lib/sources.sh), builds SDL2, FreeType, libogg,
# libvorbis, libjpeg-turbo and our patched Allegro as static libraries with
# Debian's Emscripten, and keeps them outside the clone, keyed by what they
# were built from, so a second run only builds the game. The assets come from
# the desktop build's generators, run on this machine, and the smoke test
# compares the page with that desktop game's pictures.
#
# Settings: RIVALSNAKE_CACHE (see scripts/lib/sources.sh) moves the cache;
# RIVALSNAKE_JOBS sets the build jobs (default: the cores, at most 6).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
out="$top/build-web"
work="$out/build"
usage() {
  echo "usage: $0 [--test | --bench] [--host-build DIR]" >&2
  exit 2
}
mode=build
host_build=""
while [ $# -gt 0 ]; do
  case "$1" in
    --test | --bench) mode=$1 ;;
    --host-build)
      [ $# -ge 2 ] || usage
      host_build="$(realpath "$2")"
      shift
      ;;
    *) usage ;;
  esac
  shift
done

cores="$(nproc)"
jobs="${RIVALSNAKE_JOBS:-$((cores < 6 ? cores : 6))}"
started=$SECONDS
log() { printf 'web: [%3ds] %s\n' "$((SECONDS - started))" "$*" >&2; }

# shellcheck source=lib/sources.sh
. "$top/scripts/lib/sources.sh"
# shellcheck source=lib/packages.sh
. "$top/scripts/lib/packages.sh"
# shellcheck source=lib/logged.sh
. "$top/scripts/lib/logged.sh"

# ---------------------------------------------------------------- packages --

install_missing() {
  "$top/scripts/setup.sh" # the desktop build: asset generators, Xvfb, ImageMagick
  local packages=(emscripten chromium nodejs node-acorn dpkg-dev python3 util-linux cmake pkg-config make)
  command -v npm >/dev/null || packages+=(npm)
  ensure_packages "${packages[@]}"
}

# --------------------------------------------------------------- toolchain --

# Debian's Emscripten keeps its system libraries in a frozen cache under
# /usr/share. A private copy with the cache unfrozen lets it build what it
# lacks without touching the system's.
setup_toolchain() {
  local version dir
  version="$(dpkg-query -W -f='${Version}' emscripten)"
  dir="$(sources_cache)/web/emscripten-$version"
  mkdir -p "$(sources_cache)/web"
  [ -f "$dir/.complete" ] || log "copying Emscripten's library cache"
  # Emscripten adds the libraries it builds to this copy: it keeps no record.
  (flock 9 && cache_make --unrecorded "$dir" copy_emscripten_cache) 9>"$(sources_cache)/web/.lock"
  export EM_CONFIG="$dir/config"
  # Its JavaScript optimiser needs Debian's acorn, which this node may not
  # look for.
  export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
  EM_VERSION="$version"
}

copy_emscripten_cache() {
  local dir=$1
  mkdir -p "$dir" && cp -a /usr/share/emscripten/cache "$dir/cache" && {
    sed -e 's/^FROZEN_CACHE = .*/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten
    printf "\nCACHE = '%s'\n" "$dir/cache"
  } >"$dir/config"
}

# --------------------------------------------------------------- libraries --

# CMake's check_type_size reads the sizes out of a native object file and gets
# them wrong for WebAssembly, so the sizes the libraries ask for are given.
wasm_sizes() {
  local kv
  for kv in "$@"; do
    printf -- '-DHAVE_%s=TRUE -D%s ' "${kv%%=*}" "$kv"
  done
}

# The libraries name their source files relative to the cache and the build
# folder, not by where those are on this machine.
path_maps() { echo "-ffile-prefix-map=$(sources_cache)=cache -ffile-prefix-map=$work=build"; }

# emcmake_build NAME SOURCE PREFIX [cmake arguments...]: configures, builds
# and installs one library, its output in $work/logs/NAME.log.
emcmake_build() {
  local name=$1 src=$2 prefix=$3 bdir="$work/lib/$1"
  shift 3
  rm -rf "$bdir"
  : >"$work/logs/$name.log"
  cmake_logged "$work/logs/$name.log" "$bdir" "$LIB_JOBS" \
    emcmake cmake -S "$src" -B "$bdir" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_C_FLAGS="$(path_maps)" -DCMAKE_CXX_FLAGS="$(path_maps)" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
}

build_sdl2() {
  emcmake_build sdl2 "$SRC_SDL2" "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

build_freetype() {
  emcmake_build freetype "$SRC_FREETYPE" "$1" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_ogg_vorbis() {
  # shellcheck disable=SC2046
  emcmake_build ogg "$SRC_OGG" "$1" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF \
    $(wasm_sizes INT16_SIZE=2 UINT16_SIZE=2 U_INT16_SIZE=2 INT32_SIZE=4 UINT32_SIZE=4 \
      U_INT32_SIZE=4 INT64_SIZE=8 SHORT_SIZE=2 INT_SIZE=4 LONG_SIZE=4 LONG_LONG_SIZE=8) &&
    emcmake_build vorbis "$SRC_VORBIS" "$1"
}

build_jpeg() {
  # Only the library: its programs are of no use here. Without them the
  # install rules fail, so the library and its headers are put in place here.
  local prefix=$1 bdir="$work/lib/jpeg" log="$work/logs/jpeg.log"
  rm -rf "$bdir"
  : >"$log"
  # shellcheck disable=SC2046
  run_logged "$log" emcmake cmake -S "$SRC_JPEG" -B "$bdir" -DCMAKE_BUILD_TYPE=Release \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
    -DCMAKE_C_FLAGS="$(path_maps)" $(wasm_sizes SIZE_T=4 UNSIGNED_LONG=4) &&
    run_logged "$log" cmake --build "$bdir" -j"$LIB_JOBS" --target jpeg-static &&
    run_logged "$log" mkdir -p "$prefix/lib" "$prefix/include" &&
    run_logged "$log" cp "$bdir/libjpeg.a" "$prefix/lib/" &&
    run_logged "$log" cp "$SRC_JPEG/jpeglib.h" "$SRC_JPEG/jerror.h" "$SRC_JPEG/jmorecfg.h" \
      "$bdir/jconfig.h" "$prefix/include/"
}

build_allegro() {
  local prefix=$1 src="$work/lib/allegro-src" patch
  rm -rf "$src"
  mkdir -p "$work/lib"
  cp -a "$SRC_ALLEGRO" "$src" # the cached tree stays as fetched
  for patch in "$top"/scripts/patches/allegro/*.patch; do
    patch -d "$src" -p1 --quiet --forward <"$patch" >"$work/logs/allegro-patch.log" 2>&1 || {
      echo "web: $(basename "$patch") does not apply:" >&2
      cat "$work/logs/allegro-patch.log" >&2
      return 1
    }
  done
  emcmake_build allegro "$src" "$prefix" \
    -DALLEGRO_SDL=ON -DWANT_WAIT_EVENT_SLEEP=ON -DSHARED=OFF -DWANT_MONOLITH=OFF \
    -DWANT_ALLOW_SSE=OFF -DWANT_DOCS=OFF -DWANT_TESTS=OFF -DWANT_EXAMPLES=OFF -DWANT_DEMO=OFF \
    -DWANT_OPENAL=OFF -DWANT_ALSA=OFF -DWANT_OSS=OFF -DWANT_PULSEAUDIO=OFF \
    -DWANT_FLAC=OFF -DWANT_OPUS=OFF -DWANT_MP3=OFF -DWANT_IMAGE_PNG=OFF -DWANT_IMAGE_WEBP=OFF \
    -DWANT_IMAGE_FREEIMAGE=OFF -DWANT_PHYSFS=OFF -DWANT_VIDEO=OFF -DWANT_NATIVE_DIALOG=OFF \
    -DWANT_COLOR=OFF -DWANT_MEMFILE=OFF -DWANT_RELEASE_LOGGING=OFF \
    -DSDL2_INCLUDE_DIR="$prefix/include/SDL2" -DSDL2_LIBRARY="$prefix/lib/libSDL2.a"
}

# A key for what goes into a build: the toolchain, the source trees (their
# names end in their checksums), the recipes' text and any extra files.
key_of() {
  local recipes=$1 trees=$2
  shift 2
  {
    echo "$EM_VERSION"
    echo "$trees"
    # shellcheck disable=SC2086
    declare -f emcmake_build wasm_sizes path_maps $recipes
    [ $# -eq 0 ] || cat "$@"
  } | sha256sum | cut -c1-16
}

# Everything Allegro needs, then Allegro itself in a copy of that prefix: two
# cache entries, so a change to our Allegro patches rebuilds Allegro alone.
build_libraries() {
  mkdir -p "$work/logs"
  log "fetching and checking the sources"
  sources_init
  SRC_SDL2="$(sources_debian libsdl2)"
  SRC_FREETYPE="$(sources_debian freetype)"
  SRC_OGG="$(sources_debian libogg)"
  SRC_VORBIS="$(sources_debian libvorbis)"
  SRC_JPEG="$(sources_debian libjpeg-turbo)"
  SRC_ALLEGRO="$(sources_allegro)"

  local trees deps_key allegro_key
  trees="$(basename -a "$SRC_SDL2" "$SRC_FREETYPE" "$SRC_OGG" "$SRC_VORBIS" "$SRC_JPEG")"
  deps_key="$(key_of "build_sdl2 build_freetype build_ogg_vorbis build_jpeg" "$trees")"
  DEPS="$(sources_cache)/web/deps-$deps_key"
  allegro_key="$(key_of build_allegro "$deps_key $(basename "$SRC_ALLEGRO")" \
    "$top"/scripts/patches/allegro/*.patch)"
  PREFIX="$(sources_cache)/web/allegro-$allegro_key"
  # One build of the libraries at a time in this cache.
  (flock 9 && cache_make "$DEPS" build_deps && cache_make "$PREFIX" build_allegro_prefix) \
    9>"$(sources_cache)/web/.lock"
}

# build_deps PREFIX: everything Allegro needs. CMake's checks run one compiler
# at a time: SDL2's many checks go on beside the other libraries, which are
# done by the time SDL2 compiles.
build_deps() {
  local prefix=$1 sdl failed=0
  log "building SDL2, FreeType, libogg, libvorbis and libjpeg-turbo (logs in $work/logs)"
  LIB_JOBS=$jobs build_sdl2 "$prefix" &
  sdl=$!
  LIB_JOBS=$(((jobs + 1) / 2))
  (build_freetype "$prefix" && build_ogg_vorbis "$prefix" && build_jpeg "$prefix") || failed=1
  wait "$sdl" || failed=1
  [ "$failed" -eq 0 ]
}

# build_allegro_prefix PREFIX: the patched Allegro in a copy of the others.
build_allegro_prefix() {
  log "building the patched Allegro"
  cp -a "$DEPS" "$1" && rm -f "$1/.complete" "$1/.record" && LIB_JOBS=$jobs build_allegro "$1"
}

# -------------------------------------------------------------------- game --

build_game() {
  if [ -z "$host_build" ]; then
    host_build="$work/host"
    log "generating the assets with the desktop build"
    cmake -S "$top" -B "$host_build" -DCMAKE_BUILD_TYPE=Release -DRIVALSNAKE_TESTS=OFF >/dev/null
    cmake --build "$host_build" -j"$jobs" --target assets rivalsnake >/dev/null
  fi
  if [ ! -f "$host_build/assets/intro.jpg" ] || [ ! -x "$host_build/rivalsnake" ]; then
    echo "web: $host_build holds no desktop game with its assets" >&2
    return 1
  fi

  log "building the game"
  # CMake keeps the libraries it found first: start the configuration afresh
  # when they are another build (our Allegro patches changed, say).
  if [ "$(cat "$work/game/libraries" 2>/dev/null)" != "$PREFIX" ]; then
    rm -f "$work/game/CMakeCache.txt"
  fi
  : >"$work/logs/game.log"
  PKG_CONFIG_LIBDIR="$PREFIX/lib/pkgconfig" run_logged "$work/logs/game.log" \
    emcmake cmake -S "$top" -B "$work/game" -DCMAKE_BUILD_TYPE=Release \
    -DRIVALSNAKE_WEB_ASSETS="$host_build/assets" &&
    run_logged "$work/logs/game.log" cmake --build "$work/game" -j"$jobs" || return 1
  echo "$PREFIX" >"$work/game/libraries"
  cp "$work/game/index.html" "$work/game/rivalsnake.js" "$work/game/rivalsnake.wasm" \
    "$work/game/rivalsnake.data" "$out/"
  log "wrote $out: $(cd "$out" && du -b index.html rivalsnake.js rivalsnake.wasm rivalsnake.data |
    awk '{ printf "%s%s %d KB", (NR > 1 ? ", " : ""), $2, ($1 + 512) / 1024 }')"
}

# ------------------------------------------------------------ browser runs --

# puppeteer-core from npm, as locked in tests/web, outside the clone, keyed by
# the lock and the recipe; it drives Debian's chromium and downloads no
# browser.
setup_puppeteer() {
  local key dir
  key="$({
    cat "$top/tests/web/package.json" "$top/tests/web/package-lock.json"
    declare -f install_puppeteer
  } | sha256sum | cut -c1-16)"
  dir="$(sources_cache)/web/npm-$key"
  [ -f "$dir/.complete" ] || log "installing puppeteer-core from npm"
  (flock 9 && cache_make "$dir" install_puppeteer) 9>"$(sources_cache)/web/.lock"
  export NODE_PATH="$dir/node_modules${NODE_PATH:+:$NODE_PATH}"
  export RIVALSNAKE_NODE_MODULES="$dir/node_modules"
}

install_puppeteer() {
  mkdir -p "$1" && cp "$top/tests/web/package.json" "$top/tests/web/package-lock.json" "$1/" &&
    (cd "$1" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error) >&2
}

# The desktop game's pictures of the same moments, taken under a private Xvfb.
native_pictures() {
  local dest=$1
  mkdir -p "$dest"
  bash "$top/tests/web/native_pictures.sh" "$host_build/rivalsnake" "$host_build/assets" "$dest"
}

mkdir -p "$out"
install_missing
setup_toolchain
build_libraries
build_game
log "built in $((SECONDS - started)) s"

case "$mode" in
  --test)
    setup_puppeteer
    # The desktop game plays its pictures out beside the browser, which waits
    # for each when it needs it.
    rm -rf "$work/native"
    native_pictures "$work/native" &
    native=$!
    status=0
    node "$top/tests/web/smoke_test.mjs" "$out" "$work/native" || status=1
    wait "$native" || status=1
    [ "$status" -eq 0 ] || exit 1
    log "building the game again elsewhere, to compare"
    bash "$top/tests/release/web_reproducible.sh" "$work/game" "$PREFIX" "$out"
    ;;
  --bench)
    setup_puppeteer
    node "$top/benchmarks/web_pace.mjs" "$out"
    node "$top/benchmarks/web_sound.mjs" "$out"
    ;;
esac
