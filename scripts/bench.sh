#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the benchmarks and runs them: interleaved repetitions, medians, on one
# core, so that the ratios printed at the end are steady on a busy machine.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
source "$TOP/scripts/lib/virtual-display.sh"

ensure_packages "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
build="$TOP/build/bench"
configure_and_build "$build" -DCMAKE_BUILD_TYPE=Release -DTARAKUMI_BENCH=ON
core=$(( $(nproc) - 1 ))
for bench in "$build"/bench/bench_*; do
  # Google Benchmark programs only; the start-up benchmark comes below.
  [ -f "$bench" ] && [ -x "$bench" ] || continue
  say "$(basename "$bench")"
  taskset -c "$core" "$bench" --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true
done

# Start-up: whole processes, the program beside a bare Qt window. Then memory
# over a long session: 10,000 cycles of sheet, about and print (a few minutes).
say "startup_bench (offscreen)"
QT_QPA_PLATFORM=offscreen taskset -c "$core" "$build/bench/startup_bench" 20
say "cycle_memory (offscreen)"
QT_QPA_PLATFORM=offscreen taskset -c "$core" "$build/bench/cycle_memory" 10000
say "splash_timer (offscreen)"
QT_QPA_PLATFORM=offscreen taskset -c "$core" "$build/bench/splash_timer" 10
if command -v Xvfb >/dev/null 2>&1; then
  trap virtual_display_stop EXIT
  virtual_display_start 1024x768
  say "startup_bench (Xvfb $DISPLAY, openbox)"
  QT_QPA_PLATFORM=xcb taskset -c "$core" "$build/bench/startup_bench" 20
  say "cycle_memory (Xvfb $DISPLAY, openbox)"
  QT_QPA_PLATFORM=xcb taskset -c "$core" "$build/bench/cycle_memory" 10000
  say "splash_timer (Xvfb $DISPLAY, openbox)"
  QT_QPA_PLATFORM=xcb taskset -c "$core" "$build/bench/splash_timer" 10
fi
