#!/usr/bin/env bash
# Fuzzes every target for SECONDS each (default 60) with libFuzzer, both
# sanitizers on, from fresh seeds and the working corpus, which lives outside
# the repository (GAMELOG_FUZZ_CACHE, by default ~/.cache/gamelog/fuzz/<target>)
# and is grown and minimised by each run. With --replay, runs once each input
# git keeps (fuzz/regressions/<target>: the inputs of faults found), fresh
# seeds and the working corpus when this machine has one (what CI does).
set -euo pipefail
cd "$(dirname "$0")/.."
mode=run
seconds=60
for a in "$@"; do
  case "$a" in
    --replay) mode=replay ;;
    *) seconds=$a ;;
  esac
done
cache=${GAMELOG_FUZZ_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/gamelog/fuzz}
scripts/clang-build.sh  # the sanitizer suite's build, which holds the fuzz targets too
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The targets write season files and save workbooks (with fsync) in the
# temporary folder: on tmpfs that costs no disk and doubles the rate.
if [ -d /dev/shm ] && [ -w /dev/shm ] && [ "$(df --output=avail -k /dev/shm | tail -n 1)" -gt 524288 ]; then
  export TMPDIR=/dev/shm
fi
for target in season season_run scheme workbook; do
  corpus=$cache/$target
  kept=fuzz/regressions/$target
  mkdir -p "$corpus" "$kept"
  [ -x build/bin/gamelog ] || scripts/build.sh >/dev/null
  seeds=$(mktemp -d)
  fuzz/make_seeds.sh "$target" "$seeds"
  if [ "$mode" = replay ]; then
    echo "== replaying $target: $(ls "$kept" | wc -l) kept, $(ls "$seeds" | wc -l) seeds, $(ls "$corpus" | wc -l) in $corpus"
    build-asan/bin/fuzz_$target -runs=0 "$kept" "$seeds" "$corpus"
    rm -rf "$seeds"
    continue
  fi
  echo "== fuzzing $target for $seconds s"
  max_len=16384
  [ "$target" = workbook ] && max_len=131072
  build-asan/bin/fuzz_$target -max_total_time="$seconds" -print_final_stats=1 -max_len=$max_len \
    -artifact_prefix="fuzz/crash-$target-" "$corpus" "$kept" "$seeds" >"build-asan/$target.log" 2>&1 ||
    { tail -n 30 "build-asan/$target.log"; exit 1; }
  grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "build-asan/$target.log"
  rm -rf "$seeds"
  # Keep the working corpus small: only inputs that add coverage.
  minimized=$(mktemp -d)
  build-asan/bin/fuzz_$target -merge=1 "$minimized" "$corpus" >/dev/null 2>&1
  rm -rf "$corpus" && mv "$minimized" "$corpus"
done
