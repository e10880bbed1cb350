# SPDX-License-Identifier: GPL-3.0-or-later
# Background processes that the helpers in this folder start and stop.
# shellcheck shell=bash

# stop_processes PID...: ends each and waits for it, the last one first, so a
# client (a window manager, a screen reader) goes before the server it uses.
# Empty ids and processes that have already gone are passed over.
stop_processes() {
  local pids=("$@") i
  for (( i = ${#pids[@]} - 1; i >= 0; i-- )); do
    [ -n "${pids[i]}" ] || continue
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
}
