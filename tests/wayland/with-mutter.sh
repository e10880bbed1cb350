#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one test program on a private GNOME compositor (mutter, headless, on
# Wayland only), in a private D-Bus session:
#
#   with-mutter.sh [--size WxH] [--timeout S] -- PROGRAM [ARGS...]
#
# The compositor is stopped when the program ends; the program's exit status
# is this script's. --timeout ends the program (SIGTERM, SIGKILL 5 s later)
# after S seconds, with status 124, so that the clean-up runs before ctest's
# own timeout would kill this script.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/lib/private-mutter.sh
source "$here/../../scripts/lib/private-mutter.sh"
# shellcheck source=../../scripts/lib/run-bounded.sh
source "$here/../../scripts/lib/run-bounded.sh"

if [ -z "${WITH_MUTTER_PRIVATE_BUS:-}" ]; then
  exec env WITH_MUTTER_PRIVATE_BUS=1 dbus-run-session -- "$0" "$@"
fi

size=1280x1024
bound=
while [ $# -gt 0 ]; do
  case $1 in
    --size) size=$2; shift 2 ;;
    --timeout) bound=$2; shift 2 ;;
    --) shift; break ;;
    *) echo "with-mutter.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
[ $# -gt 0 ] || { echo "with-mutter.sh: no program given" >&2; exit 2; }

trap private_mutter_stop EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
private_mutter_start "$size" || exit 1
export QT_QPA_PLATFORM=wayland
unset DISPLAY
run_bounded "$bound" "$@"
