#!/bin/sh
# The music room's six instrument loops mixed at full volume, as the mixer adds
# them when every instrument is being played: prints the mix's levels and fails
# if it clips (peak at or above full scale). With OUT given, also writes the mix,
# twice round the loop, as Ogg Vorbis (docs/level5_band.ogg is made this way).
#   bench/band_mix.sh [BUILD_DIR] [OUT.ogg]     (needs sox: sudo apt-get install sox libsox-fmt-all)
set -eu
build=${1:-build}
out=${2:-}
sounds="$build/assets/sounds"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
inputs=""
for loop in Guitar Piano Sittar Tabla Trable Trumpet; do
    [ -f "$sounds/$loop.wav" ] || { echo "no $sounds/$loop.wav: build first" >&2; exit 2; }
    inputs="$inputs -v 1 $sounds/$loop.wav"
done
# -v 1 on every input: sox would otherwise scale each by 1/6 to make room.
# shellcheck disable=SC2086
sox -m $inputs "$tmp/band.wav"
echo "six loops at full volume, once round ($(soxi -D "$tmp/band.wav") s):"
sox "$tmp/band.wav" -n stats 2>&1 | grep -E "Pk lev dB|RMS lev dB|Crest factor"
peak=$(sox "$tmp/band.wav" -n stat 2>&1 | awk '/Maximum amplitude/ {a=$3} /Minimum amplitude/ {b=-$3} END {print (a > b ? a : b)}')
echo "peak $peak of full scale 1.0"
if [ -n "$out" ]; then
    sox "$tmp/band.wav" "$tmp/band.wav" -C 4 "$out"
    echo "wrote $out ($(wc -c < "$out") bytes)"
fi
awk -v p="$peak" 'BEGIN { if (p >= 1.0) { print "the mix clips"; exit 1 } }'
