#!/usr/bin/env bash
# Cross-builds the game for 64-bit Windows and packs it: writes
# build-windows/rivalsnake-windows.zip (unzip and play) and
# build-windows/rivalsnake-setup.exe (an installer).
#
#   scripts/windows.sh [--test] [--host-build DIR]
#
# It installs the Debian packages that are missing, fetches and checks the
# library sources (scripts/lib/sources.sh), builds zlib's neighbours and
# Allegro for x86_64-w64-mingw32 (cached outside the clone, keyed by the
# sources' checksums and the build recipe below), then cross-builds the game
# with the project's own CMake.
#
# The assets and the icon come from a native build: DIR when given (for
# instance build-test, which the test command has just built), otherwise
# build-windows/host.
#
# --test also runs the Windows tests under Wine on a private X server: the
# unit and scripted tests, the zip's game end to end, and the installer.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
out="$top/build-windows"
run_tests=0
host_build=""
usage() {
  echo "usage: scripts/windows.sh [--test] [--host-build DIR]" >&2
  exit 2
}
while [ $# -gt 0 ]; do
  case "$1" in
  --test) run_tests=1 ;;
  --host-build)
    [ $# -ge 2 ] || usage
    host_build="$(realpath "$2")"
    shift
    ;;
  *) usage ;;
  esac
  shift
done
jobs=$(nproc)
[ "$jobs" -le 6 ] || jobs=6
started=$(date +%s)
say() { printf 'windows: %s (%ss)\n' "$*" "$(($(date +%s) - started))" >&2; }

# shellcheck source=lib/sources.sh
source "$top/scripts/lib/sources.sh"
# shellcheck source=lib/packages.sh
source "$top/scripts/lib/packages.sh"
# shellcheck source=lib/logged.sh
source "$top/scripts/lib/logged.sh"

toolchain="$top/packaging/windows/toolchain.cmake"
mingw=/usr/x86_64-w64-mingw32

# cmake_lib NAME SOURCE [CMAKE ARGS...]: builds one library with CMake and
# installs it into $prefix.
cmake_lib() {
  local name=$1 src=$2
  shift 2
  say "building $name"
  # The DLLs name their source files relative to the cache, not by where the
  # cache is on this machine.
  local map
  map="-ffile-prefix-map=$(sources_cache)=cache"
  : >"$work/$name.log"
  cmake_logged "$work/$name.log" "$work/$name" "$jobs" \
    cmake -S "$src" -B "$work/$name" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_C_FLAGS="$map" -DCMAKE_CXX_FLAGS="$map" \
    -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
}

# build_libraries PREFIX: the libraries, static, except Allegro, whose DLLs
# let the tests' --wrap seams see the game's own calls only (a static Allegro
# would have its internal calls rewritten too). Built in a work folder named
# by the key.
build_libraries() {
  local prefix=$1 work
  work="$(sources_cache)/windows/work-$key"
  # The libraries built so far are looked for where they are being built.
  local -x RIVALSNAKE_WINDOWS_PREFIX="$prefix" PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
  rm -rf "$work"
  mkdir -p "$work"
  build_libraries_in && rm -rf "$work"
}

