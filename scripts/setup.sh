#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need.
# Installs nothing when everything is there already.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  liballegro5-dev liballegro-acodec5-dev liballegro-audio5-dev
  liballegro-image5-dev liballegro-ttf5-dev libjpeg62-turbo-dev
  libvorbis-dev libogg-dev python3 python3-fonttools fonts-dejavu-core
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libasound2-dev libpulse-dev pulseaudio
  vorbis-tools
  xvfb xauth xdotool imagemagick x11-utils x11-apps openbox wmctrl procps libx11-dev faketime
  dpkg-dev desktop-file-utils appstream lintian man-db devscripts diffoscope-minimal git
  shellcheck
)

# shellcheck source=lib/packages.sh
. "$(dirname "$0")/lib/packages.sh"
ensure_packages "${packages[@]}"
