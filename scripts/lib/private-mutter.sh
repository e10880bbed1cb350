# SPDX-License-Identifier: GPL-3.0-or-later
# A private GNOME compositor for the tests: mutter on Wayland with no screen
# (its headless back end and one virtual monitor) and no X server, on a
# socket in a runtime folder of its own. Run it inside a private D-Bus
# session (dbus-run-session): mutter takes names on the session bus.
#
#   source scripts/lib/private-mutter.sh
#   private_mutter_start 1280x1024   # exports XDG_RUNTIME_DIR, WAYLAND_DISPLAY
#   ...
#   private_mutter_stop
# shellcheck shell=bash

# shellcheck source=processes.sh
source "$(dirname "${BASH_SOURCE[0]}")/processes.sh"

PRIVATE_MUTTER_PID=
PRIVATE_MUTTER_RUNTIME=

private_mutter_start() {
  local size=${1:-1280x1024} _
  if ! command -v mutter >/dev/null 2>&1; then
    echo "private mutter: mutter is not installed" >&2
    return 1
  fi
  PRIVATE_MUTTER_RUNTIME=$(mktemp -d)
  chmod 0700 "$PRIVATE_MUTTER_RUNTIME"
  export XDG_RUNTIME_DIR=$PRIVATE_MUTTER_RUNTIME
  export WAYLAND_DISPLAY=wayland-tarakumi
  mutter --headless --wayland --no-x11 --virtual-monitor "$size" --wayland-display "$WAYLAND_DISPLAY" \
    >"$PRIVATE_MUTTER_RUNTIME/mutter.log" 2>&1 &
  PRIVATE_MUTTER_PID=$!
  # Ready once its socket is there (the monitor is set up before).
  for _ in $(seq 400); do
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && return 0
    kill -0 "$PRIVATE_MUTTER_PID" 2>/dev/null || break
    sleep 0.05
  done
  echo "private mutter: the compositor did not start; its log:" >&2
  cat "$PRIVATE_MUTTER_RUNTIME/mutter.log" >&2 2>/dev/null || true
  private_mutter_stop
  return 1
}

private_mutter_stop() {
  stop_processes "$PRIVATE_MUTTER_PID"
  PRIVATE_MUTTER_PID=
  if [ -n "$PRIVATE_MUTTER_RUNTIME" ]; then
    rm -rf "$PRIVATE_MUTTER_RUNTIME"
    PRIVATE_MUTTER_RUNTIME=
  fi
}
