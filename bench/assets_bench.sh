#!/bin/sh
# The cost of the pictures and sounds: the menu-to-Level_1 switch frame
# against an ordinary frame, peak memory after the menu then Level_1, and
# the size of the built assets.
#   bench/assets_bench.sh [BUILD_DIR]     (default build-release)
# The window figures need a display; without one they run under xvfb-run.
set -eu
B=${1:-build-release}
[ -x "$B/playroom" ] && [ -x "$B/bench/playroom_bench" ] || { echo "build $B first (cmake --preset release && cmake --build $B)" >&2; exit 2; }
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
X=""
[ -n "${DISPLAY:-}" ] || X="xvfb-run -a -s '-screen 0 1920x1080x24'"

for size in 1280x720 1920x1080; do
  "$B/bench/playroom_bench" switch $size
  eval $X "$B/bench/playroom_bench" switch $size window
done

# Menu, Play, a second of Level_1, in a window: peak resident memory.
printf 'frames 30\ntap Play\nwait 1\n' > "$T/play.txt"
eval $X /usr/bin/time -v "$B/playroom" --window 1280x720 --prefs "$T" --script "$T/play.txt" \
  >/dev/null 2>"$T/time.txt" || { cat "$T/time.txt" >&2; exit 1; }
echo "peak memory after menu then Level_1 (1280x720 window): $(awk -F': ' '/Maximum resident/ {printf "%.1f MiB", $2 / 1024}' "$T/time.txt")"
# The same headless, drawn offscreen (screenshots make the software renderer
# draw): no GL driver in the figure, the textures in the process's own memory.
printf 'frames 30\nshot %s\ntap Play\nwait 1\nshot %s\n' "$T/menu.png" "$T/level.png" > "$T/shots.txt"
/usr/bin/time -v "$B/playroom" --headless --window 1280x720 --prefs "$T" --script "$T/shots.txt" \
  >/dev/null 2>"$T/time.txt" || { cat "$T/time.txt" >&2; exit 1; }
echo "peak memory after menu then Level_1 (1280x720 headless, drawn offscreen): $(awk -F': ' '/Maximum resident/ {printf "%.1f MiB", $2 / 1024}' "$T/time.txt")"

size() { find "$@" -type f 2>/dev/null | xargs -r du -cb --apparent-size | tail -1 | cut -f1; }
echo "built sounds: Ogg $(size "$B/assets/sounds" -name '*.ogg') bytes (WAV $(size "$B/assets/sounds" -name '*.wav') bytes, kept for the tests)"
echo "built pictures: $(size "$B/assets/textures") bytes of PNG textures"
