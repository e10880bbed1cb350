# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the test wrappers that start a display or a compositor.
# shellcheck shell=bash

# run_bounded SECONDS PROGRAM [ARGS...]: the program, ended (SIGTERM, SIGKILL
# 5 s later, status 124) after SECONDS if they are given (not empty), so that
# the wrapper still cleans up before ctest's own timeout would kill it.
run_bounded() {
  local bound=$1 status=0
  shift
  [ -n "$bound" ] || { "$@"; return; }
  timeout --kill-after=5 "$bound" "$@" || status=$?
  [ "$status" -ne 124 ] || echo "$(basename "$0"): $1 did not end within $bound s: stopped" >&2
  return "$status"
}
