#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed program started from a terminal with no desktop to open its
# windows on: its options answer without one, and without one it says so in
# one line and ends with status 1, not with an abort that looks like a crash;
# an option it does not know it names in one line, and ends with status 2.
#   run_without_desktop.sh PROGRAM VERSION
set -euo pipefail
program=$1 version=$2
fail() { echo "$*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
no_desktop="Kisakulma tarvitsee graafisen työpöydän (X11 tai Wayland), mutta yhteyttä siihen ei saatu."
# An X display that no server answers.
for ((n = 1900; n < 2000; n++)); do [[ -e /tmp/.X11-unix/X$n ]] || break; done

# what @ environment @ arguments @ status @ the first line of stdout @ stderr
cases=(
  "no display@@--help@0@Käyttö: kisakulma [--help | --version]@"
  "no display@@--version@0@Kisakulma $version@"
  "no display@@@1@@$no_desktop"
  "no display@@--bogus@2@@kisakulma: tuntematon valitsin ”--bogus”. Ohje: kisakulma --help"
  "no display@@--bogus --help@2@@kisakulma: tuntematon valitsin ”--bogus”. Ohje: kisakulma --help"
  "no display@@laulu.mp3@2@@kisakulma: tuntematon argumentti ”laulu.mp3”. Ohje: kisakulma --help"
  "no display: Qt's own options pass@@-style fusion -reverse --qwindowtitle=K -session 1a2b@1@@$no_desktop"
  "no display@@-style@2@@kisakulma: valitsimelta ”-style” puuttuu arvo. Ohje: kisakulma --help"
  "an X display with no server@DISPLAY=:$n@@1@@$no_desktop"
  "a Wayland display with no compositor@WAYLAND_DISPLAY=wayland-none@@1@@$no_desktop"
  "no window system plugin for the display@QT_QPA_PLATFORM=none-such;xcb@@1@@$no_desktop"
)
for row in "${cases[@]}"; do
  IFS=@ read -r what environment arguments status first error <<<"$row"
  set +e
  # shellcheck disable=SC2086  # the arguments are words without spaces
  env $environment "$program" $arguments >"$work/out" 2>"$work/err"
  got=$?
  set -e
  where="$what, kisakulma $arguments"
  [[ $got == "$status" ]] || fail "$where: status $got, not $status; stderr: $(cat "$work/err")"
  [[ $(head -n1 "$work/out") == "$first" ]] || fail "$where: stdout begins '$(head -n1 "$work/out")'"
  [[ $(cat "$work/err") == "$error" ]] || fail "$where: stderr is '$(cat "$work/err")'"
  if [[ -z $first && -s $work/out ]]; then fail "$where: stdout is '$(cat "$work/out")'"; fi
done
# The usage names every option the program takes.
"$program" --help >"$work/out"
for option in --help --version; do
  grep -q "^  $option " "$work/out" || fail "the usage does not explain $option"
done
echo "without a desktop: ok"
