#!/usr/bin/env bash
# Builds the game for web browsers (WebAssembly) and writes build-web/, ready
# for any static web server: index.html, the game's rivalsnake.*.js, .wasm
# and .data, its web app manifest, icons and service worker, every file but
# index.html named by a hash of its content, and beside each its .gz and .br.
#
#   scripts/web.sh            build
#   scripts/web.sh --test     build, then run the browser smoke test
#   scripts/web.sh --bench    build, then measure the pace, a bare canvas's
#                             cost by its settings and the sound's
#                             delay in headless Chromium, the download, the
#                             slow-link start and Lighthouse's scores
#                             (benchmarks/web_delivery.mjs)
#   ... --host-build DIR      the desktop build whose assets and game are used
#                             (the test command's build-test, say) instead of
#                             one of its own in build-web/build/host
#
# It installs the Debian packages that are missing, fetches and checks the
# library sources (scripts/lib/sources.sh), builds SDL2, FreeType, libogg,
# libvorbis and our patched Allegro as static libraries with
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

# shellcheck source=lib/sources.sh
. "$top/scripts/lib/sources.sh"
# shellcheck source=lib/packages.sh
. "$top/scripts/lib/packages.sh"
# shellcheck source=lib/logged.sh
. "$top/scripts/lib/logged.sh"
# shellcheck source=lib/cross.sh
. "$top/scripts/lib/cross.sh"
# shellcheck source=lib/libraries.sh
. "$top/scripts/lib/libraries.sh"
cross_args "--test --bench" "$@"

# ---------------------------------------------------------------- packages --

install_missing() {
  "$top/scripts/setup.sh" # the desktop build: asset generators, Xvfb, ImageMagick
  local packages=(emscripten chromium nodejs node-acorn dpkg-dev python3 util-linux cmake pkg-config make brotli zopfli uglifyjs)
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
}

copy_emscripten_cache() {
  local dir=$1
  mkdir -p "$dir" && cp -a /usr/share/emscripten/cache "$dir/cache" && {
    sed -e 's/^FROZEN_CACHE = .*/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten
    printf "\nCACHE = '%s'\n" "$dir/cache"
  } >"$dir/config"
}

# --------------------------------------------------------------- libraries --

# Everything Allegro needs, then Allegro itself in a copy of that prefix: two
# cache entries, so a change to our Allegro patches rebuilds Allegro alone.
build_libraries() {
  LIB_WORK="$work/lib" LIB_LOGS="$work/logs"
  mkdir -p "$LIB_LOGS"
  log "fetching and checking the sources"
  sources_init
  lib_sources sdl2 freetype ogg vorbis allegro
  DEPS="$(sources_cache)/web/deps-$(lib_key web sdl2 freetype ogg vorbis -- \
    "$top"/scripts/patches/{sdl2,freetype,vorbis}/*.patch)"
  PREFIX="$(sources_cache)/web/allegro-$(lib_key web allegro -- <(echo "$DEPS") \
    "$top"/scripts/patches/allegro/*.patch)"
  # One build of the libraries at a time in this cache.
  (flock 9 && cache_make "$DEPS" build_deps && cache_make "$PREFIX" build_allegro_prefix) \
    9>"$(sources_cache)/web/.lock"
}

# build_deps PREFIX: everything Allegro needs. CMake's checks run one compiler
# at a time: SDL2's many checks go on beside the other libraries, which are
# done by the time SDL2 compiles.
build_deps() {
  local LIB_PREFIX=$1 LIB_JOBS=$jobs sdl failed=0
  lib_sdl2 web &
  sdl=$!
  LIB_JOBS=$(((jobs + 1) / 2))
  (lib_freetype web && lib_ogg web && lib_vorbis web) || failed=1
  wait "$sdl" || failed=1
  [ "$failed" -eq 0 ]
}

# build_allegro_prefix PREFIX: the patched Allegro in a copy of the others.
build_allegro_prefix() {
  local LIB_PREFIX=$1 LIB_JOBS=$jobs
  cp -a "$DEPS" "$1" && rm -f "$1/.complete" "$1/.record" && lib_allegro web
}

# -------------------------------------------------------------------- game --

