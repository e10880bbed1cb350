#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a libFuzzer target for its smoke run and reports the coverage it ended
# with. Fails when the target fails or when it ended below MIN_EDGES.
#
#   smoke.sh MIN_EDGES FUZZER [libFuzzer arguments...]
set -uo pipefail
min_edges=$1 fuzzer=$2
shift 2
log=$(mktemp)
trap 'rm -f "$log"' EXIT

"$fuzzer" "$@" >"$log" 2>&1
status=$?
cat "$log"
[ "$status" -eq 0 ] || exit "$status"

# libFuzzer's status lines read "#1234 NEW cov: 456 ft: ..."; the last one
# holds the final figure.
edges=$(grep -oE 'cov: [0-9]+' "$log" | tail -n 1 | grep -oE '[0-9]+')
[ -n "$edges" ] || { echo "FAIL: no coverage line in the fuzzer's output" >&2; exit 1; }
echo "$(basename "$fuzzer"): final coverage cov: $edges edges"
if [ "$edges" -lt "$min_edges" ]; then
  echo "FAIL: $edges edges, fewer than $min_edges: the code under test is not instrumented" >&2
  exit 1
fi
