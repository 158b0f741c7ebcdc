#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the installed program on a virtual X display, with music to open at
# start, and watches every file it touches: nothing may come from the build
# or the source folder, and a sound library, where one is installed, is the
# installed one. The installed tree is the folder above the program's own
# (bin/ of an install, games/ of the unpacked .deb).
#   run_installed.sh PROGRAM XWINDOW BUILD_DIR SOURCE_DIR [FIRST_DISPLAY=87]
set -euo pipefail
program=$1 xwindow=$2 build=$3 source=$4 first_display=${5:-87}
prefix=$(dirname "$(dirname "$program")")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config SDL_AUDIODRIVER=dummy
. "$(dirname "$0")/../support/display.sh"
unset QT_PLUGIN_PATH LD_LIBRARY_PATH
mkdir -p "$XDG_CONFIG_HOME"
write_silence "$work/laulu.wav"
printf '[Musiikki]\npolku=%s\n' "$work/laulu.wav" > "$XDG_CONFIG_HOME/Kisakulma (voi poistaa).ini"

cd "$work"
log=$work/files.log
# Display numbers apart from those the other display tests try first (99 up),
# so that they can start at the same time.
xvfb-run -a -n "$first_display" -s "-screen 0 1024x768x24" bash -c '
  strace -f --seccomp-bpf -qq -s 4096 -e trace=%file -o "$3" "$1" & pid=$!
  if ! "$2" close Kisakulma 20000; then
    # Say where it stands before ending it: a program left running would keep
    # the test open until its time-out, with nothing to show why.
    program=$(pgrep -P $pid | head -n1)
    kill -9 $pid; wait $pid 2>/dev/null
    if [[ -n $program ]] && kill -0 $program 2>/dev/null; then
      for task in /proc/$program/task/*; do
        echo "thread $(cat $task/comm): $(cat $task/wchan)" >&2
      done
      if command -v gdb >/dev/null; then
        gdb -p $program -batch -ex "thread apply all bt" 2>&1 | grep -E "^(Thread|#)" >&2
      fi
      kill -9 $program
    fi
    echo "last files touched:" >&2; tail -n 15 "$3" >&2
    exit 3
  fi
  wait $pid' _ "$program" "$xwindow" "$log"

# The path each call names; the folders above the prefix are passed through
# whenever a path in it is made canonical.
looked=$(sed -nE 's/^[0-9]+ +[a-z0-9_]+\((AT_FDCWD, )?"([^"]*)".*/\2/p' "$log" | sort -u |
  while IFS= read -r path; do
    [[ $path == "$prefix" || $path == "$prefix"/* || $prefix == "$path"/* ]] && continue
    if [[ $path == "$build"/* || $path == "$source"/* ]]; then echo "$path"; fi
  done)
if [[ -n $looked ]]; then
  echo "the installed program looked into the build or the source folder: $looked" >&2
  exit 1
fi
# The open may be split in two lines where another thread's call came between:
# "PID openat(… <unfinished ...>" and "PID <... openat resumed>…) = FD".
library=$(find "$prefix" -path '*/kisakulma/libkisakulma_sound.so')
if [[ -n $library ]] && ! call="openat(AT_FDCWD, \"$library\", " awk '
    index($0, ENVIRON["call"]) { if (/= [0-9]+$/) opened = 1; else if (/<unfinished \.\.\.>$/) split_[$1] = 1; next }
    ($1 in split_) && /<\.\.\. openat resumed>/ { if (/= [0-9]+$/) opened = 1; delete split_[$1] }
    END { exit !opened }' "$log"; then
  echo "the music did not load the installed sound library $library" >&2
  exit 1
fi
echo "installed program runs alone: ok"
