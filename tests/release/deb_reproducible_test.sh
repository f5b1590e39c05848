#!/usr/bin/env bash
# The Debian package built twice from the same sources gives the same bytes:
# two copies of the source in folders of different names and depths, built
# and packed one after the other under a different umask, locale and time
# zone, with SOURCE_DATE_EPOCH from the last commit as a rebuilder sets it.
# When they differ, diffoscope says where.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
top="$(cd "$here/../.." && pwd)"
# shellcheck source=lib.sh
source "$here/lib.sh"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/rivalsnake-reproducible.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
SOURCE_DATE_EPOCH="$(source_date_epoch "$top")"
export SOURCE_DATE_EPOCH
jobs=$(nproc)

# build_deb SOURCE BUILD: a Release build of SOURCE in BUILD, packed, its
# output in BUILD.log.
build_deb() {
  logged_build deb_reproducible_test "$2.log" build_deb_in "$1" "$2"
}
build_deb_in() {
  cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=Release -DRIVALSNAKE_TESTS=OFF &&
    cmake --build "$2" -j"$jobs" &&
    (cd "$2" && cpack)
}

first="$scratch/first"
second="$scratch/elsewhere/second-copy"
copy_sources "$top" "$first/src"
copy_sources "$top" "$second/source"
in_first_environment build_deb "$first/src" "$first/build" || exit 1
in_second_environment build_deb "$second/source" "$second/release-build" || exit 1

debs=("$first"/build/rivalsnake_*.deb)
[ -f "${debs[0]}" ] || { echo "deb_reproducible_test: no package was written" >&2; exit 1; }
name=$(basename "${debs[0]}")
expect_same_bytes "$first/build/$name" "$second/release-build/$name"
echo "deb_reproducible_test: passed"
