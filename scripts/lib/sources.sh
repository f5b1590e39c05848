# shellcheck shell=bash
# Fetches and checks the sources of the libraries that the cross builds
# (Windows, browser) compile themselves. Source this file from bash.
#
# Functions (a stable interface: other build scripts rely on these):
#   sources_init            set up the private apt configuration; call first
#   sources_debian PKG      unpack Debian 12's source package PKG, Debian's
#                           patches applied; prints the tree's path
#   sources_allegro         unpack Allegro 5.2.10.1 with the files Debian
#                           strips regenerated; prints the tree's path
#   sources_cache           prints the cache root (outside the clone)
#
# A tree's folder name ends in the first 16 hex digits of the sha256 of what
# it was unpacked from (the .dsc, or Allegro's tarball): use it as the key
# of anything built from it.
#
# Paths go to stdout, progress to stderr. Everything fetched or unpacked is
# kept under ${XDG_CACHE_HOME:-$HOME/.cache}/rivalsnake, keyed by checksums,
# so a second run downloads nothing and takes seconds. Nothing kept is
# trusted for being there: on every use a download is checked against apt's
# signed index and its .dsc, and an unpacked tree against the record of its
# files made when it was unpacked (scripts/lib/cache.sh); a file that does
# not match stops the build with one line naming it. The machine's own apt
# state is never touched: the mirror is read from its apt sources and used
# through a private configuration with its own lists and cache.
#
# Settings: RIVALSNAKE_CACHE overrides the cache root;
# RIVALSNAKE_SOURCES_REFRESH=1 refreshes the package lists even when fresh;
# SOURCES_APT_ETC (default /etc/apt) is where the machine's sources are read.

# The Allegro tarball as the next Debian release packs it; apt checks it
# against that release's signed Sources index, and this pin checks it again.
SOURCES_ALLEGRO_ORIG=allegro5_5.2.10.1+dfsg.orig.tar.gz
SOURCES_ALLEGRO_SHA256=ae6840861ad56a364076cae2a061efa107efb94190006abe37de8d550df2653e

# shellcheck source=cache.sh
. "$(dirname "${BASH_SOURCE[0]}")/cache.sh"

sources_cache() {
  printf '%s\n' "${RIVALSNAKE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/rivalsnake}"
}

_sources_log() { printf 'sources: %s\n' "$*" >&2; }
_sources_die() {
  printf 'sources: %s\n' "$*" >&2
  return 1
}

