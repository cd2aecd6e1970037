#!/usr/bin/env bash
# The main job on the bundled sample season: builds everything, writes the
# sample season folder, then shows its teams and the roster of one team.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
season=build/sample-season
build/bin/gamelog-sample "$season"
echo "== Teams of $season"
build/bin/gamelog teams "$season"
echo "== Roster of team 1"
build/bin/gamelog roster "$season" 1
