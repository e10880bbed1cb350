#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one test program on a private Wayland compositor (weston, headless):
#
#   with-weston.sh [--size WxH] [--timeout S] [--debug] -- PROGRAM [ARGS...]
#
# --debug lets the program read the compositor's scene graph (weston-debug).
# The compositor is stopped when the program ends; the program's exit status
# is this script's. --timeout ends the program (SIGTERM, SIGKILL 5 s later)
# after S seconds, with status 124, so that the clean-up runs before ctest's
# own timeout would kill this script.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/lib/private-weston.sh
source "$here/../../scripts/lib/private-weston.sh"
# shellcheck source=../../scripts/lib/run-bounded.sh
source "$here/../../scripts/lib/run-bounded.sh"

size=1280x800
bound=
debug=()
while [ $# -gt 0 ]; do
  case $1 in
    --size) size=$2; shift 2 ;;
    --timeout) bound=$2; shift 2 ;;
    --debug) debug=(--debug); shift ;;
    --) shift; break ;;
    *) echo "with-weston.sh: unknown option $1" >&2; exit 2 ;;
  esac
done

[ $# -gt 0 ] || { echo "with-weston.sh: no program given" >&2; exit 2; }

trap private_weston_stop EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
private_weston_start "$size" "${debug[@]}" || exit 1
export QT_QPA_PLATFORM=wayland
unset DISPLAY
run_bounded "$bound" "$@"
