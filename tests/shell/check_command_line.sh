#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's command line and its name on X11, run on a private display:
# --version and --help answer on the terminal with no display, any other
# argument starts the program as usual, and the windows' class is the
# program's own whatever name it was started by.
#
#   check_command_line.sh PROGRAM VERSION
set -euo pipefail
program=$1
version=$2
work=$(mktemp -d)
pid=
finish() {
  [ -z "$pid" ] || { kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; } || true
  rm -rf "$work"
}
trap finish EXIT
fail() { printf 'FAIL: %s\n' "$*" >&2; exit 1; }

# Answered without a display, on standard output, with status 0.
for option in --version -v; do
  answer=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" "$option") || fail "$option ended with status $?"
  [ "$answer" = "tarakumi $version" ] || fail "$option said \"$answer\""
done
help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --help) || fail "--help ended with status $?"
for option in --help --version; do
  grep -qF -- "$option" <<<"$help" || fail "--help does not list $option: $help"
done
ln -s "$program" "$work/gpa-link"

# window_of PID: the id of the process's first mapped window, once there is one.
window_of() {
  local _ id
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n 1) || true
    [ -n "$id" ] && { printf '%s\n' "$id"; return 0; }
    kill -0 "$1" 2>/dev/null || { cat "$work/out" >&2; fail "the program ended at its start"; }
    sleep 0.1
  done
  fail "no window of the program within 20 s"
}

# Qt's single-dash options are not read as bundles of letters (-reverse holds
# a v), and arguments not ours change nothing.
for arguments in "" "-reverse" "--no-such-option file"; do
  # shellcheck disable=SC2086 # each case is a list of words
  "$work/gpa-link" $arguments >"$work/out" 2>&1 &
  pid=$!
  window=$(window_of "$pid")
  class=$(xprop -id "$window" WM_CLASS)
  [ "$class" = 'WM_CLASS(STRING) = "tarakumi", "tarakumi"' ] || fail "started as gpa-link $arguments: $class"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=
done
echo "command line and window class as expected"
