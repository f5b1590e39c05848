#!/usr/bin/env bash
# The one second try that tests/windows/wine_run.sh allows: a program that
# Wine ends with a failing status before it writes anything is started once
# more; one that wrote and failed, or passed, is never run again, and its
# output and status pass through. Wine is a stand-in on PATH here.
set -euo pipefail
runner="$(cd "$(dirname "$0")/../windows" && pwd)/wine_run.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/bin"
# The stand-in: its first argument says how each start goes, one word a start.
cat >"$scratch/bin/wine" <<'WINE'
#!/usr/bin/env bash
n=$(cat "$COUNT" 2>/dev/null || echo 0)
echo $((n + 1)) >"$COUNT"
read -r -a starts <<<"$1"
case "${starts[n]}" in
silent) exit 3 ;;
passes) echo "[  PASSED  ] 1 test." ;;
fails) echo "[  FAILED  ] 1 test." && exit 1 ;;
esac
WINE
chmod +x "$scratch/bin/wine"
failures=0

# How the starts go | the status | the starts | what is written
rows=(
  "passes|0|1|[  PASSED  ] 1 test."
  "fails|1|1|[  FAILED  ] 1 test."
  "silent passes|0|2|[  PASSED  ] 1 test."
  "silent fails|1|2|[  FAILED  ] 1 test."
  "silent silent|3|2|"
)
for row in "${rows[@]}"; do
  IFS='|' read -r starts want_status want_starts want_out <<<"$row"
  rm -f "$scratch/count"
  status=0
  out=$(COUNT="$scratch/count" PATH="$scratch/bin:$PATH" WINEPREFIX="$scratch" \
    bash "$runner" /dlls "$starts" 2>/dev/null) || status=$?
  got_starts=$(cat "$scratch/count")
  if [ "$status" = "$want_status" ] && [ "$got_starts" = "$want_starts" ] && [ "$out" = "$want_out" ]; then
    echo "wine_run: $starts: ok"
  else
    echo "wine_run: $starts: FAIL: status $status, $got_starts starts, wrote \"$out\"" >&2
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ]
