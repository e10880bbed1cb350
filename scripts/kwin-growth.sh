#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The main menu's opening animation under KDE's window manager: on X11
# (kwin_x11 on a private Xvfb) and on Wayland (kwin_wayland with its virtual
# back end), each in a private D-Bus session. Runs the suite's check of the
# growth there (tests/shell/test_explode_on_screen: 20 fresh runs, the sizes
# in order, each standing for a frame, the end whole and on the screen) and
# prints, for docs/opening-animation.md, the sizes that 20 runs of the probe
# showed, with how many runs showed them.
#
#   scripts/kwin-growth.sh
#
# Not part of the test suite, whose install would grow by KDE. kwin_wayland
# carries a file capability that a container refuses; a copy without it runs.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"

if [ "${1:-}" != --inside ]; then
  ensure_packages "${RUN_PACKAGES[@]}" dbus-daemon kwin-x11 kwin-wayland kwin-style-breeze
  build=${TARAKUMI_BUILD_DIR:-$TOP/build/kwin-growth}
  mkdir -p "$build"
  : >"$build/kwin-growth.log"
  say "Building the growth's check in $build"
  cmake -S "$TOP" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" --parallel "$(nproc)" --target test_explode_on_screen explode_probe >/dev/null
  status=0
  for desktop in kwin_x11 kwin_wayland; do
    say "$desktop"
    # KDE's helpers fill the session's error output; it is kept in a log.
    dbus-run-session -- "$0" --inside "$desktop" "$build" 2>>"$build/kwin-growth.log" || status=1
  done
  exit "$status"
fi

desktop=$2 build=$3
probe=$build/bin/explode_probe
check=$build/tests/shell/test_explode_on_screen
work=$(mktemp -d)
chmod 0700 "$work"
source "$TOP/scripts/lib/virtual-display.sh"
kwin=
stop_all() {
  stop_processes "$kwin"
  virtual_display_stop
  rm -rf "$work"
}
trap stop_all EXIT
export XDG_RUNTIME_DIR=$work LC_ALL=C.UTF-8

case $desktop in
  kwin_x11)
    virtual_display_start 1280x1024 none
    kwin_x11 --replace >"$work/kwin.log" 2>&1 &
    kwin=$!
    for _ in $(seq 400); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
      sleep 0.05
    done
    export QT_QPA_PLATFORM=xcb EXPLODE_INTERRUPTIONS=minimize,maximize
    ;;
  kwin_wayland)
    cp /usr/bin/kwin_wayland "$work/kwin_wayland"
    "$work/kwin_wayland" --virtual --width 1280 --height 1024 --socket wayland-tarakumi \
      --no-lockscreen --no-global-shortcuts --no-kactivities >"$work/kwin.log" 2>&1 &
    kwin=$!
    for _ in $(seq 400); do [ -S "$work/wayland-tarakumi" ] && break; sleep 0.05; done
    unset DISPLAY
    export WAYLAND_DISPLAY=wayland-tarakumi QT_QPA_PLATFORM=wayland
    # KWin does not maximize a window while its size is held.
    export EXPLODE_PLACED_FOR_FIRST_SIZE=1 EXPLODE_WHERE_UNKNOWN=1 EXPLODE_INTERRUPTIONS=
    ;;
esac
# KWin sets itself up for a moment after it takes the screen.
sleep 2

# What 20 runs showed, less the timings, each line with its count of runs.
for _ in $(seq 20); do
  "$probe" 2>/dev/null | sed -E 's/:[0-9]+//g; s/ ms=[0-9]+//' || true
done | sort | uniq -c | sed 's/^ */    runs: /'
say "Stood per step (X11: ms, Wayland: frames), one run:"
"$probe" 2>/dev/null | sed -E 's/.*painted=([^ ]*).*/    \1/'
say "The suite's check on $desktop"
"$check" 2>&1 | grep -E '^(PASS|FAIL|SKIP|Totals)|returned|Actual|Expected' | sed 's/^/    /'
"$check" -silent >/dev/null 2>&1