build_game() {
  cross_host_build "$work/host"
  log "building the game"
  # CMake keeps the libraries it found first: start the configuration afresh
  # when they are another build (our Allegro patches changed, say).
  if [ "$(cat "$work/game/libraries" 2>/dev/null)" != "$PREFIX" ]; then
    rm -f "$work/game/CMakeCache.txt"
  fi
  : >"$work/logs/game.log"
  PKG_CONFIG_LIBDIR="$PREFIX/lib/pkgconfig" run_logged "$work/logs/game.log" \
    emcmake cmake -S "$top" -B "$work/game" -DCMAKE_BUILD_TYPE=Release \
    -DRIVALSNAKE_WEB_ASSETS="$host_build/assets" -DRIVALSNAKE_WEB_ICONS="$host_build/icons" &&
    run_logged "$work/logs/game.log" cmake --build "$work/game" -j"$jobs" || return 1
  echo "$PREFIX" >"$work/game/libraries"
  # The site replaces the last one whole: no file of an older build stays.
  find "$out" -mindepth 1 -maxdepth 1 -type f -delete
  cp -p "$work/game/site/"* "$out/"
  local raw br
  raw="$(cd "$out" && find . -maxdepth 1 -type f ! -name '*.gz' ! -name '*.br' | sort | xargs du -b |
    awk '{ raw += $1 } END { printf "%d files, %d KB", NR, (raw + 512) / 1024 }')"
  br="$(cd "$out" && du -cb ./*.br | tail -n 1 | awk '{ printf "%d KB", ($1 + 512) / 1024 }')"
  log "wrote $out: $raw, $br with brotli"
}

# ------------------------------------------------------------ browser runs --

# npm_modules NAME FOLDER: the node modules locked in the clone's FOLDER,
# installed from npm outside the clone, in the cache entry NAME-KEY keyed by
# the lock and the recipe; prints their folder.
npm_modules() {
  local key dir
  key="$({
    cat "$top/$2/package.json" "$top/$2/package-lock.json"
    declare -f install_npm
  } | sha256sum | cut -c1-16)"
  dir="$(sources_cache)/web/$1-$key"
  [ -f "$dir/.complete" ] || log "installing the node modules of $2 from npm"
  (flock 9 && cache_make "$dir" install_npm "$2") 9>"$(sources_cache)/web/.lock" &&
    echo "$dir/node_modules"
}

# install_npm FOLDER DIR
install_npm() {
  mkdir -p "$2" && cp "$top/$1/package.json" "$top/$1/package-lock.json" "$2/" &&
    (cd "$2" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error) >&2
}

# puppeteer-core, as locked in tests/web; it drives Debian's chromium and
# downloads no browser.
setup_puppeteer() {
  RIVALSNAKE_NODE_MODULES="$(npm_modules npm tests/web)"
  export RIVALSNAKE_NODE_MODULES NODE_PATH="$RIVALSNAKE_NODE_MODULES${NODE_PATH:+:$NODE_PATH}"
}

# Lighthouse, as locked in benchmarks/web, for the benchmark alone; it audits
# the page in Debian's chromium.
setup_lighthouse() {
  RIVALSNAKE_LIGHTHOUSE_MODULES="$(npm_modules lighthouse benchmarks/web)"
  export RIVALSNAKE_LIGHTHOUSE_MODULES CHROME_PATH="${RIVALSNAKE_CHROMIUM:-/usr/bin/chromium}"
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
log "built in $SECONDS s"

case "$mode" in
  --test)
    setup_puppeteer
    # The desktop game plays its pictures out beside the browser, which waits
    # for each when it needs it.
    rm -rf "$work/native"
    native_pictures "$work/native" &
    native=$!
    status=0
    node "$top/tests/web/smoke_test.mjs" "$out" "$work/native" "$host_build/icons" || status=1
    wait "$native" || status=1
    [ "$status" -eq 0 ] || exit 1
    log "building the game again elsewhere, to compare"
    bash "$top/tests/release/web_reproducible.sh" "$work/game" "$PREFIX" "$out"
    ;;
  --bench)
    setup_puppeteer
    node "$top/benchmarks/web_pace.mjs" "$out"
    node "$top/benchmarks/web_canvas.mjs"
    node "$top/benchmarks/web_sound.mjs" "$out"
    setup_lighthouse
    node "$top/benchmarks/web_delivery.mjs" "$out"
    ;;
esac
