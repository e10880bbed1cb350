#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the program and starts it. Where there is
# no display (neither DISPLAY nor WAYLAND_DISPLAY is set, as on a server) it
# starts the program on a virtual display, saves a picture of the main menu
# once it stands, and keeps the program running until Ctrl+C.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
source "$TOP/scripts/lib/virtual-display.sh"

ensure_packages "${RUN_PACKAGES[@]}"
build="$TOP/build/release"
say "Building in $build"
configure_and_build "$build" -DCMAKE_BUILD_TYPE=Release
program="$build/bin/tarakumi"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  say "Starting the program"
  exec "$program" "$@"
fi

say "No display: neither DISPLAY nor WAYLAND_DISPLAY is set."
say "Starting the program on a virtual display (Xvfb, with the openbox window manager)"
program_pid=
stop_everything() {
  trap - EXIT INT TERM
  stop_processes "$program_pid"
  virtual_display_stop
}
trap stop_everything EXIT
trap 'echo; say "Stopping the program and the virtual display"; exit 0' INT TERM

virtual_display_start 1024x768
say "Virtual display $DISPLAY"
unset QT_QPA_PLATFORM
"$program" "$@" &
program_pid=$!

# The splash stands for 1.8 s, then the main menu grows to its size.
if ! window=$(wait_for_standing_window "القائمة الرئيسية" 20); then
  say "The main menu did not appear within 20 s"
  exit 1
fi
picture="$TOP/build/main-menu.png"
import -window root "$picture"
say "The main menu stands (window $window). Picture of the screen: $picture"
say "The program keeps running on $DISPLAY; press Ctrl+C to stop it."
wait "$program_pid" || true
program_pid=
say "The program has ended"
