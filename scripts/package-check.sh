#!/usr/bin/env bash
# Lints dist/gamelog_*.deb (lintian), installs it with apt-get (as root),
# runs the installed programs on a sample season, checks the desktop entry
# and the manual pages, and removes the package again, leaving none of its
# files behind.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh lintian desktop-file-utils man-db
deb=$(ls dist/gamelog_*.deb | head -n 1)
fail() { echo "package check: $*" >&2; exit 1; }
# lintian, pedantic: no error, warning or pedantic note (its informational notes may stay).
lintian --pedantic --fail-on error,warning,pedantic "$deb" || fail "lintian reports $deb"
as_root=()
if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get install -y -q "./$deb" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ "$(command -v gamelog)" = /usr/bin/gamelog ] || fail "gamelog is not installed in /usr/bin"
gamelog-sample "$work/season" >/dev/null
gamelog teams "$work/season" | grep -q . || fail "gamelog teams listed nothing"
(cd "$work" && gamelog write season --team 1 --workbook "$work/team.xlsx" >/dev/null)
[ -s "$work/team.xlsx" ] || fail "gamelog write made no workbook"
desktop-file-validate /usr/share/applications/gamelog.desktop || fail "the desktop entry is not valid"
[ -f /usr/share/icons/hicolor/scalable/apps/gamelog.svg ] || fail "the icon is missing"
for page in gamelog gamelog-gui gamelog-sample; do
  said=$(MANWIDTH=80 man --warnings "$page" 2>&1 >/dev/null) || fail "man $page fails"
  [ -z "$said" ] || fail "man $page warns: $said"
done
gamelog --version | grep -qx 'gamelog [0-9.]*' || fail "gamelog --version says no version"
(cd "$work" && QT_QPA_PLATFORM=offscreen timeout 5 gamelog-gui >/dev/null 2>&1) && status=0 || status=$?
[ "$status" -eq 124 ] || fail "gamelog-gui did not keep running (exit $status)"
files=$(dpkg-query -L gamelog | while IFS= read -r f; do [ -f "$f" ] && echo "$f"; done)
"${as_root[@]}" apt-get remove -y -q gamelog >/dev/null
for f in $files; do
  [ ! -e "$f" ] || fail "$f is left after removal"
done
echo "package check: $deb installs, runs and removes cleanly"
