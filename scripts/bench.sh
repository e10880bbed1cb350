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

# With BENCH_LARGE_FONTS=1 the start-up is measured once more with the Noto
# families as a desktop may have them (some 2,500 fonts): unpacked into the
# build tree and added by a fontconfig file of its own, for measuring only,
# never installed.
large_font_config() {
  local dir="$build/large-fonts" deb
  if [ ! -f "$dir/fonts.conf" ]; then
    mkdir -p "$dir/debs" "$dir/root"
    (cd "$dir/debs" && apt-get download fonts-noto-core fonts-noto-extra fonts-noto-ui-core \
      fonts-noto-ui-extra fonts-noto-mono >/dev/null)
    for deb in "$dir"/debs/*.deb; do dpkg-deb -x "$deb" "$dir/root"; done
    # dpkg-deb keeps the packages' dates, by which fontconfig would take a
    # cache made before the files were there.
    find "$dir/root" -type d -exec touch {} +
    cat >"$dir/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include>/etc/fonts/fonts.conf</include>
  <dir>$dir/root</dir>
  <cachedir>$dir/cache</cachedir>
</fontconfig>
CONF
  fi
  echo "$dir/fonts.conf"
}

# Whole processes on one platform: start-up beside a bare Qt window and a
# window that draws the main menu's texts, memory over a long session (10,000
# cycles of sheet, about and print: a few minutes), the splash's timer, long
# pastes into a filtered input, and the start-up pictures read our way and Qt's.
process_benchmarks() {
  local platform=$1 label=$2 run
  local name args
  for run in "startup_bench 20" "cycle_memory 10000" "splash_timer 10" "paste_filter 1000 10000 100000" "picture_reading 21"; do
    read -r name args <<<"$run"
    say "$name ($label)"
    # shellcheck disable=SC2086 # the arguments are separate words
    QT_QPA_PLATFORM=$platform taskset -c "$core" "$build/bin/$name" $args
  done
  if [ "${BENCH_LARGE_FONTS:-0}" = 1 ]; then
    say "startup_bench ($label, the Noto families added)"
    FONTCONFIG_FILE=$(large_font_config) QT_QPA_PLATFORM=$platform taskset -c "$core" \
      "$build/bin/startup_bench" 20
  fi
}

process_benchmarks offscreen offscreen
if command -v Xvfb >/dev/null 2>&1; then
  trap virtual_display_stop EXIT
  virtual_display_start 1024x768
  process_benchmarks xcb "Xvfb $DISPLAY, openbox"
fi
