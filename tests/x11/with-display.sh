#!/usr/bin/env bash
# Runs one test program on a private virtual X display with a window manager,
# for the tests that judge what the window manager does (frames, focus,
# activation, real key and mouse events):
#
#   with-display.sh [--size WxH] [--wm openbox|icewm|twm|none] -- PROGRAM [ARGS...]
#
# The display and the window manager are stopped when the program ends; the
# program's exit status is this script's.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/lib/virtual-display.sh
source "$here/../../scripts/lib/virtual-display.sh"

size=1280x800
manager=openbox
while [ $# -gt 0 ]; do
  case $1 in
    --size) size=$2; shift 2 ;;
    --wm) manager=$2; shift 2 ;;
    --) shift; break ;;
    *) echo "with-display.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
[ $# -gt 0 ] || { echo "with-display.sh: no program given" >&2; exit 2; }

trap virtual_display_stop EXIT
virtual_display_start "$size" "$manager" || exit 1
export QT_QPA_PLATFORM=xcb
"$@"
