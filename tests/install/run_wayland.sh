#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed program on a Wayland desktop (a headless compositor of the
# test's own, no X server): its menu opens, announcing as its app id the name
# of the installed menu entry, by which a dock or a task bar finds the entry
# and its icon; and it ends normally when asked to.
#   run_wayland.sh PROGRAM DESKTOP_FILE WESTON
set -euo pipefail
program=$1 desktop=$2 weston=$3
fail() { echo "$*" >&2; exit 1; }
[[ -f $desktop ]] || fail "no menu entry at $desktop"
id=$(basename "$desktop" .desktop)

work=$(mktemp -d)
compositor=
cleanup() {
  if [[ -n $compositor ]]; then kill "$compositor" 2>/dev/null || true; wait "$compositor" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
. "$(dirname "$0")/../support/display.sh"
unset DISPLAY QT_PLUGIN_PATH LD_LIBRARY_PATH
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime WAYLAND_DISPLAY=kisakulma-test
mkdir -p "$XDG_CONFIG_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"

"$weston" --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --no-config \
  --idle-time=0 --log="$work/weston.log" &
compositor=$!
for _ in $(seq 100); do [[ -S $XDG_RUNTIME_DIR/$WAYLAND_DISPLAY ]] && break; sleep 0.1; done
[[ -S $XDG_RUNTIME_DIR/$WAYLAND_DISPLAY ]] || fail "the compositor did not start: $(cat "$work/weston.log")"

# The client's side of the protocol, as libwayland writes it out.
QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$program" 2>"$work/wayland.log" &
pid=$!
titled='xdg_toplevel@[0-9]+\.set_title\("Kisakulma"\)'
for _ in $(seq 200); do
  grep -qE "$titled" "$work/wayland.log" && break
  kill -0 $pid 2>/dev/null || break
  sleep 0.1
done
if ! grep -qE "$titled" "$work/wayland.log"; then
  kill -9 $pid 2>/dev/null || true
  fail "no menu opened on Wayland: $(grep -v '^\[' "$work/wayland.log" | tail -n 20)"
fi
kill -TERM $pid
status=0
wait $pid || status=$?
[[ $status == 0 ]] || fail "the program ended with status $status when asked to end: $(grep -v "^\[" "$work/wayland.log" | tail -n 40)"

ids=$(sed -nE 's/.*xdg_toplevel@[0-9]+\.set_app_id\("([^"]*)"\).*/\1/p' "$work/wayland.log" | sort -u)
[[ $ids == "$id" ]] || fail "the windows announce the app id '${ids//$'\n'/, }', not '$id'"
echo "on Wayland: ok"
