#!/usr/bin/env bash
# The Debian package as a player gets it: builds a separate Release build
# (never the sanitized test build), packs it with cpack, validates the desktop
# entry and the AppStream metadata, unpacks it into a scratch root with
# dpkg -x (nothing is installed on this machine), checks the file list, and
# starts the unpacked launcher from another folder in a real window.
# Usage: install_test.sh <path-to-rivalsnake> <asset-dir>, with DISPLAY set.
set -euo pipefail

top="$(cd "$(dirname "$0")/../.." && pwd)"
app_id=org.rivalsnake.RivalSnake

fail() {
  echo "install_test: $*" >&2
  exit 1
}

[ -n "${DISPLAY:-}" ] || fail "DISPLAY is not set"
for tool in cmake cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli xdotool; do
  command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/setup.sh"
done

scratch="$(mktemp -d "${TMPDIR:-/tmp}/rivalsnake-install.XXXXXX")"
game_pid=""
cleanup() {
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then
    kill "$game_pid" 2>/dev/null || true
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT

echo "== Release build and package"
cmake -S "$top" -B "$scratch/build" -DRIVALSNAKE_TESTS=OFF -DRIVALSNAKE_SANITIZE=OFF \
  -DCMAKE_BUILD_TYPE=Release >"$scratch/configure.log" 2>&1 ||
  { cat "$scratch/configure.log" >&2; fail "configure failed"; }
cmake --build "$scratch/build" -j"$(nproc)" >"$scratch/build.log" 2>&1 ||
  { tail -50 "$scratch/build.log" >&2; fail "build failed"; }
(cd "$scratch/build" && cpack) >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }

debs=("$scratch"/build/rivalsnake_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  fail "expected one rivalsnake_*.deb, got: ${debs[*]}"
fi
deb="${debs[0]}"
echo "package: $(basename "$deb")"

version="$(sed -n 's/^project(rivalsnake VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")"
[ "$(dpkg-deb -f "$deb" Package)" = rivalsnake ] || fail "package name is not rivalsnake"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not $version"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section is not games"
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
for lib in liballegro5.2 liballegro-acodec5.2 liballegro-audio5.2 liballegro-image5.2 \
  liballegro-ttf5.2 libc6; do
  [[ ", $depends," == *", $lib "* ]] || fail "Depends lacks $lib"
done
case "$depends" in
*libasan* | *libubsan*) fail "the package depends on a sanitizer runtime" ;;
esac

echo "== Unpacked file list"
root="$scratch/root"
dpkg -x "$deb" "$root"
expected="$scratch/expected.txt"
{
  echo usr/bin/rivalsnake
  echo usr/libexec/rivalsnake/rivalsnake
  for f in intro.jpg gunshotOgg.ogg rattleOgg.ogg levelupOgg.ogg failureOgg.ogg okayOgg.ogg \
    biteOgg.ogg strikeOgg.ogg faultOgg.ogg themeOgg.ogg soundtrackOgg.ogg \
    5cent.ttf font.ttf val.ttf FONTS-LICENSE.txt; do
    echo "usr/share/rivalsnake/$f"
  done
  echo "usr/share/applications/$app_id.desktop"
  echo "usr/share/metainfo/$app_id.metainfo.xml"
  for size in 16 32 48 64 128 256; do
    echo "usr/share/icons/hicolor/${size}x${size}/apps/rivalsnake.png"
  done
} | sort >"$expected"
(cd "$root" && find . ! -type d | sed 's|^\./||' | sort) >"$scratch/actual.txt"
diff -u "$expected" "$scratch/actual.txt" || fail "the package holds other files than the game's"

[ -x "$root/usr/bin/rivalsnake" ] || fail "the launcher is not executable"
head -n1 "$root/usr/bin/rivalsnake" | grep -qx '#!/bin/sh' || fail "the launcher is not a sh script"
if objdump -p "$root/usr/libexec/rivalsnake/rivalsnake" | grep -q 'NEEDED.*lib\(a\|ub\)san'; then
  fail "the packaged game is built with the sanitizers"
fi
for size in 16 32 48 64 128 256; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/rivalsnake.png"
  # A PNG's IHDR holds the width and height as big-endian 32-bit words.
  [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
    fail "$icon is not a PNG"
  dims="$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ' | sed 's/^ //')"
  [ "$dims" = "0 0 $((size / 256)) $((size % 256)) 0 0 $((size / 256)) $((size % 256))" ] ||
    fail "$icon is not ${size}x${size} (IHDR $dims)"
done

echo "== Desktop entry and metadata"
desktop="$root/usr/share/applications/$app_id.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
for line in "Name=Rival Snake" "Exec=rivalsnake" "Icon=rivalsnake" "Terminal=false" \
  "Type=Application" "Categories=Game;ArcadeGame;"; do
  grep -qxF "$line" "$desktop" || fail "the desktop entry lacks $line"
done
grep -q '^Comment=.' "$desktop" || fail "the desktop entry has no Comment"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" ||
  fail "appstreamcli rejects the metainfo"
grep -qF "<release version=\"$version\"" "$root/usr/share/metainfo/$app_id.metainfo.xml" ||
  fail "the metainfo does not name release $version"

# Starts the launcher $1 from folder $2 in the background.
start_game() {
  (cd "$2" && exec "$1") &
  game_pid=$!
}

# Waits up to 10 s for the game to end and sets game_status to its exit
# status.
wait_game() {
  game_status=0
  for _ in $(seq 1 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$game_pid" 2>/dev/null; then
    kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
    fail "the game did not quit"
  fi
  wait "$game_pid" || game_status=$?
  game_pid=""
}

play_and_quit() {
  local launcher="$1" where="$2" win
  start_game "$launcher" "$where"
  win="$(timeout 20 xdotool search --sync --onlyvisible --class '^rivalsnake$' | head -n1)" ||
    fail "no rivalsnake window appeared for $launcher"
  [ -n "$win" ] || fail "no rivalsnake window appeared for $launcher"
  sleep 0.5
  xdotool key --window "$win" Escape
  wait_game
  [ "$game_status" -eq 0 ] || fail "$launcher exited with status $game_status after ESC"
}

echo "== Launcher from another folder"
elsewhere="$scratch/elsewhere"
mkdir -p "$elsewhere"
play_and_quit "$root/usr/bin/rivalsnake" "$elsewhere"
echo "started from $elsewhere and quit with ESC: status 0"

# Through a symbolic link in another folder, as a user's ~/bin link would be:
# the launcher must find the game from where it really is.
mkdir -p "$scratch/links"
ln -s "$root/usr/bin/rivalsnake" "$scratch/links/rivalsnake"
play_and_quit "$scratch/links/rivalsnake" "$elsewhere"
echo "started through a symbolic link and quit with ESC: status 0"

[ -z "$(ls -A "$elsewhere")" ] || fail "the game wrote into the folder it was started from"
(cd "$root" && find . ! -type d | sed 's|^\./||' | sort) >"$scratch/after.txt"
diff -u "$scratch/actual.txt" "$scratch/after.txt" || fail "the game changed its installed files"

# The launcher hands on the game's exit status: with a data file missing the
# game exits with 255, which shows too that it ran inside the data folder.
broken="$scratch/broken"
cp -a "$root" "$broken"
rm "$broken/usr/share/rivalsnake/intro.jpg"
start_game "$broken/usr/bin/rivalsnake" "$elsewhere"
wait_game
[ "$game_status" -eq 255 ] ||
  fail "with intro.jpg missing the launcher exited with $game_status, not 255"
echo "with a data file missing: status 255 passed through"

echo "install_test: passed"
