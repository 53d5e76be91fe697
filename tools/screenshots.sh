#!/usr/bin/env bash
# Takes the documentation's screenshots of the menu, its panels and the first
# room at 4:3, 16:9 and 21:9 (headless, drawn offscreen) into docs/.
#   tools/screenshots.sh [BUILD_DIR]      (default build/)
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build}/playroom"
docs="$PWD/docs"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

run() {  # run SIZE PREFS SCRIPT-TEXT
    printf '%b' "$3" > "$tmp/script.txt"
    "$game" --headless --window "$1" --prefs "$2" --script "$tmp/script.txt" --seed 7 --no-gate >/dev/null
}

for shape in 1024x768:4x3 1280x720:16x9 1680x720:21x9; do
    size=${shape%%:*} name=${shape##*:}
    # A fresh install asks about ads first; the privacy text opens once by itself after the answer.
    run "$size" "$tmp/fresh-$name" "frames 40\nshot $docs/consent-$name.png\n"
    run "$size" "$tmp/answered-$name" \
        "frames 40\ntap Accept\nwait 0.5\ntap Ok\nwait 1\nshot $tmp/menu-$name.png\ntap Play\nwait 2.5\nshot $docs/level1-$name.png\n"
    run "$size" "$tmp/answered-$name" "frames 20\ntap SettingsButton\nwait 1\nshot $docs/settings-$name.png\n"
done
cp "$tmp/menu-16x9.png" "$docs/menu.png"
echo "screenshots written to $docs"
