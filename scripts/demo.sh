#!/usr/bin/env bash
# The main job on the bundled sample season: installs what the programs need
# and builds them (not the tests), writes the sample season folder, lists its
# teams, writes the workbook of team 1 and the season's web pages.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh --programs
cd build
build_dir=$(pwd)
bin/gamelog-sample sample-season
echo "== Teams of the sample season"
bin/gamelog teams sample-season
echo "== Team 1 into a workbook (colours from STAT_COLORS.TXT where it is kept, else the default scheme)"
bin/gamelog write sample-season --team 1 --workbook sample-team-1.xlsx | tail -n 3
echo "Workbook: $build_dir/sample-team-1.xlsx"
echo "== The whole season as web pages"
bin/gamelog site sample-season --out sample-site -q
echo "Web pages: $build_dir/sample-site/index.html"
