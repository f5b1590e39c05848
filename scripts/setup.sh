#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need.
# Installs nothing when everything is there already.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  liballegro5-dev liballegro-acodec5-dev liballegro-audio5-dev
  liballegro-image5-dev liballegro-ttf5-dev
  libvorbis-dev libogg-dev python3 python3-fonttools fonts-dejavu-core
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick x11-utils x11-apps openbox wmctrl procps libx11-dev
  dpkg-dev desktop-file-utils appstream lintian man-db devscripts diffoscope-minimal git
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
