#!/usr/bin/env bash
# The Debian package as a player gets it: builds a separate Release build
# (never the sanitized test build), packs it with cpack, runs lintian on it,
# validates the desktop entry and the AppStream metadata, unpacks it into a
# scratch root with dpkg -x (nothing is installed on this machine), checks the
# file list, the copyright file and the manual page, and starts the unpacked
# launcher from another folder in a real window.
# Usage: install_test.sh <path-to-rivalsnake> <asset-dir>, with DISPLAY set.
source "$(dirname "$0")/lib.sh"
e2e_setup "$@"
need_display
need_tools cmake cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli lintian man \
  python3 hardening-check

top="$(cd "$(dirname "$0")/../.." && pwd)"
app_id=org.rivalsnake.RivalSnake

echo "== Release build and package"
cmake -S "$top" -B "$SCRATCH/build" -DRIVALSNAKE_TESTS=OFF -DRIVALSNAKE_SANITIZE=OFF \
  -DCMAKE_BUILD_TYPE=Release >"$SCRATCH/configure.log" 2>&1 ||
  { cat "$SCRATCH/configure.log" >&2; fail "configure failed"; }
cmake --build "$SCRATCH/build" -j"$(nproc)" >"$SCRATCH/build.log" 2>&1 ||
  { tail -50 "$SCRATCH/build.log" >&2; fail "build failed"; }
(cd "$SCRATCH/build" && cpack) >"$SCRATCH/cpack.log" 2>&1 ||
  { cat "$SCRATCH/cpack.log" >&2; fail "cpack failed"; }

debs=("$SCRATCH"/build/rivalsnake_*.deb)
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

echo "== lintian"
# lintian exits 1 on errors and 2 when it cannot check; the warnings and
# notes left are listed in the log.
lintian_status=0
lintian --display-info --fail-on error "$deb" >"$SCRATCH/lintian.log" 2>&1 || lintian_status=$?
grep -v -e '^N:' -e 'running with root privileges' "$SCRATCH/lintian.log" || true
# The game is built with Debian's hardening flags and stripped as Debian
# strips: no note on either.
if grep -E '^[EWI]: .*(hardening-|binary-has-unneeded-section)' "$SCRATCH/lintian.log"; then
  fail "lintian finds the binary built or stripped otherwise than Debian's packages"
fi
case "$lintian_status" in
0) ;;
1) fail "lintian reports errors: $(grep '^E:' "$SCRATCH/lintian.log" | tr '\n' ' ')" ;;
*) fail "lintian could not check the package (status $lintian_status)" ;;
esac