# Prints "URI SUITE KEYRING" for every enabled binary-package entry of the
# machine's apt sources, in deb822 (*.sources) and one-line (*.list) form.
_sources_machine_entries() {
  local f
  for f in "${SOURCES_APT_ETC:-/etc/apt}"/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk '
      function flush(  n, m, i, j, s, u) {
        if (types ~ /(^| )deb( |$)/ && enabled != "no") {
          n = split(suites, s, " "); m = split(uris, u, " ")
          for (i = 1; i <= n; i++) for (j = 1; j <= m; j++)
            print u[j], s[i], (signed == "" ? "-" : signed)
        }
        types = uris = suites = signed = enabled = ""
      }
      /^[ \t]*#/ { next }
      /^[ \t]*$/ { flush(); next }
      /^[ \t]/ { next }
      {
        key = tolower($1); sub(/:$/, "", key); $1 = ""; sub(/^ +/, "")
        if (key == "types") types = $0
        else if (key == "uris") uris = $0
        else if (key == "suites") suites = $0
        else if (key == "signed-by") signed = $0
        else if (key == "enabled") enabled = tolower($0)
      }
      END { flush() }' "$f"
  done
  for f in "${SOURCES_APT_ETC:-/etc/apt}"/sources.list "${SOURCES_APT_ETC:-/etc/apt}"/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    awk '
      /^[ \t]*deb[ \t]/ {
        signed = "-"; i = 2
        if ($2 ~ /^\[/) {
          for (; i <= NF; i++) {
            if ($i ~ /^\[?signed-by=/) { s = $i; sub(/^\[?signed-by=/, "", s); sub(/\]$/, "", s); signed = s }
            if ($i ~ /\]$/) { i++; break }
          }
        }
        print $i, $(i + 1), signed
      }' "$f"
  done
}

# Writes a deb-src list for one Debian release into $1, from the machine's
# entries for Debian 12: the archive that serves "bookworm" also serves the
# other releases, and the security archive serves "<release>-security".
_sources_write_list() {
  local list=$1 release=$2 entries main uri suite keyring
  entries=$(_sources_machine_entries)
  main=$(awk '$2 == "bookworm" { print; exit }' <<<"$entries")
  [ -n "$main" ] || {
    _sources_die "no Debian 12 (bookworm) entry in the machine's apt sources"
    return 1
  }
  : >"$list.new"
  read -r uri suite keyring <<<"$main"
  _sources_list_line "$uri" "$release" "$keyring" >>"$list.new"
  if [ "$release" = bookworm ]; then
    awk '$2 == "bookworm-updates" || $2 == "bookworm-security"' <<<"$entries" |
      while read -r uri suite keyring; do
        _sources_list_line "$uri" "$suite" "$keyring"
      done >>"$list.new"
  fi
  mv "$list.new" "$list"
}

_sources_list_line() {
  if [ "$3" = - ]; then
    printf 'deb-src %s %s main\n' "$1" "$2"
  else
    printf 'deb-src [signed-by=%s] %s %s main\n' "$3" "$1" "$2"
  fi
}

# apt-get (or apt-cache, when the first argument is "cache") with the private
# configuration of one release.
_sources_apt() {
  local tool=apt-get
  if [ "$1" = cache ]; then
    tool=apt-cache
    shift
  fi
  local release=$1
  shift
  local dir
  dir="$(sources_cache)/apt/$release"
  "$tool" \
    -o Dir::Etc::SourceList="$dir/sources.list" \
    -o Dir::Etc::SourceParts="$dir/sources.list.d" \
    -o Dir::Etc::Preferences="$dir/preferences" \
    -o Dir::Etc::PreferencesParts="$dir/preferences.d" \
    -o Dir::State="$dir/state" \
    -o Dir::State::status="$dir/state/status" \
    -o Dir::Cache="$dir/cache" \
    -o Debug::NoLocking=1 \
    -o APT::Sandbox::User=root \
    "$@"
}

# _sources_locked COMMAND...: COMMAND run holding the cache's lock, in a
# subshell, so that no way out of it leaves the lock held.
_sources_locked() {
  local root
  root=$(sources_cache)
  mkdir -p "$root"
  (flock 9 && "$@") 9>"$root/.lock"
}

_sources_init_release() {
  local release=$1 dir stamp
  dir="$(sources_cache)/apt/$release"
  mkdir -p "$dir/sources.list.d" "$dir/preferences.d" "$dir/state/lists/partial" \
    "$dir/cache/archives/partial"
  [ -f "$dir/state/status" ] || : >"$dir/state/status"
  _sources_write_list "$dir/sources.list.want" "$release" || return 1
  stamp="$dir/state/updated"
  # Refresh when the mirror changed, when asked, or once a day.
  if [ "${RIVALSNAKE_SOURCES_REFRESH:-0}" = 1 ] || [ ! -f "$stamp" ] ||
    ! cmp -s "$dir/sources.list.want" "$dir/sources.list" ||
    [ -n "$(find "$stamp" -mmin +1440 2>/dev/null)" ]; then
    mv "$dir/sources.list.want" "$dir/sources.list"
    _sources_log "updating the $release source lists"
    _sources_apt "$release" -q update >&2 || {
      _sources_die "apt-get update failed for $release"
      return 1
    }
    touch "$stamp"
  else
    rm -f "$dir/sources.list.want"
  fi
}

sources_init() {
  local tool
  for tool in apt-get dpkg-source python3 flock perl; do
    command -v "$tool" >/dev/null || {
      _sources_die "needs $tool (apt, dpkg-dev, python3, util-linux, perl)"
      return 1
    }
  done
  _sources_locked _sources_init_releases
}

_sources_init_releases() {
  _sources_init_release bookworm && _sources_init_release trixie
}

# Prints "NAME SIZE SHA256" for each file of a source package, from the
# private lists, without downloading anything.
_sources_files() {
  local release=$1 pkg=$2
  _sources_apt "$release" -qq source --print-uris --download-only "$pkg" 2>/dev/null |
    awk -F"'" 'NF >= 3 { split($3, f, " "); sub(/^SHA256:/, "", f[3]); print f[1], f[2], f[3] }'
}

# Prints the versions of a source package that the private lists know,
# newest first.
_sources_versions() {
  local release=$1 pkg=$2 v sorted=() i
  while read -r v; do
    i=${#sorted[@]}
    sorted+=("$v")
    while [ "$i" -gt 0 ] && dpkg --compare-versions "${sorted[i - 1]}" lt "$v"; do
      sorted[i]=${sorted[i - 1]}
      sorted[i - 1]=$v
      i=$((i - 1))
    done
  done < <(_sources_apt cache "$release" showsrc "$pkg" 2>/dev/null |
    awk -v pkg="$pkg" '/^Package: / { p = $2 } /^Version: / && p == pkg { print $2 }' | sort -u)
  [ ${#sorted[@]} -eq 0 ] || printf '%s\n' "${sorted[@]}"
}

# Downloads a source package into the cache (apt checks every file against
# the signed index) and prints the download folder, checked again on every
# use (see _sources_check_download). Extra arguments go to apt-get source.
# A mirror can list a version whose files it lacks (seen with security
# updates): then the newest version it does have is taken.
_sources_download() {
  local release=$1 pkg=$2 version files key dir stamp
  shift 2
  stamp="$(sources_cache)/apt/$release/state/updated"
  while read -r version; do
    files=$(_sources_files "$release" "$pkg=$version")
    key=$(awk '$1 ~ /\.dsc$/ { print $3; exit }' <<<"$files")
    [ -n "$key" ] || continue
    dir="$(sources_cache)/download/$pkg-${key:0:16}"
    # A version found missing is not asked for again until the lists change.
    if [ ! -f "$dir/.complete" ] && [ "$dir.missing" -nt "$stamp" ]; then
      continue
    fi
    [ -f "$dir/.complete" ] || _sources_log "downloading $pkg $version ($release)"
    if ! cache_make --unrecorded "$dir" _sources_fetch "$release" "$pkg=$version" "$@"; then
      touch "$dir.missing"
      _sources_log "$pkg $version cannot be had from the mirror; trying an older version"
      continue
    fi
    _sources_check_download "$dir" "$files" || return 1
    printf '%s\n' "$dir"
    return 0
  done < <(_sources_versions "$release" "$pkg")
  _sources_die "no version of the source package $pkg could be had from $release"
}

# _sources_fetch RELEASE PKG=VERSION [apt-get source arguments...] DIR
_sources_fetch() {
  local release=$1 dir=${*: -1}
  mkdir -p "$dir" &&
    (cd "$dir" && _sources_apt "$release" -q source --download-only "${@:2:$#-2}" >&2)
}

# _sources_check_download DIR FILES: the files of a download folder are
# still those apt's signed index named (FILES: its "NAME SIZE SHA256" lines
# for the package): the .dsc has the checksum the index gave it, which also
# keyed the folder, and every file the .dsc names has the checksum the .dsc
# gives; a download without its .dsc (--tar-only) is checked against the
# index alone. Says which file does not match.
_sources_check_download() {
  local dir=$1 files=$2 dsc name sum
  dsc=$(awk '$1 ~ /\.dsc$/ { print $1; exit }' <<<"$files")
  if [ -n "$dsc" ] && [ -f "$dir/$dsc" ]; then
    _sources_check_file "$dir/$dsc" "$(awk -v n="$dsc" '$1 == n { print $3 }' <<<"$files")" \
      "the checksum in apt's index" || return 1
    while read -r sum name; do
      _sources_check_file "$dir/$name" "$sum" "its checksum in $dsc" || return 1
    done < <(awk '/^Checksums-Sha256:/ { s = 1; next } /^[^ ]/ { s = 0 } s && NF == 3 { print $1, $3 }' \
      "$dir/$dsc")
  else
    while read -r name _ sum; do
      [ ! -f "$dir/$name" ] ||
        _sources_check_file "$dir/$name" "$sum" "the checksum in apt's index" || return 1
    done <<<"$files"
  fi
}

# _sources_check_file FILE SHA256 WHOSE: FILE is there with that checksum.
_sources_check_file() {
  local file=$1 sum=$2 whose=$3
  if [ ! -f "$file" ]; then
    _sources_die "$file is missing from the cache; remove $(dirname "$file") to download it again"
  elif [ "$(sha256sum <"$file" | cut -d' ' -f1)" != "$sum" ]; then
    _sources_die "$file does not match $whose; remove $(dirname "$file") to download it again"
  fi
}

sources_debian() {
  _sources_locked _sources_debian "$1"
}

_sources_debian() {
  local pkg=$1 dl dsc key tree
  dl=$(_sources_download bookworm "$pkg") || return 1
  dsc=$(find "$dl" -maxdepth 1 -name '*.dsc' | head -n 1)
  [ -n "$dsc" ] || {
    _sources_die "$dl holds no .dsc; remove it to download it again"
    return 1
  }
  key=$(sha256sum "$dsc" | cut -d' ' -f1)
  tree="$(sources_cache)/unpacked/$pkg-${key:0:16}"
  [ -f "$tree/.complete" ] || _sources_log "unpacking $(basename "$dsc")"
  cache_make "$tree" _sources_unpack_dsc "$dsc" || {
    [ -f "$tree/.complete" ] || _sources_die "could not unpack $pkg"
    return 1
  }
  printf '%s\n' "$tree"
}

# dpkg-source checks the .dsc's checksums and applies Debian's patches.
_sources_unpack_dsc() {
  dpkg-source -x "$1" "$2" >&2
}

# Prints the sha256 of Allegro's original tarball as trixie's Sources index
# lists it.
_sources_allegro_index_sha256() {
  _sources_apt cache trixie showsrc allegro5 2>/dev/null |
    awk -v want="$SOURCES_ALLEGRO_ORIG" '
      /^Package: / { pkg = $2 }
      /^Checksums-Sha256:/ { in_sums = (pkg == "allegro5"); next }
      /^[^ ]/ { in_sums = 0 }
      in_sums && $3 == want { print $1; exit }'
}

sources_allegro() {
  _sources_locked _sources_allegro
}

_sources_allegro() {
  local dl orig index tree
  tree="$(sources_cache)/unpacked/allegro-${SOURCES_ALLEGRO_SHA256:0:16}"
  dl=$(_sources_download trixie allegro5 --tar-only) || return 1
  orig="$dl/$SOURCES_ALLEGRO_ORIG"
  index=$(_sources_allegro_index_sha256)
  if [ ! -f "$orig" ] || [ "$index" != "$SOURCES_ALLEGRO_SHA256" ] ||
    [ "$(sha256sum <"$orig" | cut -d' ' -f1)" != "$SOURCES_ALLEGRO_SHA256" ]; then
    _sources_die "$orig does not match its pinned checksum (index: ${index:-none})"
    return 1
  fi
  [ -f "$tree/.complete" ] || _sources_log "unpacking $SOURCES_ALLEGRO_ORIG"
  cache_make "$tree" _sources_unpack_allegro "$orig" || return 1
  printf '%s\n' "$tree"
}

_sources_unpack_allegro() {
  local orig=$1 tree=$2
  if ! { mkdir -p "$tree" && tar -xf "$orig" -C "$tree" --strip-components=1; }; then
    _sources_die "could not unpack $SOURCES_ALLEGRO_ORIG"
    return 1
  fi
  _sources_allegro_regenerate "$tree"
}

# Debian strips the generated sources from its tarball; Allegro ships the
# generators, so make them again.
_sources_allegro_regenerate() {
  local t=$1
  _sources_log "regenerating Allegro's generated sources"
  (
    set -e
    cd "$t"
    python3 misc/make_converters.py >&2
    python3 misc/make_scanline_drawers.py >src/scanline_drawers.inc
    python3 misc/make_mixer_helpers.py >addons/audio/kcm_mixer_helpers.inc
    sh misc/gl_mkalias.sh >&2
    for f in src/convert.c include/allegro5/internal/aintern_convert.h \
      src/scanline_drawers.inc addons/audio/kcm_mixer_helpers.inc \
      include/allegro5/opengl/GLext/gl_ext_alias.h \
      include/allegro5/opengl/GLext/glx_ext_alias.h \
      include/allegro5/opengl/GLext/wgl_ext_alias.h; do
      [ -s "$f" ]
    done
  ) || {
    _sources_die "could not regenerate Allegro's generated sources"
    return 1
  }
}
