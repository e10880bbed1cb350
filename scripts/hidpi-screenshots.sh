#!/usr/bin/env bash
# Pictures of every window at scale 1 and at QT_SCALE_FACTOR=2, as a person
# sees them: the splash, the main menu, both sheets fresh and calculated and
# the about window, each on a virtual display with a window manager (openbox).
# Saved as docs/screenshots/NAME-1x.png and NAME-2x.png. For looking at the
# layout, the text and the icons at both scales; not a test.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"

ensure_packages "${RUN_PACKAGES[@]}"
build="$TOP/build/screenshots"
say "Building in $build"
cmake -S "$TOP" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target window_preview >/dev/null
out="$TOP/docs/screenshots"
mkdir -p "$out"

display=:$(( 80 + RANDOM % 9 ))
pids=()
stop_all() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap stop_all EXIT

# Big enough for a sheet at scale 2 with its frame.
Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display QT_QPA_PLATFORM=xcb
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

# preview SCALE PICTURE WINDOW [--calculated]
preview() {
  local scale=$1 picture=$2 window=$3; shift 3
  QT_SCALE_FACTOR=$scale "$build/tests/tools/window_preview" "$window" "$out/$picture-${scale}x.png" "$@"
  say "Saved $out/$picture-${scale}x.png"
}

for scale in 1 2; do
  preview "$scale" splash splash
  preview "$scale" main-menu main
  preview "$scale" gpa-fresh gpa
  preview "$scale" gpa-calculated gpa --calculated
  preview "$scale" GPA2-fresh GPA2
  preview "$scale" GPA2-calculated GPA2 --calculated
  preview "$scale" about about
done
