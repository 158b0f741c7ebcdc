#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The README's way to a package, step by step as a new user takes it: a copy
# of the source as a clone holds it, the build that ./run makes (started with
# no desktop, so the program it starts says so and ends), then the README's
# own cpack line in build/, which must write the package the README names,
# holding every file the program is installed with. The install into a
# folder follows the same build.
#   check_readme_install.sh SOURCE_DIR
set -euo pipefail
source=$1
fail() { echo "$*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
clone=$work/kisakulma
mkdir "$clone"
# What a clone would hold: the files git keeps, as they stand now, and any new
# ones not ignored; without git, everything but the build folders.
if git -C "$source" rev-parse --git-dir >/dev/null 2>&1; then
  git -C "$source" ls-files -z --cached --others --exclude-standard |
    (cd "$source" && while IFS= read -r -d '' f; do
      if [[ -e $f ]]; then printf '%s\0' "$f"; fi
    done) | tar -C "$source" --null -T - -cf - | tar -C "$clone" -xf -
else
  tar -C "$source" --exclude=./build --exclude='./build-*' -cf - . | tar -C "$clone" -xf -
fi

unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
set +e
(cd "$clone" && ./run) >"$work/run.log" 2>&1
status=$?
set -e
[[ $status == 1 ]] && grep -q "graafisen työpöydän" "$work/run.log" ||
  fail "./run ended with status $status: $(tail -n 30 "$work/run.log")"

# The README's line, run as it stands: "    cd build && cpack   # writes NAME".
line=$(grep -m1 '^ *cd build && cpack  *# writes ' "$clone/README.md") ||
  fail "the README has no line 'cd build && cpack  # writes ...'"
command=${line%%#*}
named=${line##*writes }
(cd "$clone" && bash -c "$command") >"$work/cpack.log" 2>&1 ||
  fail "'$command' failed: $(tail -n 30 "$work/cpack.log")"
arch=$(dpkg --print-architecture)
deb=$clone/build/${named/_amd64./_$arch.}
[[ -f $deb ]] || fail "no package $deb; build/ holds: $(cd "$clone/build" && echo *.deb)"

multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
id=fi.kisakulma.kisakulma
expected=(
  /usr/games/kisakulma
  "/usr/lib/$multiarch/kisakulma/libkisakulma_sound.so"
  "/usr/share/applications/$id.desktop"
  /usr/share/doc/kisakulma/changelog.gz
  /usr/share/doc/kisakulma/copyright
  "/usr/share/icons/hicolor/scalable/apps/$id.svg"
  /usr/share/kisakulma/connectfour-openings.book
  /usr/share/lintian/overrides/kisakulma
  /usr/share/man/fi/man6/kisakulma.6.gz
  /usr/share/man/man6/kisakulma.6.gz
  "/usr/share/metainfo/$id.metainfo.xml"
)
for size in 16 32 48 64 128 256; do
  expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
files=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -n 's|^\./|/|; /[^/]$/p' | sort)
want=$(printf '%s\n' "${expected[@]}" | sort)
[[ $files == "$want" ]] || fail "the package's files differ from those expected:
$(diff <(echo "$want") <(echo "$files") | grep '^[<>]')"
# Nothing empty: a file installed before it was made would be.
root=$work/root
dpkg-deb -x "$deb" "$root"
for f in "${expected[@]}"; do
  [[ -s $root$f ]] || fail "the package's $f is empty"
done

# The other way, into a folder, from the same build (without sudo).
cmake --install "$clone/build" --prefix "$work/prefix" --strip >"$work/install.log" 2>&1 ||
  fail "cmake --install failed after ./run: $(tail -n 30 "$work/install.log")"
for f in bin/kisakulma share/man/man6/kisakulma.6.gz share/man/fi/man6/kisakulma.6.gz \
  "share/icons/hicolor/16x16/apps/$id.png"; do
  [[ -s $work/prefix/$f ]] || fail "cmake --install after ./run did not install $f"
done
echo "the README's package: ok"
