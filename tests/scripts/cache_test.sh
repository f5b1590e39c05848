#!/usr/bin/env bash
# The cache's one way of keeping a build step (scripts/lib/cache.sh), on a
# small made-up step in a scratch folder: the folder appears only complete,
# under its own name, with the temporary name in its text files turned into
# its own; a failed step leaves nothing; a complete folder is not made again;
# and a folder changed after it was made (a file changed, added or removed, a
# link changed) is refused with one line naming the file, a folder kept
# unrecorded is not.
set -euo pipefail
# shellcheck source=../../scripts/lib/cache.sh
source "$(dirname "$0")/../../scripts/lib/cache.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

ok() { echo "cache: $1: ok"; }
bad() {
  echo "cache: $1: FAIL: $2" >&2
  failures=$((failures + 1))
}

# make_step DIR: what a library build leaves: a library, a header, a link,
# and a pkg-config file naming the folder it was installed into.
runs=0
make_step() {
  runs=$((runs + 1))
  mkdir -p "$1/lib/pkgconfig" "$1/include" &&
    printf 'library bytes\0\1\2' >"$1/lib/libthing.a" &&
    echo '#define THING 1' >"$1/include/thing.h" &&
    ln -s libthing.a "$1/lib/libthing.so" &&
    printf "prefix=%s\nlibdir=\${prefix}/lib\n" "$1" >"$1/lib/pkgconfig/thing.pc"
}
failing_step() {
  mkdir -p "$1" && echo half >"$1/half-made" && return 3
}

# Made once, under its own name, its own name in its text files.
dir="$scratch/cache/thing-1"
cache_make "$dir" make_step
if [ -f "$dir/.complete" ] && [ ! -e "$dir.tmp" ] && [ "$runs" -eq 1 ] &&
  grep -qx "prefix=$dir" "$dir/lib/pkgconfig/thing.pc"; then
  ok "made, moved into place, its pkg-config file naming it"
else
  bad "made" "$(ls -a "$scratch/cache") / $(cat "$dir/lib/pkgconfig/thing.pc")"
fi
cache_make "$dir" make_step
if [ "$runs" -eq 1 ]; then ok "a complete folder is not made again"; else bad "again" "made $runs times"; fi

# A failed step: its status passed on, nothing left under either name.
rc=0
cache_make "$scratch/cache/broken" failing_step || rc=$?
if [ "$rc" -eq 3 ] && [ ! -e "$scratch/cache/broken" ] && [ ! -e "$scratch/cache/broken.tmp" ]; then
  ok "a failed step leaves nothing"
else
  bad "failed step" "status $rc, left: $(ls "$scratch/cache")"
fi

# Changes made to a copy of the complete folder, each as "what|the file the
# message must name|the change": each refused, naming the file.
cases=(
  "changed library|lib/libthing.a|printf 'planted' >>lib/libthing.a"
  "changed header, same size|include/thing.h|echo '#define THING 2' >include/thing.h"
  "added file|include/extra.h|echo '#define EXTRA 1' >include/extra.h"
  "removed file|include/thing.h|rm include/thing.h"
  "changed link|lib/libthing.so|ln -sfn /etc/passwd lib/libthing.so"
  "library replaced by a link|lib/libthing.a|mv lib/libthing.a lib/old.a && ln -s old.a lib/libthing.a"
)
for row in "${cases[@]}"; do
  IFS='|' read -r what file change <<<"$row"
  case="$scratch/case"
  rm -rf "$case"
  cp -a "$dir" "$case"
  (cd "$case" && eval "$change")
  runs=0
  rc=0
  cache_make "$case" make_step 2>"$scratch/err" || rc=$?
  msg=$(cat "$scratch/err")
  if [ "$rc" -ne 0 ] && [ "$runs" -eq 0 ] && [ "$(wc -l <"$scratch/err")" -eq 1 ] &&
    [[ "$msg" == "cache: $case/$file is not as it was made; remove $case to make it again" ]]; then
    ok "$what refused"
  else
    bad "$what" "status $rc, made $runs times, said: $msg"
  fi
done
rm -rf "$case"
cp -a "$dir" "$case"
rm "$case/.record"
if ! cache_make "$case" make_step 2>"$scratch/err" && grep -q "has no record of its files" "$scratch/err"; then
  ok "a folder without its record refused"
else
  bad "no record" "$(cat "$scratch/err")"
fi

# Unrecorded: made the same way, never checked against a record.
dir="$scratch/cache/grows"
cache_make --unrecorded "$dir" make_step
echo more >"$dir/include/added-later.h"
if [ ! -e "$dir/.record" ] && cache_make --unrecorded "$dir" make_step 2>"$scratch/err"; then
  ok "an unrecorded folder may grow"
else
  bad "unrecorded" "$(cat "$scratch/err")"
fi

[ "$failures" -eq 0 ]
