#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The .deb as a distribution takes it: built by CPack from this build into a
# folder of the test's own, passed by lintian, pedantic (a tag is silenced only by an
# override the package ships, with its reason on the line above), its menu
# entry starting the program it installs, the project's version wherever one
# is shown, and the program started from the unpacked tree.
#   check_package.sh CPACK BUILD_DIR XWINDOW SOURCE_DIR VERSION
set -euo pipefail
cpack=$1 build=$2 xwindow=$3 source=$4 version=$5
fail() { echo "$*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cpack" --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.log")"
debs=("$work"/out/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "cpack wrote no single .deb: ${debs[*]}"
deb=${debs[0]}

# Every tag, down to the pedantic ones and the information; a sanitizer
# build's package names the one tag it must have (KISAKULMA_LINTIAN_SUPPRESS).
out=$(lintian --pedantic --display-info --fail-on error,warning,info,pedantic \
  ${KISAKULMA_LINTIAN_SUPPRESS:+--suppress-tags "$KISAKULMA_LINTIAN_SUPPRESS"} "$deb" 2>&1) ||
  fail "lintian: $out"
root=$work/root
dpkg-deb -x "$deb" "$root"
overrides=$root/usr/share/lintian/overrides/kisakulma
if [[ -f $overrides ]]; then
  unexplained=$(awk 'NF && !/^#/ && previous !~ /^#/ { print } { previous = $0 }' "$overrides")
  [[ -z $unexplained ]] || fail "lintian overrides without a reason above them: $unexplained"
fi

desktop=$(find "$root/usr/share/applications" -name '*.desktop')
program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[[ $program == /usr/games/kisakulma ]] || fail "the menu entry starts $program, not /usr/games/kisakulma"
[[ -x $root$program ]] || fail "the package installs no program at $program"
# The program finds Neljän suora's opening book in the data folder beside its own.
book=$(dirname "$root$program")/../share/kisakulma/connectfour-openings.book
[[ -f $book ]] || fail "the package has no opening book at $book"

zcat "$root/usr/share/doc/kisakulma/changelog.gz" > "$work/changelog"
declare -A shown=(
  [package]=$(dpkg-deb -f "$deb" Version)
  [changelog]=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
  [program]=$("$root$program" --version | sed -n 's/^Kisakulma //p')
  [manual page]=$(zcat "$root/usr/share/man/man6/kisakulma.6.gz" |
    sed -n 's/^\.TH .*"Kisakulma \([^"]*\)".*/\1/p')
)
for where in "${!shown[@]}"; do
  [[ ${shown[$where]} == "$version" ]] ||
    fail "the $where shows version '${shown[$where]}', the project is $version"
done

# Its own configuration folder and display numbers apart from the install
# test's, which may run at the same time.
"$(dirname "$0")/run_installed.sh" "$root$program" "$xwindow" "$build" "$source" 77
echo "package: ok"
