#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real program on a virtual X display with a configuration folder
# of its own, and ends it twice: by the menu's close box and by SIGTERM.
set -euo pipefail
program=$1
xwindow=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config
ini="$XDG_CONFIG_HOME/Kisakulma (voi poistaa).ini"
. "$(dirname "$0")/../support/display.sh"

value_of() {  # section name
  awk -v s="[$1]" -v n="$2" '$0 == s { inside = 1; next } /^\[/ { inside = 0 }
    inside && index($0, n "=") == 1 { print substr($0, length(n) + 2) }' "$ini"
}

# 1. The close box of the menu: exit code 0, the run marker written.
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$1" & pid=$!
  if ! "$2" close Kisakulma 20000; then kill -9 $pid; exit 3; fi
  wait $pid' _ "$program" "$xwindow"
[[ "$(value_of Ohjelma käytetty)" == 1 ]] || { echo "no run marker in $ini"; cat "$ini"; exit 1; }

# 2. SIGTERM closes the menu the normal way: its close handler still stores the
#    music path, overwriting what was put in the file while the program ran.
export SDL_AUDIODRIVER=dummy
write_silence "$work/laulu.wav"
echo x > "$work/muu.mp3"
printf '[Musiikki]\npolku=%s\n' "$work/laulu.wav" > "$ini"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$1" & pid=$!
  if ! "$2" wait Kisakulma 20000; then kill -9 $pid; exit 3; fi
  sed -i "s|^polku=.*|polku=$3|" "$4"
  kill -TERM $pid
  wait $pid' _ "$program" "$xwindow" "$work/muu.mp3" "$ini"
[[ "$(value_of Musiikki polku)" == "$work/laulu.wav" ]] || { echo "path not stored at SIGTERM"; cat "$ini"; exit 1; }
# 3. While the menu's close shows an error box (its store can no longer be
#    written), one more signal ends the program: where the player closed the
#    menu, by closing the box the close waits on; where a signal closed it, at
#    once.
for how in closebox signal; do
  rm -rf "$XDG_CONFIG_HOME" "$work/moved"
  mkdir -p "$XDG_CONFIG_HOME"
  printf '[Musiikki]\npolku=%s\n' "$work/laulu.wav" > "$ini"
  xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    "$1" & pid=$!
    if ! "$2" wait Kisakulma 20000; then kill -9 $pid; exit 3; fi
    # The run marker is written once the menu is drawn; the store breaks after.
    for i in $(seq 200); do grep -q "^käytetty=1" "$4/Kisakulma (voi poistaa).ini" && break; sleep 0.1; done
    mv "$4" "$5" && touch "$4"  # a file where the folder of the store was
    if [[ "$3" == closebox ]]; then "$2" close Kisakulma 20000; else kill -TERM $pid; fi
    if ! "$2" box Kisakulma 20000; then kill -9 $pid; exit 3; fi
    kill -TERM $pid
    for i in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    if kill -0 $pid 2>/dev/null; then kill -9 $pid; echo "still running after $3"; exit 4; fi
    wait $pid' _ "$program" "$xwindow" "$how" "$XDG_CONFIG_HOME" "$work/moved"
done
echo "start and close: ok"
