#!/usr/bin/env bash
# Every shell script of the repository passes shellcheck, with the settings
# of .shellcheckrc. The check is first shown able to fail: a script with an
# unquoted argument must be refused.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
cd "$top"
command -v shellcheck >/dev/null || {
  echo "shellcheck: not installed (scripts/setup.sh installs it)" >&2
  exit 1
}
# shellcheck disable=SC2016 # the fault is meant
if printf '#!/usr/bin/env bash\nrm -rf $1/cache\n' | shellcheck - >/dev/null 2>&1; then
  echo "shellcheck: FAIL: a script with an unquoted argument passed" >&2
  exit 1
fi

# The scripts: *.sh and *.sh.in files, and files that start with a shell's
# #! line, outside build folders and installed packages.
scripts=()
while IFS= read -r -d '' f; do
  case "$f" in
  *.sh | *.sh.in) scripts+=("$f") ;;
  *) head -n 1 "$f" 2>/dev/null | grep -qE '^#!(/usr)?/bin/(env )?(ba)?sh( |$)' && scripts+=("$f") ;;
  esac
done < <(find . \( -path './build*' -o -path ./.git -o -name node_modules \) -prune -o -type f -print0 |
  sort -z)
echo "shellcheck: ${#scripts[@]} scripts"
shellcheck "${scripts[@]}"
