# shellcheck shell=bash
# Installs the Debian packages a script needs that are missing, and nothing
# when all are there. Source this file from bash.
#
#   ensure_packages PACKAGE...
#
# Progress goes to stderr, named after the calling script ("web: installing
# ..."). It uses sudo when not run as root, and waits up to ten minutes for
# another apt or dpkg run to finish rather than failing on its lock.

ensure_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$p")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  printf '%s: installing %s\n' "$(basename "$0" .sh)" "${missing[*]}" >&2
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  local apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
  "${apt[@]}" update -q &&
    "${apt[@]}" install -y -q --no-install-recommends "${missing[@]}"
}
