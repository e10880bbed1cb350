#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the benchmarks and runs them: interleaved repetitions, medians, on one
# core, so that the ratios printed at the end are steady on a busy machine.
set -euo pipefail
# shellcheck source=lib/common.sh
source "$(dirname "$0")/lib/common.sh"
source "$TOP/scripts/lib/virtual-display.sh"

ensure_packages "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
build="$TOP/build/bench"
configure_and_build "$build" -DCMAKE_BUILD_TYPE=Release -DTARAKUMI_BENCH=ON
core=$(( $(nproc) - 1 ))
for bench in "$build"/bin/bench_*; do
  # Google Benchmark programs only; the start-up benchmark comes below.
  [[ -f $bench && -x $bench ]] || continue
  say "$(basename "$bench")"
  taskset -c "$core" "$bench" --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true
done

# Whole processes on one platform: start-up beside a bare Qt window, memory
# over a long session (10,000 cycles of sheet, about and print: a few
# minutes), the splash's timer, and long pastes into a filtered input.
process_benchmarks() {
  local platform=$1 label=$2 run
  local name args
  for run in "startup_bench 20" "cycle_memory 10000" "splash_timer 10" "paste_filter 1000 10000 100000"; do
    read -r name args <<<"$run"
    say "$name ($label)"
    # shellcheck disable=SC2086 # the arguments are separate words
    QT_QPA_PLATFORM=$platform taskset -c "$core" "$build/bin/$name" $args
  done
}

process_benchmarks offscreen offscreen
if command -v Xvfb >/dev/null 2>&1; then
  trap virtual_display_stop EXIT
  virtual_display_start 1024x768
  process_benchmarks xcb "Xvfb $DISPLAY, openbox"
fi
