#!/usr/bin/env bash
# What the zip and the installer hold, file by file, as Windows and a player
# see them: the zip's members in sorted order with a short readme; the game
# and its DLLs without debug information; the game's manifest declaring
# DPI awareness, so Windows does not stretch its window; the installer with
# the game's version information and a branding line that names the game.
source "$(dirname "$0")/lib.sh"
windows_setup "$@"
top="$(cd "$(dirname "$0")/../.." && pwd)"
version="$(sed -n 's/^project(rivalsnake VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")"
# Debian's Python, with Debian's PE reader.
py=/usr/bin/python3
pe_info() { "$py" "$top/tests/windows/pe_info.py" "$@"; }

"$py" - "$ZIP" <<'PY' || fail "the zip's members are not in sorted order"
import sys, zipfile
names = zipfile.ZipFile(sys.argv[1]).namelist()
sys.exit(names != sorted(names))
PY

readme="$GAME_FOLDER/README.txt"
[ -f "$readme" ] || fail "the zip holds no README.txt beside the game"
# Notepad of every Windows version shows CRLF lines.
if grep -qv $'\r$' "$readme"; then fail "README.txt has lines without CRLF ends"; fi
for word in "Version $version" ENTER SPACE ESC "arrow keys" "If it does not start"; do
  grep -qF "$word" "$readme" || fail "README.txt does not mention $word"
done

count=0
for program in "$GAME_FOLDER"/*.exe "$GAME_FOLDER"/*.dll; do
  pe_info stripped "$program" || fail "$(basename "$program") is not stripped"
  count=$((count + 1))
done
note "$count programs and DLLs without debug information"

manifest="$(pe_info manifest "$GAME_FOLDER/rivalsnake.exe")" || fail "the game has no manifest"
grep -qF '<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true/pm</dpiAware>' \
  <<<"$manifest" || fail "the manifest does not declare the game DPI aware"
grep -qF '>PerMonitor</dpiAwareness>' <<<"$manifest" ||
  fail "the manifest does not declare the game aware of each monitor's DPI"

pe_info version "$GAME_FOLDER/rivalsnake.exe" >"$SCRATCH/game-version" ||
  fail "the game has no version information"
pe_info version "$SETUP" >"$SCRATCH/setup-version" || fail "the installer has no version information"
for key in ProductName ProductVersion CompanyName LegalCopyright FixedProductVersion; do
  game_value="$(grep "^$key=" "$SCRATCH/game-version")" || fail "the game's version lacks $key"
  grep -qxF "$game_value" "$SCRATCH/setup-version" ||
    fail "the installer's $key is not the game's $game_value: $(grep "^$key=" "$SCRATCH/setup-version")"
done
grep -qxF "ProductVersion=$version" "$SCRATCH/game-version" || fail "the game is not version $version"

"$py" "$top/tests/windows/nsis_strings.py" "$SETUP" >"$SCRATCH/setup-texts" ||
  fail "cannot read the installer's texts"
grep -qxF "Rival Snake $version" "$SCRATCH/setup-texts" ||
  fail "the installer's branding line does not name the game"
if grep -F "Nullsoft Install System" "$SCRATCH/setup-texts"; then
  fail "the installer still names the toolchain"
fi
note "PASS"
