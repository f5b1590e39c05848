# shellcheck shell=bash
# The libraries the cross builds compile, each described once: its source
# package, its options and its patches, with what the browser build (target
# "web", Emscripten) and the Windows build (target "windows", MinGW-w64) do
# differently said beside what they share. Source this file from bash, with
# scripts/lib/sources.sh, logged.sh and cross.sh, and top set to the clone.
#
#   lib_sources NAME...         fetches and checks the sources of the
#                               libraries NAME; LIB_SRC[NAME] is its tree
#   lib_key TARGET NAME... [-- FILE...]
#                               prints a key for the libraries NAME built for
#                               TARGET: the toolchain, their source trees
#                               (their folder names end in their checksums),
#                               this file's recipes and FILE... (patches, say)
#   lib_NAME TARGET             builds the library NAME for TARGET and
#                               installs it into LIB_PREFIX, its build folder
#                               in LIB_WORK/NAME and its log in
#                               LIB_LOGS/NAME.log (its end shown when it
#                               fails), with LIB_JOBS jobs (default: jobs)
#   lib_windows_runtime         puts the threads DLL and the licences of what
#                               goes into the game's DLLs into LIB_PREFIX

: "${top:?}"

# The Debian 12 source package of each library; Allegro's comes from the next
# Debian release (sources_allegro).
declare -A LIB_PACKAGE=([sdl2]=libsdl2 [freetype]=freetype [ogg]=libogg [vorbis]=libvorbis
  [jpeg]=libjpeg-turbo [png]=libpng1.6 [googletest]=googletest)
declare -A LIB_SRC=()
LIB_MINGW=/usr/x86_64-w64-mingw32

lib_sources() {
  local name
  for name in "$@"; do
    if [ "$name" = allegro ]; then
      LIB_SRC[allegro]=$(sources_allegro) || return 1
    else
      LIB_SRC[$name]=$(sources_debian "${LIB_PACKAGE[$name]}") || return 1
    fi
  done
}

lib_key() {
  local target=$1
  shift
  {
    case $target in
      web) dpkg-query -W -f='${Version}\n' emscripten ;;
      windows)
        cat "$top/packaging/windows/toolchain.cmake"
        x86_64-w64-mingw32-g++-posix --version | head -n 1
        ;;
    esac
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
      basename "${LIB_SRC[$1]}"
      shift
    done
    [ $# -eq 0 ] || shift
    # shellcheck disable=SC2046
    declare -f $(declare -F | awk '$3 ~ /^_?lib_/ { print $3 }')
    [ $# -eq 0 ] || cat "$@"
  } | sha256sum | cut -c1-16
}

# lib_cmake TARGET NAME SOURCE [CMAKE ARGUMENTS...]: configures, builds and
# installs one library, static unless the arguments say otherwise; LIB_CFLAGS
# are added to its C compiler's flags.
lib_cmake() {
  local target=$1 name=$2 src=$3 bdir="$LIB_WORK/$2" configure
  shift 3
  case $target in
    web) configure=(emcmake cmake -DCMAKE_FIND_ROOT_PATH="$LIB_PREFIX") ;;
    windows) configure=(cmake -DCMAKE_TOOLCHAIN_FILE="$top/packaging/windows/toolchain.cmake") ;;
  esac
  log "building $name"
  rm -rf "$bdir"
  : >"$LIB_LOGS/$name.log"
  cmake_logged "$LIB_LOGS/$name.log" "$bdir" "${LIB_JOBS:-$jobs}" \
    "${configure[@]}" -S "$src" -B "$bdir" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$LIB_PREFIX" -DCMAKE_PREFIX_PATH="$LIB_PREFIX" \
    -DCMAKE_C_FLAGS="$(_lib_maps "$target")${LIB_CFLAGS:+ $LIB_CFLAGS}" \
    -DCMAKE_CXX_FLAGS="$(_lib_maps "$target")" \
    -DBUILD_SHARED_LIBS=OFF "$@"
}

# The libraries name their source files relative to the cache, not by where
# that is on this machine; the browser's build folder, in the clone, is
# "build" (the Windows one is in the cache).
_lib_maps() {
  printf -- '-ffile-prefix-map=%s=cache' "$(sources_cache)"
  [ "$1" != web ] || printf -- ' -ffile-prefix-map=%s=build/lib' "$LIB_WORK"
}

