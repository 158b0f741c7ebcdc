#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The .deb built twice from this source, in two folders of different names
# and depths and with no SOURCE_DATE_EPOCH, gives the same bytes, and nothing
# it installs names the source folder or a build folder. Each build holds only
# what the package does: no tests, no benchmarks.
#   check_reproducible.sh CMAKE CPACK SOURCE_DIR GENERATOR BUILD_TYPE COMPILER WERROR
set -euo pipefail
cmake=$1 cpack=$2 source=$3 generator=$4 type=$5 compiler=$6 werror=$7
fail() { echo "$*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset SOURCE_DATE_EPOCH
builds=("$work/a" "$work/another/build of the package")
package() {  # BUILD_DIR
  "$cmake" -S "$source" -B "$1" -G "$generator" -DCMAKE_BUILD_TYPE="$type" \
    -DCMAKE_CXX_COMPILER="$compiler" -DKISAKULMA_WERROR="$werror" \
    -DKISAKULMA_TESTS=OFF -DKISAKULMA_BENCH=OFF &&
    "$cmake" --build "$1" &&
    "$cpack" --config "$1/CPackConfig.cmake" -B "$1/out"
}
# At the same time: on a machine of many cores, half the time.
pids=()
for build in "${builds[@]}"; do
  mkdir -p "$(dirname "$build")"
  package "$build" >"$build.log" 2>&1 &
  pids+=($!)
done
for i in "${!builds[@]}"; do
  wait "${pids[$i]}" || fail "the build in ${builds[$i]} failed: $(tail -n 30 "${builds[$i]}.log")"
done

debs=()
for build in "${builds[@]}"; do
  found=("$build"/out/*.deb)
  [[ ${#found[@]} -eq 1 && -f ${found[0]} ]] || fail "cpack wrote no single .deb in $build/out"
  debs+=("${found[0]}")
  dpkg-deb -R "${found[0]}" "$build/unpacked"
done
if ! cmp -s "${debs[0]}" "${debs[1]}"; then
  differing=$(diff -rq "${builds[0]}/unpacked" "${builds[1]}/unpacked" | sed "s|${builds[0]}/unpacked||") || true
  fail "two builds of one source give different packages; ${differing:-the files are the same, the archives not}"
fi

# Every file, and the archive's members, dated by the changelog's top entry:
# the two builds may well have run in the same second.
release=$(TZ=UTC date -d "@$(dpkg-parsechangelog -l "$source/packaging/changelog" -S Timestamp)" '+%Y-%m-%d %H:%M:%S')
dated=$({ dpkg-deb --fsys-tarfile "${debs[0]}" | TZ=UTC tar -tv --full-time
  dpkg-deb --ctrl-tarfile "${debs[0]}" | TZ=UTC tar -tv --full-time; } | awk '{ print $4, $5 }' | sort -u)
[[ $dated == "$release" ]] || fail "the package's files are dated ${dated//$'\n'/, }, not $release"
members=$(TZ=UTC ar tv "${debs[0]}" | awk '{ print $5, $4, $6, $7 }' | sort -u)
[[ $members == "$(TZ=UTC date -d "$release" '+%-d %b %H:%M %Y')" ]] ||
  fail "the package's members are dated ${members//$'\n'/, }, not $release"

# In a binary, a path may be stored in 8-bit characters or in 16-bit ones (a
# Qt string literal).
for build in "${builds[@]}"; do
  find "$build/unpacked" -type f | while IFS= read -r file; do
    { strings -a "$file"; strings -a -el "$file"; } >"$work/strings"
    for folder in "$source" "$work"; do
      ! grep -qF "$folder" "$work/strings" || fail "${file#"$build"/unpacked} names the folder $folder"
    done
  done
done
echo "reproducible package: ok"
