#!/usr/bin/env bash
# A cache changed behind the build's back is refused, on a copy of the real
# cache that the cross builds have just filled (the test command runs this
# after them): libogg's source package, its unpacked tree and the built
# Windows libraries, each changed in one way a row, are refused with one
# line naming the changed file, where the untouched copy is taken as it is.
# Nothing is rebuilt: a refusal comes before any build would start.
#   bash tests/scripts/tampered_cache_check.sh
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=../../scripts/lib/sources.sh
source "$top/scripts/lib/sources.sh"
real=$(sources_cache)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
say() { echo "tampered_cache: $*"; }

# What the copy is made of: the package lists, libogg's download and tree,
# and the newest complete Windows libraries.
tree=$(find "$real/unpacked" -maxdepth 1 -name 'libogg-*' ! -name '*.tmp' 2>/dev/null | head -n 1)
key=${tree##*-}
libs=$(find "$real/windows" -maxdepth 2 -path '*/libs-*/.record' -printf '%T@ %h\n' 2>/dev/null |
  sort -n | tail -n 1 | cut -d' ' -f2-)
if [ -z "$tree" ] || [ ! -d "$real/download/libogg-$key" ] || [ -z "$libs" ]; then
  say "FAIL: $real holds no libogg sources or Windows libraries: run scripts/windows.sh first" >&2
  exit 1
fi

# fresh_copy: $scratch/cache as a copy of those parts of the real cache.
fresh_copy() {
  rm -rf "$scratch/cache"
  mkdir -p "$scratch/cache/download" "$scratch/cache/unpacked" "$scratch/cache/windows"
  cp -a "$real/apt" "$scratch/cache/"
  cp -a "$real/download/libogg-$key" "$scratch/cache/download/"
  cp -a "$tree" "$scratch/cache/unpacked/"
  cp -a "$libs" "$scratch/cache/windows/"
}
dl="$scratch/cache/download/libogg-$key"
copied_tree="$scratch/cache/unpacked/$(basename "$tree")"
copied_libs="$scratch/cache/windows/$(basename "$libs")"

# A replacement tarball, as one who swapped the package would make it.
mkdir -p "$scratch/evil/libogg-1.3.5"
echo 'int planted(void) { return 1; }' >"$scratch/evil/libogg-1.3.5/planted.c"
tar -cJf "$scratch/evil.tar.xz" -C "$scratch/evil" libogg-1.3.5

new_tarball() {
  local orig
  orig=$(find "$dl" -name '*.orig.tar.*' | head -n 1)
  cp "$scratch/evil.tar.xz" "$orig"
  echo "$orig"
}
edit_dsc() {
  local dsc
  dsc=$(find "$dl" -name '*.dsc')
  sed -i 's/^Standards-Version: .*/Standards-Version: 9.9.9/' "$dsc"
  echo "$dsc"
}
tarball_and_dsc_to_match() {
  local orig dsc old new
  orig=$(find "$dl" -name '*.orig.tar.*' | head -n 1)
  dsc=$(find "$dl" -name '*.dsc')
  old=$(sha256sum <"$orig" | cut -d' ' -f1)
  new_tarball >/dev/null
  new=$(sha256sum <"$orig" | cut -d' ' -f1)
  sed -i "s/$old/$new/" "$dsc"
  grep -q "$new" "$dsc"
  echo "$dsc"
}
unpacked_file() {
  echo 'int planted(void) { return 1; }' >>"$copied_tree/src/framing.c"
  echo "$copied_tree/src/framing.c"
}
built_library() {
  printf 'planted_symbol' >>"$copied_libs/lib/libogg.a"
  echo "$copied_libs/lib/libogg.a"
}

# The uses, as the build scripts make them.
use_sources() { RIVALSNAKE_CACHE="$scratch/cache" sources_debian libogg; }
build_libraries() {
  echo "the libraries were built again instead of checked" >&2
  return 1
}
use_libraries() { RIVALSNAKE_CACHE="$scratch/cache" cache_make "$copied_libs" build_libraries; }

# The rows: what is changed | the use | the message, with FILE for the path
# the change names.
rows=(
  "a new tarball|new_tarball|use_sources|sources: FILE does not match its checksum in $(basename "$(find "$real/download/libogg-$key" -name '*.dsc')"); remove $dl to download it again"
  "an edited .dsc|edit_dsc|use_sources|sources: FILE does not match the checksum in apt's index; remove $dl to download it again"
  "a new tarball and a .dsc edited to match|tarball_and_dsc_to_match|use_sources|sources: FILE does not match the checksum in apt's index; remove $dl to download it again"
  "a changed file in the unpacked tree|unpacked_file|use_sources|cache: FILE is not as it was made; remove $copied_tree to make it again"
  "a changed built library|built_library|use_libraries|cache: FILE is not as it was made; remove $copied_libs to make it again"
)

fresh_copy
if out=$(use_sources 2>"$scratch/err") && [ "$out" = "$copied_tree" ] && use_libraries 2>>"$scratch/err"; then
  say "the untouched copy: taken as it is"
else
  say "FAIL: the untouched copy was refused: $(cat "$scratch/err")" >&2
  failures=$((failures + 1))
fi

for row in "${rows[@]}"; do
  IFS='|' read -r what change use message <<<"$row"
  fresh_copy
  file=$($change)
  want=${message//FILE/$file}
  rc=0
  $use >"$scratch/out" 2>"$scratch/err" || rc=$?
  if [ "$rc" -ne 0 ] && [ "$(wc -l <"$scratch/err")" -eq 1 ] && [ "$(cat "$scratch/err")" = "$want" ]; then
    say "$what: refused"
  else
    say "FAIL: $what: status $rc, said: $(cat "$scratch/err")" >&2
    say "      expected: $want" >&2
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ]
