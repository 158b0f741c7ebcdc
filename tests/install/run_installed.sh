#!/usr/bin/env bash
# Starts the installed program on a virtual X display, with music to open at
# start, and watches every file it touches: nothing may come from the build
# or the source folder, and a sound library, where one is installed, is the
# installed one.
#   run_installed.sh PREFIX XWINDOW BUILD_DIR SOURCE_DIR
set -euo pipefail
prefix=$1 xwindow=$2 build=$3 source=$4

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
# Display numbers from 87 up, apart from those the other display tests try
# first, so that the two can start at the same time.
xvfb-run -a -n 87 -s "-screen 0 1024x768x24" bash -c '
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
  wait $pid' _ "$prefix/bin/kisakulma" "$xwindow" "$log"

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
if [[ -d $prefix/lib/kisakulma ]] &&
  ! grep -E "openat\(AT_FDCWD, \"$prefix/([^\"]*/)?lib/kisakulma/[^\"/]*\.so\", [^=]*= [0-9]" "$log" >/dev/null; then
  echo "the music did not load the installed sound library" >&2
  exit 1
fi
echo "installed program runs alone: ok"
