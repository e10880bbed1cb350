#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one test program on a private virtual X display with a window manager,
# for the tests that judge what the window manager does (frames, focus,
# activation, real key and mouse events):
#
#   with-display.sh [--size WxH] [--wm openbox|icewm|xfwm4|twm|none] [--atspi] [--timeout S] -- PROGRAM [ARGS...]
#
# --atspi runs it all in a private D-Bus session with its own accessibility
# bus, and has Qt report to it, for tests that listen as a screen reader does.
#
# The display and the window manager are stopped when the program ends; the
# program's exit status is this script's. --timeout ends the program (SIGTERM,
# SIGKILL 5 s later) after S seconds, with status 124: the clean-up still runs,
# which it would not if ctest killed this script at its own timeout.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/lib/virtual-display.sh
source "$here/../../scripts/lib/virtual-display.sh"
# shellcheck source=../../scripts/lib/run-bounded.sh
source "$here/../../scripts/lib/run-bounded.sh"

size=1280x800
manager=openbox
atspi=0
bound=
all_args=("$@")
while [ $# -gt 0 ]; do
  case $1 in
    --size) size=$2; shift 2 ;;
    --wm) manager=$2; shift 2 ;;
    --atspi) atspi=1; shift ;;
    --timeout) bound=$2; shift 2 ;;
    --) shift; break ;;
    *) echo "with-display.sh: unknown option $1" >&2; exit 2 ;;
  esac
done

[ $# -gt 0 ] || { echo "with-display.sh: no program given" >&2; exit 2; }

if [ "$atspi" = 1 ] && [ -z "${WITH_DISPLAY_PRIVATE_BUS:-}" ]; then
  exec env WITH_DISPLAY_PRIVATE_BUS=1 dbus-run-session -- "$0" "${all_args[@]}"
fi

bus_launcher=
stop_all() {
  stop_processes "$bus_launcher"
  virtual_display_stop
}
trap stop_all EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
virtual_display_start "$size" "$manager" || exit 1
export QT_QPA_PLATFORM=xcb
if [ "$atspi" = 1 ]; then
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  bus_launcher=$!
  export QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
fi
run_bounded "$bound" "$@"
