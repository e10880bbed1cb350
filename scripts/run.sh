#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the program alone (no test suite, the
# packager preset, in build/packager) and starts it. On a desktop whose
# display answers it starts there. Where there is none (no DISPLAY or
# WAYLAND_DISPLAY, as on a server, or one whose server is gone) it starts the
# program on a virtual display of its own, saves a picture of the main menu
# once it stands, and keeps the program running until Ctrl+C.
set -euo pipefail
# shellcheck source=lib/common.sh
source "$(dirname "$0")/lib/common.sh"
# shellcheck source=lib/virtual-display.sh
source "$TOP/scripts/lib/virtual-display.sh"

ensure_packages "${BUILD_PACKAGES[@]}"
build="$TOP/build/packager"
say "Building the program in $build"
build_preset packager
program="$build/bin/tarakumi"

# The Wayland compositor's socket exists.
wayland_answers() {
  [ -n "${WAYLAND_DISPLAY:-}" ] || return 1
  local socket=$WAYLAND_DISPLAY
  [[ $socket == /* ]] || socket=${XDG_RUNTIME_DIR:-/nonexistent}/$socket
  [ -S "$socket" ]
}

# The X server takes a connection within a few seconds.
x11_answers() {
  [ -n "${DISPLAY:-}" ] || return 1
  ensure_packages "${DISPLAY_CHECK_PACKAGES[@]}"
  timeout 5 xdpyinfo >/dev/null 2>&1
}

if wayland_answers || x11_answers; then
  say "Starting the program"
  exec "$program" "$@"
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  say "The display (DISPLAY=${DISPLAY:-}, WAYLAND_DISPLAY=${WAYLAND_DISPLAY:-}) does not answer."
else
  say "No display: neither DISPLAY nor WAYLAND_DISPLAY is set."
fi
ensure_packages "${VIRTUAL_DISPLAY_PACKAGES[@]}"
say "Starting the program on a virtual display (Xvfb, with the openbox window manager)"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
# On a terminal, the display and the program get process groups of their own,
# so that Ctrl+C reaches only this script, which stops the program first and
# then the display it draws on.
if [ -t 0 ]; then set -m; fi
program_pid=
stop_everything() {
  trap - EXIT INT TERM
  set +m
  stop_processes "$program_pid"
  virtual_display_stop
}
trap stop_everything EXIT
trap 'echo; say "Stopping the program and the virtual display"; exit 0' INT TERM

virtual_display_start 1024x768
say "Virtual display $DISPLAY (only clients with its cookie in $XAUTHORITY may connect)"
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
