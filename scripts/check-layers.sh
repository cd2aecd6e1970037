#!/usr/bin/env bash
# Fails when a source file includes a header of a layer above its own, or when
# the workbook engine's internals (or pugixml) show through its public headers.
#   text, platform  <  season, xlsx, colours  <  stats  <  run  <  web  <  sheet  <  cli, app
#   tools (the sample season) rests on season alone; tests and bench may use anything.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

allowed() {
  case "$1" in
    text) echo "" ;;
    platform) echo "text" ;;
    season|xlsx|colours) echo "text platform" ;;
    stats) echo "text platform season xlsx colours" ;;
    run) echo "text platform season xlsx colours stats" ;;
    web) echo "text platform season xlsx colours stats run" ;;
    sheet) echo "text platform season xlsx colours stats run web" ;;
    cli|app) echo "text platform season xlsx colours stats run web sheet" ;;
    tools) echo "text platform season" ;;
    *) echo "*" ;;
  esac
}

status=0
while IFS= read -r file; do
  layer=${file%%/*}
  ok=$(allowed "$layer")
  [ "$ok" = "*" ] && continue
  while IFS= read -r inc; do
    target=${inc%%/*}
    [ "$target" = "$layer" ] && continue
    if [[ " $ok " != *" $target "* ]]; then
      echo "$file: includes $inc, a layer above or beside $layer" >&2
      status=1
    elif [[ "$inc" == xlsx/detail/* ]]; then  # the engine's own headers
      echo "$file: includes $inc, which is internal to the workbook engine" >&2
      status=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\/[^"]*\)".*/\1/p' "$file")
done < <(find . -path ./build -prune -o -path './build-*' -prune -o -path ./.git -prune -o \( -name '*.h' -o -name '*.cpp' \) -print | sed 's|^\./||')

# Only the platform layer speaks to the operating system: no POSIX or Windows
# header anywhere else that the programs are built from.
system_headers='unistd\.h|fcntl\.h|sys/[a-z_]+\.h|windows\.h|winbase\.h|shellapi\.h|fileapi\.h|io\.h|direct\.h|pthread\.h|dirent\.h|pwd\.h|grp\.h|termios\.h|spawn\.h|poll\.h|dlfcn\.h|strings\.h|locale\.h|wctype\.h|signal\.h|csignal|netdb\.h'
while IFS= read -r file; do
  layer=${file%%/*}
  case "$layer" in platform|tests|bench|fuzz) continue ;; esac
  if inc=$(grep -nE "^[[:space:]]*#[[:space:]]*include[[:space:]]*<($system_headers)>" "$file"); then
    header=$(sed 's/.*<\([^>]*\)>.*/\1/' <<<"${inc%%$'\n'*}")
    echo "$file:${inc%%:*}: includes <$header>, a system header, outside the platform layer" >&2
    status=1
  fi
done < <(find . -path ./build -prune -o -path './build-*' -prune -o -path ./.git -prune -o \( -name '*.h' -o -name '*.cpp' \) -print | sed 's|^\./||')

# The engine's public headers keep pugixml and its own headers to themselves.
for h in xlsx/*.h; do
  if grep -qE 'pugixml|"xlsx/detail/' "$h"; then
    echo "$h: a public header of the workbook engine includes pugixml or one of the engine's own headers" >&2
    status=1
  fi
done

[ $status -eq 0 ] && echo "layers: every include points down; system headers only in platform/"
exit $status
