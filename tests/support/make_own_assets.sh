#!/usr/bin/env bash
# make_own_assets.sh ASSET_DIR OUT_DIR: files a player might put in place of
# the game's own, each whole but made by other tools than ours, for the tests
# that check they still play; and one whole font that lacks a glyph the game
# needs. Made from the game's assets and a Debian font, into OUT_DIR.
set -euo pipefail
assets=$1
out=$2
mkdir -p "$out"
convert=convert
if [ -x /usr/bin/convert ]; then
  convert=/usr/bin/convert # the real ImageMagick, whatever PATH holds
fi
# JPEG: progressive, and greyscale at another size, by ImageMagick.
"$convert" "$assets/intro.jpg" -interlace Plane -quality 70 "$out/progressive.jpg"
"$convert" "$assets/intro.jpg" -colorspace Gray -resize 50% -quality 90 "$out/grey.jpg"
# Ogg Vorbis: the theme decoded and encoded again by the reference encoder.
oggdec --quiet -o "$out/theme.wav" "$assets/themeOgg.ogg"
oggenc --quiet --quality 6 --serial 7 -o "$out/reencoded.ogg" "$out/theme.wav"
rm "$out/theme.wav"
# TrueType: a Debian font as it is, with a glyph for every letter, and the
# same cut down to the digits, whole but without a v.
dejavu=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
cp "$dejavu" "$out/dejavu.ttf"
/usr/bin/python3 -m fontTools.subset "$dejavu" --unicodes=U+0030-0039 \
  --drop-tables+=FFTM --output-file="$out/no-v.ttf"
