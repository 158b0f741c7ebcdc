#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs each fuzzer of fuzz/ for a set time and prints its executions and
# findings. The findings of a run (inputs that crashed, hung or allocated too
# much) are kept in BUILD/fuzz/findings-NAME/DATE-TIME/, the inputs that
# reached new code in BUILD/fuzz/corpus-NAME/, which the next run starts from.
#
#   bench/fuzz.sh [SECONDS for each fuzzer, 300] [BUILD folder, build-fuzz] [NAME ...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
build=${2:-build-fuzz}
shift $(($# < 2 ? $# : 2))
names=("$@")
[[ ${#names[@]} -eq 0 ]] && names=(settingsfile picturefile bookfile)

tools/install-deps fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DKISAKULMA_FUZZ=ON -DKISAKULMA_TESTS=OFF -DKISAKULMA_BENCH=OFF >/dev/null
cmake --build "$build" --target "${names[@]/#/fuzz_}" >/dev/null

# The picture of Ammu may take 4 MB; twice that for one allocation is a finding.
# A book's slots reach 11 MB at the deepest the layout allows.
declare -A limits=([settingsfile]=512 [picturefile]=8 [bookfile]=64)

status=0
for name in "${names[@]}"; do
  corpus=$build/fuzz/corpus-$name
  findings=$build/fuzz/findings-$name/$(date +%Y%m%d-%H%M%S)
  log=$build/fuzz/$name.log
  mkdir -p "$corpus" "$findings"
  started=$SECONDS
  # Nice, and one job: the machine is shared.
  nice -n 10 "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -malloc_limit_mb="${limits[$name]}" -print_final_stats=1 \
    -dict="fuzz/$name.dict" -artifact_prefix="$findings/" "$corpus" "fuzz/seeds/$name" \
    >"$log" 2>&1 || true
  elapsed=$((SECONDS - started))
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  mapfile -t found < <(find "$findings" -type f | sort)
  printf '%-14s %6s s  %10s executions  %6s per second  %5s inputs in the corpus  %d findings\n' \
    "$name" "$elapsed" "${executions:-?}" "${speed:-?}" "$(find "$corpus" -type f | wc -l)" \
    "${#found[@]}"
  for f in "${found[@]}"; do
    echo "  $f"
  done
  if [[ ${#found[@]} -gt 0 ]]; then
    grep -m3 -E 'ERROR|SUMMARY|^[a-z].*: ' "$log" | sed 's/^/    /' || true
    status=1
  fi
done
exit $status