# CMake's check_type_size reads the sizes out of a native object file and
# gets them wrong for WebAssembly, so the browser's are given.
_lib_wasm_sizes() {
  [ "$1" = web ] || return 0
  shift
  local kv
  for kv in "$@"; do
    printf -- '-DHAVE_%s=TRUE -D%s ' "${kv%%=*}" "$kv"
  done
}

# _lib_patched NAME: a copy of NAME's tree in LIB_WORK/NAME-src with the
# browser's patches for it (scripts/patches/NAME) applied; the cached tree
# stays as fetched. Prints the copy's folder.
_lib_patched() {
  local name=$1 src="$LIB_WORK/$1-src" patch
  rm -rf "$src"
  mkdir -p "$LIB_WORK"
  cp -a "${LIB_SRC[$name]}" "$src"
  for patch in "$top/scripts/patches/$name"/*.patch; do
    patch -d "$src" -p1 --quiet --forward <"$patch" >"$LIB_LOGS/$name-patch.log" 2>&1 || {
      echo "$(basename "$0" .sh): $(basename "$patch") does not apply:" >&2
      cat "$LIB_LOGS/$name-patch.log" >&2
      return 1
    }
  done
  echo "$src"
}

# The browser's window, input, sound and timers under Allegro. Only the
# subsystems Allegro uses there: video with OpenGL ES, audio, events, timers
# and threads' stand-ins. Joysticks, haptics, sensors and SDL's own 2D
# renderer stay out, and so do SDL's fast surface blitters, RLE and YUV
# (SDL_LEAN_AND_MEAN): Allegro draws with OpenGL ES, and the surfaces SDL
# still converts go through its one generic blitter; its resampling filter is
# worked out on first use (scripts/patches/sdl2).
lib_sdl2() {
  local src=${LIB_SRC[sdl2]}
  [ "$1" != web ] || src="$(_lib_patched sdl2)" || return 1
  LIB_CFLAGS=-DSDL_LEAN_AND_MEAN=1 \
    lib_cmake "$1" sdl2 "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
      -DSDL_RENDER=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF \
      -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF \
      -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF -DSDL_VIRTUAL_JOYSTICK=OFF
}

# The game's three fonts are TrueType, drawn without FreeType's optional
# libraries. In the browser FreeType registers only its TrueType driver, the
# anti-aliasing renderer and what they use (scripts/patches/freetype): no
# other drivers, no automatic hinter, no glyph names, and the linker leaves
# them out.
lib_freetype() {
  local src=${LIB_SRC[freetype]}
  [ "$1" != web ] || src="$(_lib_patched freetype)" || return 1
  lib_cmake "$1" freetype "$src" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

lib_ogg() {
  # shellcheck disable=SC2046
  lib_cmake "$1" ogg "${LIB_SRC[ogg]}" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF \
    $(_lib_wasm_sizes "$1" INT16_SIZE=2 UINT16_SIZE=2 U_INT16_SIZE=2 INT32_SIZE=4 \
      UINT32_SIZE=4 U_INT32_SIZE=4 INT64_SIZE=8 SHORT_SIZE=2 INT_SIZE=4 LONG_SIZE=4 \
      LONG_LONG_SIZE=8)
}

# The browser's only decodes, and works out the windows of the long blocks
# the game's sounds never use (scripts/patches/vorbis).
lib_vorbis() {
  local src=${LIB_SRC[vorbis]}
  [ "$1" != web ] || src="$(_lib_patched vorbis)" || return 1
  lib_cmake "$1" vorbis "$src"
}

# The plain C decoder; the SIMD one gives the same pixels and needs nasm.
# Windows only: in the browser the browser's own decoder reads the picture
# (src/platform/browser_picture.cpp).
lib_jpeg() {
  lib_cmake "$1" jpeg "${LIB_SRC[jpeg]}" -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
}

# Allegro's image add-on reads PNG pictures with it on Windows, as on Debian
# (the browser's leaves PNG out).
lib_png() {
  lib_cmake "$1" png "${LIB_SRC[png]}" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_LIBRARY="$LIB_MINGW/lib/libz.a" -DZLIB_INCLUDE_DIR="$LIB_MINGW/include"
}

# The Windows unit and scripted tests run on it under Wine.
lib_googletest() {
  lib_cmake "$1" googletest "${LIB_SRC[googletest]}" -Dgtest_disable_pthreads=OFF
}

# Allegro with the add-ons the game uses, and nothing Allegro could find on
# the build machine.
lib_allegro() {
  local target=$1 src options=(-DWANT_DOCS=OFF -DWANT_TESTS=OFF -DWANT_EXAMPLES=OFF
    -DWANT_DEMO=OFF -DWANT_OPENAL=OFF -DWANT_FLAC=OFF -DWANT_OPUS=OFF -DWANT_MP3=OFF
    -DWANT_IMAGE_WEBP=OFF -DWANT_IMAGE_FREEIMAGE=OFF -DWANT_PHYSFS=OFF -DWANT_VIDEO=OFF
    -DWANT_NATIVE_DIALOG=OFF -DWANT_RELEASE_LOGGING=OFF)
  case $target in
    web)
      # Static, on SDL, with our patches (scripts/patches/allegro); the
      # browser's sound only; no SSE in WebAssembly; the add-ons the game
      # does not use there left out, and the image add-on without its
      # decoders (the browser decodes the picture).
      src="$(_lib_patched allegro)" || return 1
      options+=(-DALLEGRO_SDL=ON -DWANT_WAIT_EVENT_SLEEP=ON -DSHARED=OFF -DWANT_MONOLITH=OFF
        -DWANT_ALLOW_SSE=OFF -DWANT_ALSA=OFF -DWANT_OSS=OFF -DWANT_PULSEAUDIO=OFF
        -DWANT_IMAGE_PNG=OFF -DWANT_IMAGE_JPG=OFF -DWANT_COLOR=OFF -DWANT_MEMFILE=OFF
        -DSDL2_INCLUDE_DIR="$LIB_PREFIX/include/SDL2" -DSDL2_LIBRARY="$LIB_PREFIX/lib/libSDL2.a")
      ;;
    windows)
      # DLLs, so that the tests' --wrap seams see the game's own calls only
      # (a static Allegro would have its internal calls rewritten too), with
      # the libraries above linked into them. OpenGL only: the tarball lacks
      # the Direct3D shader glue of the primitives addon, which only the
      # Direct3D driver uses, so a copy of the tree leaves it out of the
      # build. Images are decoded by libpng and libjpeg, as on Debian, not by
      # the system's own loader.
      src="$LIB_WORK/allegro-src"
      cp -R "${LIB_SRC[allegro]}" "$src" || return 1
      sed -i 's/^if(WIN32)$/if(WIN32 AND WANT_D3D)/' "$src/addons/primitives/CMakeLists.txt"
      grep -q '^if(WIN32 AND WANT_D3D)$' "$src/addons/primitives/CMakeLists.txt" || {
        echo "windows: Allegro's primitives addon no longer has the Direct3D switch this build edits" >&2
        return 1
      }
      options+=(-DSHARED=ON -DPREFER_STATIC_DEPS=ON -DWANT_D3D=OFF -DWANT_SHADERS_D3D=OFF
        -DWANT_OPENGL=ON -DWANT_NATIVE_IMAGE_LOADER=OFF -DWANT_DUMB=OFF -DWANT_OPENMPT=OFF
        -DWANT_ACODEC_DYNAMIC_LOAD=OFF -DWANT_POPUP_EXAMPLES=OFF
        -DFREETYPE_ZLIB=OFF -DFREETYPE_PNG=OFF -DFREETYPE_BZIP2=OFF -DFREETYPE_HARFBUZZ=OFF
        -DZLIB_LIBRARY="$LIB_MINGW/lib/libz.a" -DZLIB_INCLUDE_DIR="$LIB_MINGW/include")
      ;;
  esac
  lib_cmake "$target" allegro "$src" "${options[@]}"
}

lib_windows_runtime() {
  local p=$LIB_PREFIX
  mkdir -p "$p/licenses" &&
    cp "$LIB_MINGW/lib/libwinpthread-1.dll" "$p/bin/" &&
    cp /usr/share/doc/mingw-w64-common/copyright "$p/licenses/mingw-w64.txt" &&
    cp "${LIB_SRC[allegro]}/LICENSE.txt" "$p/licenses/allegro.txt" &&
    cp "${LIB_SRC[ogg]}/COPYING" "$p/licenses/libogg.txt" &&
    cp "${LIB_SRC[vorbis]}/COPYING" "$p/licenses/libvorbis.txt" &&
    cp "${LIB_SRC[png]}/LICENSE" "$p/licenses/libpng.txt" &&
    cp "${LIB_SRC[jpeg]}/LICENSE.md" "$p/licenses/libjpeg-turbo.txt" &&
    cp "${LIB_SRC[freetype]}/docs/FTL.TXT" "$p/licenses/freetype.txt" &&
    cp /usr/share/doc/libz-mingw-w64-dev/copyright "$p/licenses/zlib.txt"
}
