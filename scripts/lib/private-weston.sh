# SPDX-License-Identifier: GPL-3.0-or-later
# A private Wayland compositor for the tests and the pictures: weston with
# its headless back end (no screen, no input devices), drawing with its CPU
# renderer, on a socket in a runtime folder of its own.
#
#   source scripts/lib/private-weston.sh
#   private_weston_start 1280x800 [--debug]   # exports XDG_RUNTIME_DIR, WAYLAND_DISPLAY
#   ...
#   private_weston_stop
#
# --debug lets weston-screenshooter take pictures of the output.
# shellcheck shell=bash

# shellcheck source=processes.sh
source "$(dirname "${BASH_SOURCE[0]}")/processes.sh"

PRIVATE_WESTON_PID=
PRIVATE_WESTON_RUNTIME=

private_weston_start() {
  local size=${1:-1280x800} extra=() _
  shift || true
  [ "${1:-}" = --debug ] && extra=(--debug)
  if ! command -v weston >/dev/null 2>&1; then
    echo "private weston: weston is not installed" >&2
    return 1
  fi
  PRIVATE_WESTON_RUNTIME=$(mktemp -d)
  chmod 0700 "$PRIVATE_WESTON_RUNTIME"
  export XDG_RUNTIME_DIR=$PRIVATE_WESTON_RUNTIME
  export WAYLAND_DISPLAY=wayland-tarakumi
  weston --backend=headless-backend.so --use-pixman --socket="$WAYLAND_DISPLAY" \
    --width="${size%x*}" --height="${size#*x}" --idle-time=0 "${extra[@]}" \
    --log="$PRIVATE_WESTON_RUNTIME/weston.log" >/dev/null 2>&1 &
  PRIVATE_WESTON_PID=$!
  # Ready once a client can talk to it.
  for _ in $(seq 100); do
    if [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && weston-info >/dev/null 2>&1; then
      return 0
    fi
    kill -0 "$PRIVATE_WESTON_PID" 2>/dev/null || break
    sleep 0.05
  done
  echo "private weston: the compositor did not start; its log:" >&2
  cat "$PRIVATE_WESTON_RUNTIME/weston.log" >&2 2>/dev/null || true
  private_weston_stop
  return 1
}

private_weston_stop() {
  stop_processes "$PRIVATE_WESTON_PID"
  PRIVATE_WESTON_PID=
  if [ -n "$PRIVATE_WESTON_RUNTIME" ]; then
    rm -rf "$PRIVATE_WESTON_RUNTIME"
    PRIVATE_WESTON_RUNTIME=
  fi
}
