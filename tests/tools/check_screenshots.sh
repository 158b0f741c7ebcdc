#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The README's pictures against the windows: the screenshot tool still plays
# every window into the middle of a game (it fails where one does not get
# there), each picture it takes is kept in the repository at the window's
# size and shown in the README, and no picture is kept that it no longer takes.
#   check_screenshots.sh TOOL SOURCE_DIR
set -euo pipefail
tool=$1 source=$2
fail() { echo "$*" >&2; echo "tools/screenshots/take renews the pictures" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$tool" "$work" >/dev/null || fail "the screenshot tool failed"

size() { file -b "$1" | sed -n 's/^PNG image data, \([0-9]*\) x \([0-9]*\),.*/\1x\2/p'; }
kept=$source/data/screenshots
taken=("$work"/*.png)
[[ -f ${taken[0]} ]] || fail "the screenshot tool took no picture"
for picture in "${taken[@]}"; do
  name=$(basename "$picture")
  [[ -f $kept/$name ]] || fail "not kept: data/screenshots/$name"
  [[ $(size "$kept/$name") == "$(size "$picture")" ]] ||
    fail "data/screenshots/$name is $(size "$kept/$name"), the window $(size "$picture")"
  grep -qF "(data/screenshots/$name)" "$source/README.md" || fail "the README does not show $name"
done
for picture in "$kept"/*.png; do
  [[ -f $work/$(basename "$picture") ]] || fail "kept but no longer taken: $picture"
done
echo "screenshots: ok"
