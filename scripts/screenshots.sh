#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Pictures of every window as a person sees them, at scale 1 and at
# QT_SCALE_FACTOR=2: the splash, the main menu, both sheets fresh and
# calculated and the about window, each on a virtual display with a window
# manager (openbox). Saved as docs/screenshots/NAME-1x.png and NAME-2x.png,
# for looking at the layout, the text and the icons; not a test. Taken again
# under a dark desktop theme (Qt's GTK platform theme with Adwaita:dark) as
# NAME-dark-1x.png and NAME-dark-2x.png: the windows keep their light colours.
# Then the main menu and a calculated sheet on a Wayland compositor (weston,
# headless), the whole output: wayland-main-menu.png and wayland-gpa-calculated.png.
set -euo pipefail
# shellcheck source=lib/common.sh
source "$(dirname "$0")/lib/common.sh"
source "$TOP/scripts/lib/virtual-display.sh"
source "$TOP/scripts/lib/private-weston.sh"

ensure_packages "${RUN_PACKAGES[@]}" "${SCREENSHOT_PACKAGES[@]}" weston
build="$TOP/build/screenshots"
say "Building in $build"
cmake -S "$TOP" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target window_preview >/dev/null
out="$TOP/docs/screenshots"
mkdir -p "$out"

trap 'virtual_display_stop; private_weston_stop' EXIT
# Big enough for a sheet at scale 2 with its frame.
virtual_display_start 1600x1200
export QT_QPA_PLATFORM=xcb

# preview SCALE PICTURE WINDOW [--calculated]; THEME=dark for the dark desktop
preview() {
  local scale=$1 picture=$2 window=$3; shift 3
  local name=$picture-${THEME:+$THEME-}${scale}x.png
  if [ "${THEME:-}" = dark ]; then
    QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark QT_SCALE_FACTOR=$scale \
      "$build/bin/window_preview" "$window" "$out/$name" "$@"
  else
    QT_SCALE_FACTOR=$scale "$build/bin/window_preview" "$window" "$out/$name" "$@"
  fi
  say "Saved $out/$name"
}

for THEME in "" dark; do
  for scale in 1 2; do
    preview "$scale" splash splash
    preview "$scale" main-menu main
    preview "$scale" gpa-fresh gpa
    preview "$scale" gpa-calculated gpa --calculated
    preview "$scale" GPA2-fresh GPA2
    preview "$scale" GPA2-calculated GPA2 --calculated
    preview "$scale" about about
  done
done

virtual_display_stop
private_weston_start 1024x768 --debug
# wayland_preview PICTURE WINDOW [--calculated]
wayland_preview() {
  local picture=$1 window=$2; shift 2
  QT_QPA_PLATFORM=wayland "$build/bin/window_preview" "$window" "$out/wayland-$picture.png" "$@"
  say "Saved $out/wayland-$picture.png"
}
wayland_preview main-menu main
wayland_preview gpa-calculated gpa --calculated
