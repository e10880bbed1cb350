#!/usr/bin/env bash
# Builds the benchmarks and runs them: interleaved repetitions, medians, on one
# core, so that the ratios printed at the end are steady on a busy machine.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"

ensure_packages "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
build="$TOP/build/bench"
configure_and_build "$build" -DCMAKE_BUILD_TYPE=Release -DTARAKUMI_BENCH=ON
core=$(( $(nproc) - 1 ))
for bench in "$build"/bench/bench_*; do
  [ -f "$bench" ] && [ -x "$bench" ] || continue
  say "$(basename "$bench")"
  taskset -c "$core" "$bench" --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true
done
