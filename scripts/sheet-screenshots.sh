#!/usr/bin/env bash
# Pictures of both grade sheets, fresh and calculated, as a person sees them:
# each sheet on a virtual display with a window manager, saved under
# docs/screenshots/. For looking at the layout; not a test.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
source "$TOP/scripts/lib/virtual-display.sh"

ensure_packages "${RUN_PACKAGES[@]}"
build="$TOP/build/screenshots"
say "Building in $build"
configure_and_build "$build" -DCMAKE_BUILD_TYPE=Release
out="$TOP/docs/screenshots"
mkdir -p "$out"

trap virtual_display_stop EXIT
virtual_display_start 800x600
export QT_QPA_PLATFORM=xcb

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
