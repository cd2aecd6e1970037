#!/usr/bin/env bash
# Builds the whole project with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer under build-asan/ (scripts/clang-build.sh, the
# build the fuzzers share), and runs the test suite there;
# then the engine's tests (the sheet pipeline's worker threads among them)
# with ThreadSanitizer under build-tsan/, and a season's web site written there.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/clang-build.sh
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Leaks inside the platform's font, display and desktop-bus libraries are theirs, not ours.
export LSAN_OPTIONS=suppressions=$(pwd)/scripts/lsan.supp:print_suppressions=0
ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)"

CC=clang-14 CXX=clang++-14 cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGAMELOG_TSAN=ON \
  -DGAMELOG_BUILD_GUI=OFF -DGAMELOG_BUILD_BENCH=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR="${GAMELOG_WERROR:-OFF}" >/dev/null
cmake --build build-tsan --parallel "$(nproc)" --target xlsx_tests
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 build-tsan/bin/xlsx_tests --gtest_brief=1
# The web site's players are built several at once: a whole season's site under ThreadSanitizer.
cmake --build build-tsan --parallel "$(nproc)" --target gamelog gamelog-sample
tsan_site=$(mktemp -d)
trap 'rm -rf "$tsan_site"' EXIT
build-tsan/bin/gamelog-sample "$tsan_site/season" --teams 6 --players-per-team 24 --games 60 >/dev/null
(cd "$tsan_site" && TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 XDG_STATE_HOME="$tsan_site/state" \
  "$OLDPWD/build-tsan/bin/gamelog" site season --out site -q)
echo "ThreadSanitizer: a season's site written without a report"
