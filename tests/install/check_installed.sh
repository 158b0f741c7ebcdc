#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed files as a desktop and a packager see them: where they lie,
# and what the freedesktop and AppStream checkers and man say of them.
#   check_installed.sh PREFIX APP_ID VERSION
set -euo pipefail
prefix=$1 id=$2 version=$3
fail() { echo "$*" >&2; exit 1; }

[[ -x $prefix/bin/kisakulma ]] || fail "no program at $prefix/bin/kisakulma"
desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
# Neljän suora's opening book lies in the data folder beside the program's.
for f in "$desktop" "$metainfo" "$prefix/share/icons/hicolor/scalable/apps/$id.svg" \
  "$prefix/share/kisakulma/connectfour-openings.book"; do
  [[ -f $f ]] || fail "not installed: $f"
done

# The validator exits 0 on warnings too: any word from it is a finding.
out=$(desktop-file-validate "$desktop" 2>&1) || true
[[ -z $out ]] || fail "desktop-file-validate: $out"
grep -qx "Icon=$id" "$desktop" || fail "the menu entry names another icon"
# The whole tree: also that the metainfo's desktop entry is there.
appstreamcli validate-tree --no-net --no-color "$prefix" || fail "appstreamcli validate-tree failed"

# The manual pages, English and Finnish, as man reads them: any word of its
# warnings is a finding.
for page in "$prefix/share/man/man6/kisakulma.6.gz" "$prefix/share/man/fi/man6/kisakulma.6.gz"; do
  [[ -f $page ]] || fail "not installed: $page"
  out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) ||
    fail "man cannot read $page: $out"
  [[ -z $out ]] || fail "man --warnings on $page: $out"
done

# The Finnish page says what the English one does: the same games, keys,
# options, exit statuses and variables, the one that lets the sound libraries
# speak among them.
names() { zcat "$1" | grep -E '^\.(B|BR|SS|TP|TQ)( |$)'; }
english=$prefix/share/man/man6/kisakulma.6.gz finnish=$prefix/share/man/fi/man6/kisakulma.6.gz
differing=$(diff <(names "$english") <(names "$finnish")) ||
  fail "the Finnish manual page names other things than the English one: $differing"
grep -q '^\.B KISAKULMA_SOUND_MESSAGES$' <(names "$english") ||
  fail "the manual pages do not name KISAKULMA_SOUND_MESSAGES"

newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -1 | cut -d'"' -f2)
[[ $newest == "$version" ]] || fail "the newest release in the metainfo is $newest, the program is $version"
# A software centre shows the newest release's notes beside its version.
notes=$(awk '/<release / { found = 1 } found { print } found && /\/>|<\/release>/ { exit }' "$metainfo")
grep -q '<description>' <<<"$notes" || fail "the newest release in the metainfo has no notes: $notes"

echo "installed files: ok"
