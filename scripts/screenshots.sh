#!/usr/bin/env bash
# Starts the program on a virtual display with a window manager (openbox) and
# saves what a person sees: the splash, then the main menu once it has grown.
# Pictures go to docs/screenshots/. Not a test: look at them.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
source "$TOP/scripts/lib/virtual-display.sh"

ensure_packages "${RUN_PACKAGES[@]}"
build="$TOP/build/screenshots"
out="$TOP/docs/screenshots"
say "Building in $build"
cmake -S "$TOP" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target tarakumi >/dev/null
mkdir -p "$out"

program_pid=
stop_all() {
  if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; wait "$program_pid" 2>/dev/null || true; fi
  virtual_display_stop
}
trap stop_all EXIT
virtual_display_start 1024x768

unset QT_QPA_PLATFORM
"$build/src/shell/tarakumi" &
program_pid=$!

sleep 1.0
import -window root "$out/splash.png"
say "Saved $out/splash.png"
wait_for_standing_window "القائمة الرئيسية" 20 >/dev/null
import -window root "$out/main-menu.png"
say "Saved $out/main-menu.png"
