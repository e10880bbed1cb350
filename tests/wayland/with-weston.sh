#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one test program on a private Wayland compositor (weston, headless):
#
#   with-weston.sh [--size WxH] [--debug] -- PROGRAM [ARGS...]
#
# --debug lets the program read the compositor's scene graph (weston-debug).
# The compositor is stopped when the program ends; the program's exit status
# is this script's.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/lib/private-weston.sh
source "$here/../../scripts/lib/private-weston.sh"

size=1280x800
debug=()
while [ $# -gt 0 ]; do
  case $1 in
    --size) size=$2; shift 2 ;;
    --debug) debug=(--debug); shift ;;
    --) shift; break ;;
    *) echo "with-weston.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
[ $# -gt 0 ] || { echo "with-weston.sh: no program given" >&2; exit 2; }

trap private_weston_stop EXIT
private_weston_start "$size" "${debug[@]}" || exit 1
export QT_QPA_PLATFORM=wayland
unset DISPLAY
"$@"
