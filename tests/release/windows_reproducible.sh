#!/usr/bin/env bash
# The Windows zip and installer built twice give the same bytes: the game is
# cross-built and packed again from a copy of the sources in another folder,
# under a different umask, locale and time zone, with the libraries and the
# assets of the first build, and both packages are compared with the first
# build's. When they differ, diffoscope says where.
#
#   windows_reproducible.sh FIRST-CROSS-BUILD PACKAGE-DIR
#
# Run by scripts/windows.sh --test, which sets RIVALSNAKE_WINDOWS_PREFIX and
# PKG_CONFIG_LIBDIR to the cached libraries.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
top="$(cd "$here/../.." && pwd)"
# shellcheck source=lib.sh
source "$here/lib.sh"
first_build=$1
packages=$2
: "${RIVALSNAKE_WINDOWS_PREFIX:?run through scripts/windows.sh --test}"

cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$first_build/CMakeCache.txt"; }
host_build=$(cache_value RIVALSNAKE_HOST_BUILD)
# The time the first build packed with: a rebuilder sets the same.
SOURCE_DATE_EPOCH=$(cat "$first_build/packaging/windows/source_date_epoch.txt")
export SOURCE_DATE_EPOCH

scratch="$(mktemp -d "${TMPDIR:-/tmp}/rivalsnake-windows-again.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
copy_sources "$top" "$scratch/a/copy of the sources"
# shellcheck disable=SC2317 # run through in_second_environment
build_again() {
  cmake -S "$scratch/a/copy of the sources" -B "$scratch/cross" \
    -DCMAKE_TOOLCHAIN_FILE="$scratch/a/copy of the sources/packaging/windows/toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DRIVALSNAKE_HOST_BUILD="$host_build" \
    -DRIVALSNAKE_WINDOWS_PREFIX="$RIVALSNAKE_WINDOWS_PREFIX" \
    -DRIVALSNAKE_PACKAGE_DIR="$scratch/packages" -DRIVALSNAKE_TESTS=OFF &&
    cmake --build "$scratch/cross" -j"$(nproc)"
}
in_second_environment logged_build windows_reproducible "$scratch/build.log" build_again || exit 1
expect_same_files "$packages" "$scratch/packages" rivalsnake-windows.zip rivalsnake-setup.exe
