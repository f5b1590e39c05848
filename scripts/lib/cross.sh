# shellcheck shell=bash
# What the two cross builds (scripts/web.sh, scripts/windows.sh) do alike
# around their libraries. Source this file from bash.
#
#   cross_args MODES ARGS...   reads the command line ARGS: sets mode to
#                              "build" or the one of MODES ("--test --bench",
#                              say) given, and host_build to --host-build's DIR
#                              (absolute) or ""; a wrong line prints the usage
#                              and exits 2
#   log MESSAGE...             MESSAGE on stderr after the script's name and
#                              the seconds since it started
#   cross_host_build DIR       the desktop build whose assets, icons and game
#                              the cross build uses: host_build when given,
#                              otherwise one made in DIR; fails when it lacks
#                              them
#
# It sets jobs, the build jobs: RIVALSNAKE_JOBS, or the cores, at most 6.
# The sourcing script sets top to the clone.
: "${top:?}"

jobs="${RIVALSNAKE_JOBS:-$(($(nproc) < 6 ? $(nproc) : 6))}"

log() { printf '%s: [%3ds] %s\n' "$(basename "$0" .sh)" "$SECONDS" "$*" >&2; }

# shellcheck disable=SC2034 # the script reads mode
cross_args() {
  local modes=" $1 "
  shift
  mode=build host_build=""
  while [ $# -gt 0 ]; do
    if [ "$1" = --host-build ] && [ $# -ge 2 ]; then
      host_build="$(realpath "$2")"
      shift
    elif [ "$1" != --host-build ] && [[ $modes == *" $1 "* ]]; then
      mode=$1
    else
      modes="${modes# }"
      echo "usage: $0 [${modes% }] [--host-build DIR]" | sed 's/ --/ | --/g' >&2
      exit 2
    fi
    shift
  done
}

cross_host_build() {
  if [ -z "$host_build" ]; then
    host_build=$1
    log "building the game and its assets natively in $host_build"
    cmake -S "$top" -B "$host_build" -DCMAKE_BUILD_TYPE=Release -DRIVALSNAKE_TESTS=OFF >/dev/null
    cmake --build "$host_build" -j"$jobs" --target assets icons rivalsnake >/dev/null
  fi
  local file
  for file in assets/intro.jpg icons/rivalsnake-256.png icons/rivalsnake-512.png rivalsnake; do
    [ -f "$host_build/$file" ] || {
      echo "$(basename "$0" .sh): $host_build holds no desktop game with its assets and icons" >&2
      return 1
    }
  done
}
