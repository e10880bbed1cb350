#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The display wrapper's own bound: a test that hangs is ended after --timeout
# with status 124, and the wrapper still stops the display and the window
# manager it started; a stopped (SIGSTOP) process is ended within a bound too.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/lib/processes.sh
source "$here/../../scripts/lib/processes.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { printf 'FAIL: %s\n' "$*" >&2; exit 1; }

# The hanging test says which authority file its display has, then sleeps.
status=0
# shellcheck disable=SC2016 # expanded by the inner shell
"$here/with-display.sh" --wm openbox --timeout 3 -- \
  sh -c 'echo "$XAUTHORITY" >"$1"; exec sleep 600' sh "$work/authority" 2>"$work/err" || status=$?
[ "$status" -eq 124 ] || fail "the wrapper ended with status $status, not 124: $(cat "$work/err")"
authority=$(cat "$work/authority")
[ -n "$authority" ] || fail "the test ran without an authority file"
# The server was started with that file: no process is left that names it.
! pgrep -f -- "-auth $authority" >/dev/null || fail "the display's server still runs after the wrapper ended"
[ ! -e "$authority" ] || fail "the display's authority file was left behind"

sleep 600 &
stopped=$!
kill -STOP "$stopped"
start=$SECONDS
STOP_PROCESSES_PATIENCE=20 stop_processes "$stopped"
! process_running "$stopped" || fail "a stopped process survived stop_processes"
(( SECONDS - start <= 5 )) || fail "stop_processes took $(( SECONDS - start )) s for a stopped process"
echo "the wrapper ends a hanging test in time and stops its display"
