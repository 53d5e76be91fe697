#!/bin/sh
# Peak memory of random play through many window sizes: seeded scripts of the
# random play generator (tools/randomplay) of growing length, each played
# headless, beside the same script stopped before it plays (its first
# command names nothing; the whole script is parsed first, and the parsed
# script grows with its length). What the game holds for the windows a player
# tried should not grow with their number.
#   bench/resize_memory.sh [--smoke] [BUILD_DIR]     (default build-release)
# --smoke plays one short script, so that the tests can check that the script
# still runs (its figures then mean nothing).
set -eu
EVENTS="60000 200000 400000"
if [ "${1:-}" = --smoke ]; then EVENTS=500; shift; fi
B=${1:-build-release}
[ -x "$B/playroom" ] || { echo "build $B first (cmake --preset release && cmake --build $B)" >&2; exit 2; }
B=$(cd "$B" && pwd)
G="$(dirname "$0")/../tools/randomplay/generate.py"
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT

# Peak resident memory in KiB of the program playing a script, which is to
# end with the exit status given.
peak_kib() {  # SCRIPT STATUS
  rm -rf "$T/prefs" && python3 "$G" prefs --script "$1" "$T/prefs" >/dev/null
  status=0
  (cd "$T" && /usr/bin/time -v "$B/playroom" --headless --window 1280x720 --prefs "$T/prefs" --script "$1" \
     >/dev/null 2>"$T/time.txt") || status=$?
  [ "$status" = "$2" ] || { echo "$1 ended with status $status" >&2; tail -3 "$T/time.txt" >&2; exit 1; }
  awk -F': ' '/Maximum resident/ {print $2}' "$T/time.txt"
}

python3 "$G" layout --program "$B/playroom" --assets "$B/assets" > "$T/layout.json"
for n in $EVENTS; do
  python3 "$G" script --layout "$T/layout.json" --scene 0 --seed 11 --events "$n" --device answered > "$T/play.txt"
  { head -1 "$T/play.txt"; echo "tap NoObjectHasThisName"; tail -n +2 "$T/play.txt"; } > "$T/stopped.txt"
  played=$(peak_kib "$T/play.txt" 0)
  alone=$(peak_kib "$T/stopped.txt" 1)
  sizes=$(grep -c '^window' "$T/play.txt" || true)
  echo "$n $sizes $played $alone" | awk '{ printf "random play, %d events through %d window sizes: peak %.1f MiB (the script alone %.1f MiB)\n",
    $1, $2, $3 / 1024, $4 / 1024 }'
done