echo "== Unpacked file list"
root="$SCRATCH/root"
dpkg -x "$deb" "$root"
expected="$SCRATCH/expected.txt"
{
  echo usr/games/rivalsnake
  echo usr/libexec/rivalsnake/rivalsnake
  echo usr/share/doc/rivalsnake/copyright
  echo usr/share/doc/rivalsnake/changelog.gz
  echo usr/share/doc/rivalsnake/README.md
  echo usr/share/man/man6/rivalsnake.6.gz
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
(cd "$root" && find . ! -type d | sed 's|^\./||' | sort) >"$SCRATCH/actual.txt"
diff -u "$expected" "$SCRATCH/actual.txt" || fail "the package holds other files than the game's"

launcher="$root/usr/games/rivalsnake"
[ -x "$launcher" ] || fail "the launcher is not executable"
head -n1 "$launcher" | grep -qx '#!/bin/sh' || fail "the launcher is not a sh script"
if objdump -p "$root/usr/libexec/rivalsnake/rivalsnake" | grep -q 'NEEDED.*lib\(a\|ub\)san'; then
  fail "the packaged game is built with the sanitizers"
fi
cmp "$top/README.md" "$root/usr/share/doc/rivalsnake/README.md" || fail "the README shipped is not the source's"
echo "== Hardening"
hardening-check --nocfprotection "$root/usr/libexec/rivalsnake/rivalsnake" ||
  fail "the game lacks some of Debian's hardening (PIE, stack protector, fortify, RELRO, bind-now)"
for size in 16 32 48 64 128 256; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/rivalsnake.png"
  # A PNG's IHDR holds the width and height as big-endian 32-bit words.
  [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
    fail "$icon is not a PNG"
  dims="$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ' | sed 's/^ //')"
  [ "$dims" = "0 0 $((size / 256)) $((size % 256)) 0 0 $((size / 256)) $((size % 256))" ] ||
    fail "$icon is not ${size}x${size} (IHDR $dims)"
done

echo "== Copyright and manual page"
# A machine-readable copyright file: every paragraph well formed, our code
# and the fonts covered, and every licence named with its text somewhere.
python3 - "$root/usr/share/doc/rivalsnake/copyright" <<'PY' || fail "the copyright file is not right"
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
paragraphs = [p for p in re.split(r"\n\s*\n", text.strip()) if p.strip()]
def fields(p):
    out, key = {}, None
    for line in p.splitlines():
        if line.startswith((" ", "\t")):
            if key is None:
                sys.exit("continuation line before any field: " + line)
            out[key] += "\n" + line.strip()
        else:
            key, _, value = line.partition(":")
            if not _:
                sys.exit("not a field: " + line)
            out[key] = value.strip()
    return out
paras = [fields(p) for p in paragraphs]
header = paras[0]
if header.get("Format") != "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/":
    sys.exit("no machine-readable Format line")
files = [p for p in paras[1:] if "Files" in p]
named, texts = set(), set()
for p in paras[1:]:
    if "License" not in p:
        sys.exit("a paragraph without a License: " + str(p))
    name, _, body = p["License"].partition("\n")
    if "Files" in p:
        if "Copyright" not in p:
            sys.exit("Files paragraph without Copyright: " + p["Files"])
        named.add(name.strip())
    if body.strip():
        texts.add(name.strip())
if not any(p["Files"].split() == ["*"] for p in files):
    sys.exit("no Files: * paragraph for the game's own code")
covered = " ".join(p["Files"] for p in files)
# Files: patterns name the files as the source and the build have them, not
# where the package puts them.
for pattern in covered.split():
    if pattern.startswith(("usr/", "/")):
        sys.exit("a Files: pattern names an installed path: " + pattern)
for font in ("5cent.ttf", "font.ttf", "val.ttf"):
    if font not in covered:
        sys.exit(font + " is not covered")
if named - texts:
    sys.exit("licences without their text: " + ", ".join(sorted(named - texts)))
print("copyright: %d paragraphs, licences %s" % (len(paras), ", ".join(sorted(named))))
PY
man_page="$root/usr/share/man/man6/rivalsnake.6.gz"
gzip -t "$man_page" || fail "the manual page is not gzip data"
warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$man_page" 2>&1 >"$SCRATCH/man.txt")"
[ -z "$warnings" ] || fail "the manual page has faults: $warnings"
for section in NAME SYNOPSIS DESCRIPTION KEYS FILES "EXIT STATUS"; do
  grep -q "^$section\$" "$SCRATCH/man.txt" || fail "the manual page has no $section section"
done
for word in ENTER SPACE ESC "arrow keys" /usr/share/rivalsnake 255; do
  grep -qF "$word" "$SCRATCH/man.txt" || fail "the manual page does not mention $word"
done
# What SEE ALSO points to is in the package.
see_also="$(sed -n '/^SEE ALSO$/,/^[A-Z]/p' "$SCRATCH/man.txt" | grep -o '/usr/[^ ]*' | head -n 1)"
[ -n "$see_also" ] || fail "the manual page's SEE ALSO names no file"
[ -f "$root$see_also" ] || fail "the manual page points to $see_also, which the package does not hold"
grep -q "^RIVALSNAKE(6) .*RIVALSNAKE(6)\$" "$SCRATCH/man.txt" ||
  fail "the manual page is not in section 6: $(head -n 1 "$SCRATCH/man.txt")"
grep -qF "Rival Snake $version" "$SCRATCH/man.txt" || fail "the manual page does not name version $version"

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
# Software centres fetch what the metadata points to: no address on a host
# reserved for examples, which never answers.
if grep -o 'https\?://[^<"]*' "$root/usr/share/metainfo/$app_id.metainfo.xml" | grep -E '^[^/]*//[^/]*\.example(/|$)'; then
  fail "the metainfo points to a placeholder address"
fi
grep -qF "<release version=\"$version\"" "$root/usr/share/metainfo/$app_id.metainfo.xml" ||
  fail "the metainfo does not name release $version"

# play_and_quit LAUNCHER FOLDER: the launcher started from FOLDER shows the
# title and quits with status 0 on ESC.
play_and_quit() {
  local launcher="$1" where="$2"
  start_program "$where" "$launcher"
  wait_title
  key Escape
  wait_exit 10
  [ "$GAME_STATUS" -eq 0 ] || fail "$launcher exited with status $GAME_STATUS after ESC"
}

echo "== Launcher from another folder"
elsewhere="$SCRATCH/elsewhere"
mkdir -p "$elsewhere"
play_and_quit "$launcher" "$elsewhere"
echo "started from $elsewhere and quit with ESC: status 0"

# Through a symbolic link in another folder, as a user's ~/bin link would be:
# the launcher must find the game from where it really is.
mkdir -p "$SCRATCH/links"
ln -s "$launcher" "$SCRATCH/links/rivalsnake"
play_and_quit "$SCRATCH/links/rivalsnake" "$elsewhere"
echo "started through a symbolic link and quit with ESC: status 0"

[ -z "$(ls -A "$elsewhere")" ] || fail "the game wrote into the folder it was started from"
(cd "$root" && find . ! -type d | sed 's|^\./||' | sort) >"$SCRATCH/after.txt"
diff -u "$SCRATCH/actual.txt" "$SCRATCH/after.txt" || fail "the game changed its installed files"

# The launcher hands on the game's exit status: with a data file missing the
# game exits with 255, which shows too that it ran inside the data folder.
broken="$SCRATCH/broken"
cp -a "$root" "$broken"
rm "$broken/usr/share/rivalsnake/intro.jpg"
start_program "$elsewhere" "$broken/usr/games/rivalsnake"
wait_exit 10
[ "$GAME_STATUS" -eq 255 ] ||
  fail "with intro.jpg missing the launcher exited with $GAME_STATUS, not 255"
echo "with a data file missing: status 255 passed through"

echo "install_test: passed"
