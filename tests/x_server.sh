#!/usr/bin/env bash
# Runs a command against a real X server of its own: Xvfb with a screen of
# the size given and a window manager (openbox), both ended afterwards.
# usage: x_server.sh WIDTHxHEIGHT COMMAND [ARG...]
set -euo pipefail
size="$1"
shift
fifo="$(mktemp -u)"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fifo" 2>/dev/null &
xvfb=$!
read -r -t 30 number <"$fifo" || { echo "x_server.sh: Xvfb did not start" >&2; kill "$xvfb" 2>/dev/null; exit 1; }
rm -f "$fifo"
export DISPLAY=":$number"
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" "$xvfb" 2>/dev/null || true' EXIT
# The window manager has taken the screen once it has set its name there.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
"$@"
