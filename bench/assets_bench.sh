#!/bin/sh
# The cost of the pictures and sounds, each beside what it is weighed against:
# cold start to the first menu frame against a bare skeleton program
# (bench/skeleton.cpp) uploading the same textures, the menu-to-Level_1
# switch frame against an ordinary frame, peak memory after the menu then
# Level_1 against the skeleton holding Level_1's textures and the game's
# decoded sounds, and the size of the built and installed assets.
#   bench/assets_bench.sh [--smoke] [BUILD_DIR]     (default build-release)
# The window figures need a display; without one the whole script runs
# under one xvfb-run, so no figure pays for starting the X server.
# --smoke runs every step once and for a few frames, so that the tests can
# check that the script still runs (its figures then mean nothing).
set -eu
SMOKE=""
if [ "${1:-}" = --smoke ]; then SMOKE=--smoke; shift; fi
B=${1:-build-release}
[ -x "$B/playroom" ] && [ -x "$B/bench/playroom_bench" ] && [ -x "$B/bench/playroom_skeleton" ] ||
  { echo "build $B first (cmake --preset release && cmake --build $B)" >&2; exit 2; }
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s '-screen 0 1920x1080x24' sh "$0" $SMOKE "$B"
fi
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
# A returning player's preferences: the privacy question answered, so Play is
# not behind the first run's consent panel.
echo '{"ConsentSet": 1, "Privacy": 1}' > "$T/prefs.json"
X=""
A="$B/assets"
RUNS=7
SWITCH=""
if [ -n "$SMOKE" ]; then RUNS=1; SWITCH="--rounds 1 --frames 3"; fi

# Median wall time in ms of RUNS runs of a command, process start to exit.
median_ms() {
  i=0
  while [ $i -lt $RUNS ]; do
    t0=$(date +%s%N)
    "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
    t1=$(date +%s%N)
    echo $(( (t1 - t0) / 1000 ))
    i=$((i + 1))
  done | sort -n | awk '{ v[NR] = $1 } END { printf "%.1f", v[int((NR + 1) / 2)] / 1000 }'
}
# Peak resident memory of a command in KiB.
peak_kib() {
  /usr/bin/time -v "$@" >/dev/null 2>"$T/time.txt" || { cat "$T/time.txt" >&2; exit 1; }
  awk -F': ' '/Maximum resident/ {print $2}' "$T/time.txt"
}

# Cold start: the game drawing its first menu frame (and exiting) against the
# skeleton drawing one frame after uploading the menu's textures.
game=$(median_ms "$B/playroom" --window 1280x720 --prefs "$T" --frames 1)
bare=$(median_ms "$B/bench/playroom_skeleton" "$A" 1280x720 scenes/MainMenu.json)
echo "cold start to the first menu frame (1280x720 window, median of $RUNS): game $game ms, skeleton + menu textures $bare ms ($(echo "$game $bare" | awk '{printf "%.2f", $1 / $2}')x; goal <= 1.2x)"

for size in 1280x720 1920x1080; do
  "$B/bench/playroom_bench" switch $size $SWITCH
  eval $X "$B/bench/playroom_bench" switch $size window $SWITCH
done

# Peak memory: menu, Play, a second of Level_1, against the skeleton holding
# Level_1's textures (and its prefabs') and every sound the game loads
# decoded (it loads them all at start), plus 5 MiB.
"$B/bench/playroom_skeleton" "$A" 1280x720 --headless --clips scenes/Level_1.json > "$T/held.txt"
held=$(sed 's/.*, \([0-9]*\) texture bytes, [0-9]* clips, \([0-9]*\) PCM bytes/\1 \2/' "$T/held.txt")
memory() {  # LABEL GAME_KIB SKELETON_KIB
  printf 'peak memory after menu then Level_1 (%s): ' "$1"
  echo "$2 $3 $held" | awk '{ printf "game %.1f MiB, skeleton + visible textures (%.1f MiB) + PCM (%.1f MiB) %.1f MiB, + 5 MiB budget %.1f MiB (%s)\n",
    $1 / 1024, $3 / 1048576, $4 / 1048576, $2 / 1024, $2 / 1024 + 5, $1 / 1024 <= $2 / 1024 + 5 ? "within" : "over" }'
}
printf 'frames 30\ntap Play\nwait 1\n' > "$T/play.txt"
memory "1280x720 window" "$(peak_kib "$B/playroom" --window 1280x720 --prefs "$T" --script "$T/play.txt")" \
  "$(peak_kib "$B/bench/playroom_skeleton" "$A" 1280x720 --clips scenes/Level_1.json)"
# The same headless, drawn offscreen (screenshots make the software renderer
# draw): no GL driver in the figure, the textures in the process's own memory.
printf 'frames 30\nshot %s\ntap Play\nwait 1\nshot %s\n' "$T/menu.png" "$T/level.png" > "$T/shots.txt"
memory "1280x720 headless, drawn offscreen" "$(peak_kib "$B/playroom" --headless --window 1280x720 --prefs "$T" --script "$T/shots.txt")" \
  "$(peak_kib "$B/bench/playroom_skeleton" "$A" 1280x720 --headless --clips scenes/Level_1.json)"

size() { find "$@" -type f 2>/dev/null | xargs -r du -cb --apparent-size | tail -1 | cut -f1; }
echo "built sounds: Ogg $(size "$B/assets/sounds" -name '*.ogg') bytes (WAV $(size "$B/assets/sounds" -name '*.wav') bytes, kept for the tests)"
echo "built pictures: $(size "$B/assets/textures") bytes of WebP textures"
rm -rf "$T/install"
DESTDIR="$T/install" cmake --install "$B" --prefix /opt/playroom >/dev/null
installed=$(size "$T/install/opt/playroom/share/playroom/assets")
echo "$installed" | awk '{ printf "installed assets: %d bytes, %.2f MB against 3 MB (%s)\n", $1, $1 / 1e6, $1 <= 3000000 ? "within" : "over" }'
