#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Run on a private display by with-display.sh: the display takes a client
# that shows the cookie of its authority file and refuses one that does not,
# and the file is readable by this user alone.
set -euo pipefail
fail() { printf 'FAIL: %s\n' "$*" >&2; exit 1; }
[ -n "${XAUTHORITY:-}" ] || fail "no XAUTHORITY for $DISPLAY"
xdpyinfo >/dev/null 2>&1 || fail "$DISPLAY refuses a client with its cookie"
! env XAUTHORITY=/dev/null xdpyinfo >/dev/null 2>&1 || fail "$DISPLAY takes a client without a cookie"
! env -u XAUTHORITY HOME=/nonexistent xdpyinfo >/dev/null 2>&1 || fail "$DISPLAY takes a client without a cookie"
[ "$(stat -c %a "$(dirname "$XAUTHORITY")")" = 700 ] || fail "the authority file's folder is open to others"
echo "$DISPLAY takes only clients with its cookie"
