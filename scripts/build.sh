#!/usr/bin/env bash
# Configures and builds everything (Release) under build/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR="${GAMELOG_WERROR:-OFF}" >/dev/null
cmake --build build --parallel "$(nproc)"
