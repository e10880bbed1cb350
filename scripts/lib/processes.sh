# SPDX-License-Identifier: GPL-3.0-or-later
# Background processes that the helpers in this folder start and stop.
# shellcheck shell=bash

# How long a process is given to end after SIGTERM before SIGKILL, in tenths
# of a second.
STOP_PROCESSES_PATIENCE=${STOP_PROCESSES_PATIENCE:-50}

# True while the process exists and is not a zombie waiting to be reaped.
process_running() {
  local state
  state=$(cut -d' ' -f3 "/proc/$1/stat" 2>/dev/null) || return 1
  [ -n "$state" ] && [ "$state" != Z ]
}

# stop_processes PID...: ends each and waits for it, the last one first, so a
# client (a window manager, a screen reader) goes before the server it uses.
# A stopped process (SIGSTOP) is continued so that it can take the SIGTERM;
# one still running after STOP_PROCESSES_PATIENCE gets SIGKILL. Empty ids and
# processes that have already gone are passed over.
stop_processes() {
  local pids=("$@") i pid tries
  for (( i = ${#pids[@]} - 1; i >= 0; i-- )); do
    pid=${pids[i]}
    [ -n "$pid" ] || continue
    kill -TERM "$pid" 2>/dev/null || true
    kill -CONT "$pid" 2>/dev/null || true
    for (( tries = 0; tries < STOP_PROCESSES_PATIENCE; tries++ )); do
      process_running "$pid" || break
      sleep 0.1
    done
    if process_running "$pid"; then
      echo "process $pid did not end on SIGTERM: killed" >&2
      kill -KILL "$pid" 2>/dev/null || true
    fi
    # Reaps our own children; returns at once for any other process.
    wait "$pid" 2>/dev/null || true
  done
}