build_libraries_in() {
  local zlib=(-DZLIB_LIBRARY="$mingw/lib/libz.a" -DZLIB_INCLUDE_DIR="$mingw/include")
  cmake_lib ogg "${tree[libogg]}" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF || return 1
  cmake_lib vorbis "${tree[libvorbis]}" -DBUILD_TESTING=OFF || return 1
  cmake_lib png "${tree[libpng1.6]}" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    "${zlib[@]}" || return 1
  # The plain C decoder; the SIMD one gives the same pixels and needs nasm.
  cmake_lib jpeg "${tree[libjpeg-turbo]}" -DENABLE_SHARED=OFF -DWITH_SIMD=OFF \
    -DWITH_TURBOJPEG=OFF || return 1
  cmake_lib freetype "${tree[freetype]}" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_ZLIB=ON || return 1
  cmake_lib googletest "${tree[googletest]}" -Dgtest_disable_pthreads=OFF || return 1
  # OpenGL only: the tarball lacks the Direct3D shader glue of the
  # primitives addon, which only the Direct3D driver uses, so a copy of the
  # tree leaves it out of the build. Images are decoded by libpng and
  # libjpeg, as on Debian, not by the system's own loader.
  cp -R "${tree[allegro]}" "$work/allegro-src" || return 1
  sed -i 's/^if(WIN32)$/if(WIN32 AND WANT_D3D)/' "$work/allegro-src/addons/primitives/CMakeLists.txt"
  grep -q '^if(WIN32 AND WANT_D3D)$' "$work/allegro-src/addons/primitives/CMakeLists.txt" || {
    echo "windows: Allegro's primitives addon no longer has the Direct3D switch this build edits" >&2
    return 1
  }
  cmake_lib allegro "$work/allegro-src" -DSHARED=ON -DPREFER_STATIC_DEPS=ON \
    -DWANT_D3D=OFF -DWANT_SHADERS_D3D=OFF -DWANT_OPENGL=ON -DWANT_NATIVE_IMAGE_LOADER=OFF \
    -DWANT_DOCS=OFF -DWANT_EXAMPLES=OFF -DWANT_DEMO=OFF -DWANT_TESTS=OFF \
    -DWANT_PHYSFS=OFF -DWANT_VIDEO=OFF -DWANT_NATIVE_DIALOG=OFF -DWANT_IMAGE_WEBP=OFF \
    -DWANT_IMAGE_FREEIMAGE=OFF -DWANT_FLAC=OFF -DWANT_OPUS=OFF -DWANT_DUMB=OFF \
    -DWANT_OPENMPT=OFF -DWANT_MP3=OFF -DWANT_OPENAL=OFF -DWANT_ACODEC_DYNAMIC_LOAD=OFF \
    -DWANT_POPUP_EXAMPLES=OFF -DWANT_RELEASE_LOGGING=OFF \
    -DFREETYPE_ZLIB=OFF -DFREETYPE_PNG=OFF -DFREETYPE_BZIP2=OFF -DFREETYPE_HARFBUZZ=OFF \
    "${zlib[@]}" || return 1
  # The threads DLL that every program and DLL built here needs, and the
  # licences of everything that ends up in the game's DLLs.
  mkdir -p "$prefix/licenses" &&
    cp "$mingw/lib/libwinpthread-1.dll" "$prefix/bin/" &&
    cp /usr/share/doc/mingw-w64-common/copyright "$prefix/licenses/mingw-w64.txt" &&
    cp "${tree[allegro]}/LICENSE.txt" "$prefix/licenses/allegro.txt" &&
    cp "${tree[libogg]}/COPYING" "$prefix/licenses/libogg.txt" &&
    cp "${tree[libvorbis]}/COPYING" "$prefix/licenses/libvorbis.txt" &&
    cp "${tree[libpng1.6]}/LICENSE" "$prefix/licenses/libpng.txt" &&
    cp "${tree[libjpeg-turbo]}/LICENSE.md" "$prefix/licenses/libjpeg-turbo.txt" &&
    cp "${tree[freetype]}/docs/FTL.TXT" "$prefix/licenses/freetype.txt" &&
    cp /usr/share/doc/libz-mingw-w64-dev/copyright "$prefix/licenses/zlib.txt"
}

ensure_packages g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools \
  binutils-mingw-w64-x86-64 libz-mingw-w64-dev wine wine64 nsis \
  cmake make pkg-config python3 python3-pefile dpkg-dev diffoscope-minimal \
  xvfb xauth xdotool imagemagick

# The native build that makes the assets and the icon.
if [ -z "$host_build" ]; then
  host_build="$out/host"
  "$top/scripts/setup.sh"
  say "building the assets natively"
  cmake -S "$top" -B "$host_build" -DCMAKE_BUILD_TYPE=Release -DRIVALSNAKE_TESTS=OFF >/dev/null
  cmake --build "$host_build" -j"$jobs" --target assets icons rivalsnake >/dev/null
