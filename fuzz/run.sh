#!/bin/sh
# Runs each fuzz program for SECONDS (default 60) on its seed corpus: the
# real files of the game, the seeds beside this script and the inputs kept
# as regressions. A crash does not end the run: the input is kept under
# BUILD/crashes/TARGET/ and fuzzing starts again until the time is up.
# Prints the executions and crashes of each program.
#
# libFuzzer's -timeout is wall-clock time: on a busy machine an input can
# pass it without being slow. Each input kept for a timeout is run again
# alone with the same limit in CPU time (and a long wall-clock limit for one
# stuck without using any); one that ends within it was only slowed down by
# the machine, and is moved to BUILD/slow/TARGET/ instead of counting.
#
#   fuzz/run.sh [SECONDS] [TARGET...]      (BUILD defaults to build-fuzz)
set -u
seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=${*:-"scene play project prefab prefs script rate"}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build-fuzz}
# Leaks inside system libraries are not the readers' (tools/sanitizers/).
LSAN_OPTIONS="suppressions=$root/tools/sanitizers/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export LSAN_OPTIONS

seeds_of() {
  case $1 in
    scene|play) echo "$root/assets/scenes $root/fuzz/seeds/scene" ;;
    project) echo "$root/assets/project.json" ;;
    prefab) echo "$root/assets/prefabs" ;;
    prefs) echo "$root/fuzz/seeds/prefs" ;;
    script) echo "$root/fuzz/seeds/script" ;;
    rate) echo "$root/fuzz/seeds/rate" ;;
  esac
}

# The words of the game's JSON files for libFuzzer's mutations: the keys of
# the formats, and every component class and field name found in the source.
dict=$build/json.dict
{
  for w in name tag layer active id rect components children prefab type enabled objects scenes tags layers \
           collisionMatrix ignore referenceResolution firstStart events lastShown answered; do echo "\"\\\"$w\\\"\""; done
  grep -rhoE 'PR_COMPONENT\([A-Za-z0-9_]+|\.(field|state|method)\("[A-Za-z0-9_]+"' "$root/src" |
    sed -E 's/^PR_COMPONENT\(//; s/^.*\("//; s/"$//' | sort -u | sed 's/.*/"\\"&\\""/'
} >"$dict"

timeout=10  # seconds an input may take: wall clock while fuzzing, CPU time alone

# recheck_timeouts PROGRAM CRASHES SLOW: moves the timeouts in CRASHES that
# run alone within the limit to SLOW.
recheck_timeouts() {
  for f in "$2"/timeout-*; do
    [ -f "$f" ] || continue
    case $f in *.log) continue ;; esac
    if (ulimit -t "$timeout"; exec "$1" -timeout=$((timeout * 30)) "$f") >"$f.alone.log" 2>&1; then
      mkdir -p "$3"
      mv "$f" "$f.alone.log" "$3"/
      echo "  $t: $(basename "$f") ends within $timeout CPU seconds alone: slowed by the machine, moved to $3"
    fi
  done
}

total=0
status=0
for t in $targets; do
  program=$build/fuzz/fuzz_$t
  [ -x "$program" ] || { echo "no $program: build the preset fuzz first"; exit 2; }
  corpus=$build/corpus/$t
  crashes=$build/crashes/$t
  mkdir -p "$corpus" "$crashes"
  for s in $(seeds_of "$t") "$root/tests/fuzz-regressions/$t"; do
    if [ -d "$s" ]; then cp -r "$s"/. "$corpus"/; elif [ -f "$s" ]; then cp "$s" "$corpus"/; fi
  done
  recheck_timeouts "$program" "$crashes" "$build/slow/$t"
  before=$(ls "$crashes" | grep -vc '\.log$')
  execs=0
  end=$(($(date +%s) + seconds))
  while :; do
    left=$((end - $(date +%s)))
    [ "$left" -gt 0 ] || break
    log=$build/corpus/$t.log
    words=""
    case $t in scene|play|project|prefab|prefs|rate) words=-dict=$dict ;; esac
    "$program" -max_total_time="$left" -print_final_stats=1 -timeout=$timeout -rss_limit_mb=2048 $words \
      -artifact_prefix="$crashes/" "$corpus" >"$log" 2>&1
    rc=$?
    n=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    execs=$((execs + ${n:-0}))
    [ $rc -eq 0 ] && break
    grep -q "run interrupted" "$log" && break
    grep -E "^==[0-9]+==ERROR|SUMMARY|runtime error|unclean error|deadly signal" "$log" | head -3 | sed "s/^/  $t: /"
    cp "$log" "$crashes/last-crash.log"
  done
  recheck_timeouts "$program" "$crashes" "$build/slow/$t"
  found=$(($(ls "$crashes" | grep -vc '\.log$') - before))
  [ "$found" -gt 0 ] && status=1
  total=$((total + execs))
  printf '%-8s %12d executions %4d new crash inputs (%s)\n' "$t" "$execs" "$found" "$crashes"
done
printf '%-8s %12d executions\n' all "$total"
exit $status
