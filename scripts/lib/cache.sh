# shellcheck shell=bash
# The one way a build step is kept in the cache. Source this file from bash.
#
#   cache_make [--unrecorded] DIR STEP [ARGUMENTS...]
#
# When DIR is complete, checks it and does nothing else. Otherwise it runs
# `STEP ARGUMENTS... DIR.tmp`, which makes DIR.tmp; paths of DIR.tmp written
# into the step's text files (pkg-config files, say) are turned into DIR's;
# then a record of every file (its sha256) and link goes beside them, DIR.tmp
# is marked complete and moved to DIR. So a folder is either absent, being
# made under its temporary name, or complete: a build cut short is never
# mistaken for a finished one. The step is called where set -e has no hold
# (bash ignores it inside a command whose status is tested), so it says
# that it failed by its status.
#
# Every later use checks the folder against its record, so a changed, added
# or removed file stops the build with one line naming it. --unrecorded keeps
# no record: for a folder that is checked otherwise (downloads, against apt's
# index) or that its user adds to later (Emscripten's library cache).
#
# The caller holds the lock of the cache it works in, taken in a subshell so
# that no error path can leave it held:
#   ( flock 9 && cache_make "$dir" build_it ) 9>"$cache/.lock"

# cache_make [--unrecorded] DIR STEP [ARGUMENTS...]
cache_make() {
  local record=1
  if [ "$1" = --unrecorded ]; then
    record=0
    shift
  fi
  local dir=$1 tmp="$1.tmp" rc=0
  shift
  if [ -f "$dir/.complete" ]; then
    [ "$record" -eq 0 ] || cache_check "$dir"
    return
  fi
  rm -rf "$tmp" "$dir"
  mkdir -p "$(dirname "$dir")"
  "$@" "$tmp" || rc=$?
  if [ "$rc" -ne 0 ]; then
    rm -rf "$tmp"
    return "$rc"
  fi
  _cache_relocate "$tmp" "$dir" || return 1
  if [ "$record" -eq 1 ]; then
    _cache_record "$tmp" >"$tmp/.record" || return 1
  fi
  touch "$tmp/.complete"
  mv "$tmp" "$dir"
}

# cache_check DIR: DIR's files are those of its record, unchanged; if not,
# one line names the first that differs.
cache_check() {
  local dir=$1 first
  if [ ! -f "$dir/.record" ]; then
    printf 'cache: %s has no record of its files; remove it to make it again\n' "$dir" >&2
    return 1
  fi
  first=$(diff <(cat "$dir/.record") <(_cache_record "$dir") | sed -n 's/^[<>] [^ ]*  //p' |
    head -n 1)
  [ -n "$first" ] || return 0
  printf 'cache: %s is not as it was made; remove %s to make it again\n' \
    "$dir/${first#./}" "$dir" >&2
  return 1
}

# The record of a folder: one line a file ("SHA256  PATH") or link
# ("link:TARGET  PATH"), in a fixed order.
_cache_record() {
  (
    cd "$1" || exit 1
    set -o pipefail
    {
      find . -type f ! -path ./.record ! -path ./.complete -print0 |
        xargs -0 -r -n 256 -P "$(nproc)" sha256sum
      find . -type l -printf 'link:%l  %p\n'
    } | LC_ALL=C sort
  )
}

# Text files that name the temporary folder name the final one instead.
_cache_relocate() {
  local from=$1 to=$2
  # shellcheck disable=SC2016 # perl, not the shell, reads the names
  { grep -rlIZF -e "$from" "$from" || [ $? -eq 1 ]; } |
    FROM=$from TO=$to xargs -0 -r perl -pi -e 's/\Q$ENV{FROM}\E/$ENV{TO}/g'
}
