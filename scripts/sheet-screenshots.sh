#!/usr/bin/env bash
# Pictures of both grade sheets, fresh and calculated, as a person sees them:
# each sheet on a virtual display with a window manager, saved under
# docs/screenshots/. For looking at the layout; not a test.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"

ensure_packages "${RUN_PACKAGES[@]}"
build="$TOP/build/screenshots"
say "Building in $build"
configure_and_build "$build" -DCMAKE_BUILD_TYPE=Release
out="$TOP/docs/screenshots"
mkdir -p "$out"

display=:97
Xvfb "$display" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
openbox_pid=
cleanup() {
  [ -n "$openbox_pid" ] && kill "$openbox_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=$display QT_QPA_PLATFORM=xcb
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
openbox_pid=$!
for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

for sheet in gpa GPA2; do
  say "Sheet $sheet"
  "$build/tests/tools/window_preview" "$sheet" "$out/$sheet-fresh.png"
  "$build/tests/tools/window_preview" "$sheet" "$out/$sheet-calculated.png" --calculated
done
# Keep only the window and a little of the desktop around it.
for picture in "$out"/gpa-*.png "$out"/GPA2-*.png; do
  convert "$picture" -trim +repage "$picture" 2>/dev/null || true
done
say "Pictures in $out"
