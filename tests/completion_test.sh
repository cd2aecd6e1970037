#!/usr/bin/env bash
# The bash completion as bash runs it on a command line: what completing its
# last word offers, against a sample season and a few files.
# usage: completion_test.sh BIN_DIR SOURCE_DIR
set -uo pipefail
bin="$1"
source_dir="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
"$bin/gamelog-sample" season --teams 4 --players-per-team 16 --games 1 >/dev/null || exit 1
mkdir books
touch book.xlsx notes.txt
export PATH="$bin:$PATH"
# shellcheck disable=SC1091
source /usr/share/bash-completion/bash_completion
# shellcheck disable=SC1091
source "$source_dir/packaging/gamelog.bash-completion"

# What completing the last word of the line offers, sorted, on one line.
offered() {
  local line="$1"
  read -ra COMP_WORDS <<<"$line"
  [[ $line == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE="$line"
  COMP_POINT=${#line}
  COMPREPLY=()
  local function
  function="$(complete -p "${COMP_WORDS[0]}" | sed 's/.*-F \([^ ]*\) .*/\1/')"
  "$function" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

failed=0
expect() {
  local got
  got="$(offered "$1")"
  if [[ $got == "$2" ]]; then
    echo "ok: '$1' offers '$got'"
  else
    echo "FAILED: '$1' offers '$got', not '$2'"
    failed=1
  fi
}
expect "gamelog w" "write"
expect "gamelog " "--help --version roster site teams write"
expect "gamelog write se" "season"
expect "gamelog write season --te" "--team"
expect "gamelog write season --team " "1 2 3 4"
expect "gamelog write season --team 1 --workbook " "book.xlsx books season"
expect "gamelog write season --team 1 --workbook-dir " "books season"
expect "gamelog site season --o" "--out"
expect "gamelog site season --out " "books season"
expect "gamelog site season --out site --team " "1 2 3 4"
expect "gamelog roster season " "1 2 3 4"
expect "gamelog roster nowhere " ""
expect "gamelog teams " "books season"
expect "gamelog-sample out --p" "--players-per-team"
exit $failed