fi
if [ ! -f "$host_build/assets/intro.jpg" ] || [ ! -f "$host_build/icons/rivalsnake-256.png" ]; then
  echo "windows: $host_build holds no assets or icons" >&2
  exit 1
fi

say "fetching and checking the library sources"
sources_init
declare -A tree
for pkg in libogg libvorbis libpng1.6 libjpeg-turbo freetype googletest; do
  tree[$pkg]=$(sources_debian "$pkg")
done
tree[allegro]=$(sources_allegro)

# The cache key: every source tree's checksum, the recipe, the toolchain.
key=$(
  {
    for t in "${tree[@]}"; do basename "$t"; done | sort
    declare -f cmake_lib build_libraries build_libraries_in
    cat "$toolchain"
    x86_64-w64-mingw32-g++-posix --version | head -n 1
  } | sha256sum | cut -c1-16
)
prefix="$(sources_cache)/windows/libs-$key"
# Libraries are looked for in the prefix only, never on the build machine.
export RIVALSNAKE_WINDOWS_PREFIX="$prefix"
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
unset PKG_CONFIG_PATH
mkdir -p "$(sources_cache)/windows"
# One build of the libraries at a time in this cache.
(flock 9 && cache_make "$prefix" build_libraries) 9>"$(sources_cache)/windows/.lock"
say "libraries in $prefix"

say "cross-building the game"
tests=OFF
[ "$run_tests" -eq 0 ] || tests=ON
cmake -S "$top" -B "$out/cross" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DRIVALSNAKE_HOST_BUILD="$host_build" -DRIVALSNAKE_WINDOWS_PREFIX="$prefix" \
  -DRIVALSNAKE_PACKAGE_DIR="$out" -DRIVALSNAKE_TESTS="$tests" >/dev/null
cmake --build "$out/cross" -j"$jobs"
say "wrote $out/rivalsnake-windows.zip and $out/rivalsnake-setup.exe"

[ "$run_tests" -eq 1 ] || exit 0

# The tests: a private X server, a private Wine prefix with its server kept
# running for the whole run (a server starting and stopping between programs
# races with the next one).
export WINEPREFIX="$out/wine"
export WINEDEBUG=-all
export WINEARCH=win64
# No downloads of Wine's .NET and browser stand-ins: the game needs neither.
# No menu entries or icons in the home folder for what the tests install.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# shellcheck source=private_xvfb.sh
. "$top/scripts/private_xvfb.sh"
cleanup() {
  if [ -d "$WINEPREFIX" ]; then
    wineserver -k 2>/dev/null || true
  fi
  stop_private_xvfb
}
trap cleanup EXIT
start_private_xvfb
# Wine's menu builder would write menu entries, icons and file types for
# what the tests install into the home folder; it is off, and the folders it
# writes to are private to this run, so the check below sees this run alone.
export XDG_DATA_HOME="$out/xdg/data" XDG_CONFIG_HOME="$out/xdg/config"
rm -rf "$out/xdg"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
menus() {
  find "$XDG_DATA_HOME/applications" "$XDG_DATA_HOME/icons" "$XDG_DATA_HOME/mime" \
    "$XDG_DATA_HOME/desktop-directories" "$XDG_CONFIG_HOME/menus" 2>/dev/null | sort || true
}
menus >"$out/menus-before.txt"
say "preparing a Wine prefix on display $DISPLAY"
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
wineserver -p
wineboot -i >/dev/null 2>&1
cd "$out/cross"
say "running the Windows tests under Wine"
# No test runs twice: only a program that Wine ends before it writes
# anything is started once more (tests/windows/wine_run.sh).
ctest --output-on-failure -j"$jobs"
menus >"$out/menus-after.txt"
diff "$out/menus-before.txt" "$out/menus-after.txt" ||
  { echo "windows: the tests left menu entries or icons behind" >&2; exit 1; }
say "the Windows tests passed"
say "building the zip and the installer again elsewhere, to compare"
bash "$top/tests/release/windows_reproducible.sh" "$out/cross" "$out"
say "the zip and the installer are reproducible"
