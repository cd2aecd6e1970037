#!/usr/bin/env bash
# Configures and builds everything (Release) under build/: the programs, the
# test suite and the benchmarks; with --programs, the programs alone (and
# only what they need is installed).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = --programs ]; then
  scripts/install-deps.sh --programs
  with_tests=OFF
else
  scripts/install-deps.sh
  with_tests=ON
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR="${GAMELOG_WERROR:-OFF}" \
  -DGAMELOG_BUILD_TESTS="$with_tests" -DGAMELOG_BUILD_BENCH="$with_tests" >/dev/null
cmake --build build --parallel "$(nproc)"
