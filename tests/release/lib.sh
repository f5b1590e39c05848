# shellcheck shell=bash
# Helpers of the reproducibility checks: a release built twice from the same
# sources, in two folders, at two times, under a different umask, locale and
# time zone, must come out byte for byte the same.

# copy_sources TOP DEST: the source tree as it stands (committed or not, new
# files too, but nothing git ignores, such as build folders) copied to DEST.
copy_sources() {
  local top=$1 dest=$2
  mkdir -p "$dest"
  (cd "$top" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 cp --parents --no-dereference -t "$dest" 2>/dev/null) || {
    echo "copy_sources: cannot copy $top into $dest" >&2
    return 1
  }
}

# source_date_epoch TOP: the last commit's time, as a rebuilder takes it.
source_date_epoch() { git -C "$1" log -1 --format=%ct; }

# in_first_environment / in_second_environment COMMAND...: the two builds'
# settings. The second starts at least a second after the first ends.
in_first_environment() { (umask 022 && LC_ALL=C.UTF-8 TZ=UTC "$@"); }
in_second_environment() {
  sleep 1
  (umask 077 && LC_ALL=C LANG=fr_FR.UTF-8 TZ=Pacific/Kiritimati "$@")
}

# logged_build NAME LOG COMMAND...: a build with its output in LOG; when it
# fails, the log's end and NAME's line saying so, and status 1.
logged_build() {
  local name=$1 log=$2
  shift 2
  "$@" >"$log" 2>&1 || {
    tail -n 40 "$log" >&2
    echo "$name: the build logged in $log failed" >&2
    return 1
  }
}

# expect_same_files FIRST-DIR SECOND-DIR FILE...: each FILE the same bytes in
# both folders (expect_same_bytes); 1 when any is not.
expect_same_files() {
  local first=$1 second=$2 f status=0
  shift 2
  for f in "$@"; do
    expect_same_bytes "$first/$f" "$second/$f" || status=1
  done
  return "$status"
}

# expect_same_bytes FIRST SECOND: 0 when the two files are the same bytes;
# otherwise diffoscope's report of what differs (or the checksums, without
# diffoscope) and 1.
expect_same_bytes() {
  if cmp -s "$1" "$2"; then
    echo "same bytes: $(basename "$1") $(sha256sum <"$1" | cut -c1-64)"
    return 0
  fi
  echo "DIFFERENT: $1 and $2" >&2
  sha256sum "$1" "$2" >&2
  if command -v diffoscope >/dev/null; then
    { diffoscope --no-progress "$1" "$2" || true; } | head -n 400 >&2
  fi
  return 1
}
