#!/usr/bin/env bash
# The private source lists of scripts/lib/sources.sh, made from fixture apt
# configurations: the mirror that serves Debian 12 is found in deb822 and
# one-line files alike, with its keyring; comments, disabled entries, deb-src
# entries and other archives are passed over; Debian 12's list also has the
# updates and security suites, trixie's only the release itself; and a
# machine without a Debian 12 entry is told so. The fixtures name local
# archive folders (file:/srv/...), so no host is written here.
set -euo pipefail
# shellcheck source=../../scripts/lib/sources.sh
source "$(dirname "$0")/../../scripts/lib/sources.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
passes=0

# check NAME RELEASE EXPECTED-LIST: the list made from $scratch/NAME.
check() {
  local name=$1 release=$2 want=$3 got
  if ! SOURCES_APT_ETC="$scratch/$name" _sources_write_list "$scratch/$name.out" "$release" \
    2>"$scratch/$name.err"; then
    got="error: $(cat "$scratch/$name.err")"
  else
    got=$(cat "$scratch/$name.out")
  fi
  if [ "$got" = "$want" ]; then
    echo "apt_sources: $name ($release): ok"
    passes=$((passes + 1))
  else
    printf 'apt_sources: %s (%s): FAIL\n--- expected\n%s\n--- got\n%s\n' "$name" "$release" \
      "$want" "$got" >&2
    failures=$((failures + 1))
  fi
}

mkdir -p "$scratch/deb822/sources.list.d"
cat >"$scratch/deb822/sources.list.d/debian.sources" <<'SOURCES'
# A disabled entry first, then one whose URIs line lists two mirrors.
Enabled: no
Types: deb
URIs: file:/srv/disabled/debian
Suites: bookworm
Components: main

Types: deb deb-src
URIs: file:/srv/mirror/debian file:/srv/second/debian
Suites: bookworm bookworm-updates
Components: main contrib
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: file:/srv/security/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
cat >"$scratch/deb822/sources.list.d/other.sources" <<'SOURCES'
Types: deb
URIs: file:/srv/other/repo
Suites: nodistro
Components: main
SOURCES

check deb822 bookworm "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] file:/srv/mirror/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] file:/srv/mirror/debian bookworm-updates main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] file:/srv/second/debian bookworm-updates main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] file:/srv/security/debian-security bookworm-security main"
check deb822 trixie "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] file:/srv/mirror/debian trixie main"

mkdir -p "$scratch/oneline/sources.list.d"
cat >"$scratch/oneline/sources.list" <<'LIST'
# deb file:/srv/commented/debian bookworm main
deb-src file:/srv/src-only/debian bookworm main
deb [arch=amd64 signed-by=/etc/apt/keyrings/mirror.gpg] file:/srv/mirror/debian bookworm main
deb file:/srv/security/debian-security bookworm-security main
LIST
check oneline bookworm "deb-src [signed-by=/etc/apt/keyrings/mirror.gpg] file:/srv/mirror/debian bookworm main
deb-src file:/srv/security/debian-security bookworm-security main"
check oneline trixie "deb-src [signed-by=/etc/apt/keyrings/mirror.gpg] file:/srv/mirror/debian trixie main"

mkdir -p "$scratch/none/sources.list.d"
cp "$scratch/deb822/sources.list.d/other.sources" "$scratch/none/sources.list.d/"
check none bookworm "error: sources: no Debian 12 (bookworm) entry in the machine's apt sources"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
