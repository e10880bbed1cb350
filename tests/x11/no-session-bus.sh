#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program started on an X display with no session bus and no runtime
# directory (a bare X session, or a program run over ssh -X), with an empty
# home: it opens the main menu and a sheet, whose menu bar makes Qt ask for the
# bus too, and is then ended. It must leave no bus behind (libdbus would start
# dbus-launch and a dbus-daemon of its own), write nothing under $HOME, make no
# runtime directory under $TMPDIR, and say once on stderr why a screen reader
# cannot reach it. Started again in a private session bus, it says nothing of
# the kind.
#
#   no-session-bus.sh PROGRAM
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/lib/virtual-display.sh
source "$here/../../scripts/lib/virtual-display.sh"

program=${1:?no program given}
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Without dbus-launch libdbus cannot start a bus, and the check would prove nothing.
if ! command -v dbus-launch >/dev/null 2>&1; then
  echo "FAIL: dbus-launch (package dbus-x11) is missing, so a started bus could not be seen"
  exit 1
fi

work=$(mktemp -d)
program_pid=
cleanup() {
  stop_processes "$program_pid"
  virtual_display_stop
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/home" "$work/tmp"
virtual_display_start 1024x768 openbox || exit 1

# Processes whose environment names the private home: the program, and any
# bus it made, which would have inherited its environment.
processes_of_the_run() {
  local environ pid
  for environ in /proc/[0-9]*/environ; do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    if { tr "\\0" "\\n" <"$environ"; } 2>/dev/null | grep -qxF "HOME=$work/home"; then
      printf '%s %s\n' "$pid" "$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
    fi
  done
}

# Starts the program with the given environment changes (env arguments),
# opens the 4-point sheet from the main menu and ends the program by a signal
# once the sheet stands. Its stderr goes to $work/stderr.
run_program() {
  env "$@" HOME="$work/home" TMPDIR="$work/tmp" QT_QPA_PLATFORM=xcb "$program" \
    >/dev/null 2>"$work/stderr" &
  program_pid=$!
  local menu
  if ! menu=$(wait_for_standing_window "القائمة الرئيسية" 30); then
    fail "the main menu did not come"
  else
    # The 4-point button, Command1 in Frame1: its centre at 175, 76 of the
    # window. The pointer rests there a moment before the click, as a hand's does.
    local geometry x y
    geometry=$(xdotool getwindowgeometry --shell "$menu")
    x=$(sed -n 's/^X=//p' <<<"$geometry")
    y=$(sed -n 's/^Y=//p' <<<"$geometry")
    xdotool mousemove "$((x + 175))" "$((y + 76))"
    sleep 0.3
    xdotool click 1
    wait_for_standing_window "برنامج المعدل التراكمي لطلاب الجامعة" 30 >/dev/null ||
      fail "the sheet did not come"
  fi
  stop_processes "$program_pid"
  program_pid=
}

note="no session bus (DBUS_SESSION_BUS_ADDRESS is not set), so no screen reader can reach the program"

run_program -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR -u AT_SPI_BUS_ADDRESS
sleep 1 # a bus that libdbus had started would be standing by now
left=$(processes_of_the_run)
if [ -n "$left" ]; then
  fail "processes left behind: $left"
  # shellcheck disable=SC2046 # one id a word
  kill $(cut -d' ' -f1 <<<"$left") 2>/dev/null
fi
written=$(find "$work/home" "$work/tmp" -mindepth 1)
[ -z "$written" ] || fail "written: $written"
[ "$(grep -cF "$note" "$work/stderr")" = 1 ] || fail "the note is not on stderr once: $(cat "$work/stderr")"
if grep -vF "$note" "$work/stderr" | grep -q .; then
  fail "more on stderr than the note: $(cat "$work/stderr")"
fi

# With a session bus (a private one) the program says nothing of the kind.
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || fail "no private session bus"
bus_address=$(sed -n 1p <<<"$bus")
bus_pid=$(sed -n 2p <<<"$bus")
run_program -u XDG_RUNTIME_DIR -u AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS="$bus_address"
[ -n "$bus_pid" ] && kill "$bus_pid"
if grep -qF "$note" "$work/stderr"; then
  fail "the note came with a session bus"
fi
written=$(find "$work/home" "$work/tmp" -mindepth 1)
[ -z "$written" ] || fail "written with a session bus: $written"

if [ "$failures" -gt 0 ]; then
  exit 1
fi
echo "PASS: no bus started, nothing written, the note said once"
