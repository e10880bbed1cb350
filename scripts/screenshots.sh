#!/usr/bin/env bash
# Starts the program on a virtual display with a window manager (openbox) and
# saves what a person sees: the splash, then the main menu once it has grown.
# Pictures go to docs/screenshots/. Not a test: look at them.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"

ensure_packages "${RUN_PACKAGES[@]}"
build="$TOP/build/screenshots"
out="$TOP/docs/screenshots"
say "Building in $build"
cmake -S "$TOP" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target tarakumi >/dev/null
mkdir -p "$out"

display=:$(( 90 + RANDOM % 9 ))
pids=()
stop_all() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap stop_all EXIT

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
pids+=($!)
# openbox is ready once it names itself on the root window.
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

unset QT_QPA_PLATFORM
"$build/src/shell/tarakumi" &
pids+=($!)

sleep 1.0
import -window root "$out/splash.png"
say "Saved $out/splash.png"
# The hand-over comes at 1.8 s; the growth takes a fraction of a second.
sleep 2.0
import -window root "$out/main-menu.png"
say "Saved $out/main-menu.png"
