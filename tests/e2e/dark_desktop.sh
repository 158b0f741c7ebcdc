#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real program on a virtual X display under a dark desktop colour
# scheme, as a Plasma session hands it to every Qt program: the message box
# takes the desktop's dark face, the menu keeps its own light one.
set -euo pipefail
program=$1 xwindow=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/../support/display.sh"
export XDG_CONFIG_HOME=$work/config XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5
export SDL_AUDIODRIVER=dummy
mkdir -p "$XDG_CONFIG_HOME"
# Light text on dark grey, a darker grey for text boxes.
for colours in Window:49,54,59 Button:49,54,59 View:35,38,41 Selection:61,174,233; do
  printf '[Colors:%s]\nBackgroundNormal=%s\nForegroundNormal=239,240,241\n\n' \
    "${colours%%:*}" "${colours#*:}"
done > "$XDG_CONFIG_HOME/kdeglobals"
# Music that cannot be played: its error box comes before the menu is shown.
head -c 4000 /dev/zero | tr '\0' x > "$work/roskaa.mp3"
printf '[Musiikki]\npolku=%s\n' "$work/roskaa.mp3" > "$XDG_CONFIG_HOME/Kisakulma (voi poistaa).ini"

xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$1" & pid=$!
  fail() { echo "$1"; kill -9 $pid; exit 3; }
  "$2" boxpixel Kisakulma 3 3 31363b 20000 || fail "the dark scheme never reached the program"
  "$2" closebox Kisakulma 20000
  # A bare spot of the menu, between its buttons and its player bar.
  "$2" pixel Kisakulma 300 110 efefef 20000 || fail "the menu took the dark face"
  "$2" close Kisakulma 20000
  wait $pid' _ "$program" "$xwindow"
echo "dark desktop: ok"
