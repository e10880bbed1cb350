#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The title-bar buttons of every window under each X11 window manager that is
# installed (openbox, icewm, xfwm4, kwin_x11, mutter): the program as run.sh
# starts it, on a virtual display; the main menu, the 4-point sheet, the
# about window and the Exit question opened with the mouse in turn. For each
# window it prints the Motif hints the program set, what the manager allows
# (_NET_WM_ALLOWED_ACTIONS) and the window's states, and saves the title bars
# one above the other as docs/screenshots/title-bars-MANAGER.png. Not a test
# (tests/shell/test_title_bar_buttons checks icewm in the test command); the
# figures are in docs/title-bars.md. A manager that is not installed is named
# and left out.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
source "$TOP/scripts/lib/virtual-display.sh"

ensure_packages "${RUN_PACKAGES[@]}"
build="$TOP/build/release"
say "Building in $build"
configure_and_build "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
program="$build/bin/tarakumi"
out="$TOP/docs/screenshots"
work=$(mktemp -d)
program_pid=
manager_pid=
stop_everything() {
  stop_processes "$manager_pid" "$program_pid"
  virtual_display_stop
  rm -rf "$work"
}
trap stop_everything EXIT

# start_manager NAME: on the running display; openbox and icewm as the
# virtual display starts them, the others replacing none.
start_manager() {
  case $1 in
    xfwm4) xfwm4 --replace >/dev/null 2>&1 & ;;
    kwin_x11) kwin_x11 --replace >/dev/null 2>&1 & ;;
    mutter) dbus-run-session -- mutter --x11 --replace >/dev/null 2>&1 & ;;
  esac
  manager_pid=$!
  local _
  for _ in $(seq 400); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
  done
  # KWin and mutter load their decorations a while after they announce themselves.
  sleep 4
}

# title_bar WINDOW NAME: the window's title bar with a strip of the window
# below it, and what the window manager makes of its hints.
title_bar() {
  local id=$1 name=$2 x y width left=0 right=0 top=0 extents
  sleep 0.7
  eval "$(xwininfo -id "$id" | awk '/Absolute upper-left X/ {print "x=" $NF}
    /Absolute upper-left Y/ {print "y=" $NF} /Width:/ {print "width=" $NF}')"
  extents=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | tr -d ' ')
  [ -n "$extents" ] && IFS=, read -r left right top _ <<<"$extents"
  import -window root -crop "$((width + left + right))x$((top + 24))+$((x - left))+$((y - top))" +repage \
    "$work/$name.png"
  printf '  %-10s Motif %s; allowed %s; state %s\n' "$name" \
    "$(xprop -id "$id" _MOTIF_WM_HINTS | sed 's/.* = //')" \
    "$(xprop -id "$id" _NET_WM_ALLOWED_ACTIONS | sed 's/.* = //; s/_NET_WM_ACTION_//g')" \
    "$(xprop -id "$id" _NET_WM_STATE | sed 's/.* = //; s/_NET_WM_STATE_//g')"
}

pictures_under() {
  local manager=$1 menu sheet about width box
  case $manager in
    openbox|icewm) virtual_display_start 1280x800 "$manager" ;;
    *) virtual_display_start 1280x800 none; start_manager "$manager" ;;
  esac
  QT_QPA_PLATFORM=xcb "$program" >/dev/null 2>&1 &
  program_pid=$!
  menu=$(wait_for_standing_window "القائمة الرئيسية" 20)
  title_bar "$menu" main-menu
  xdotool mousemove --window "$menu" 176 96 click 1
  sheet=$(wait_for_standing_window "برنامج المعدل التراكمي لطلاب" 20)
  title_bar "$sheet" gpa
  width=$(xwininfo -id "$sheet" | awk '/Width:/ {print $NF}')
  # تعليمات, the second menu from the right, and its only item.
  xdotool mousemove --window "$sheet" $((width - 80)) 10 click 1
  sleep 0.5
  xdotool key Down Return
  about=$(wait_for_standing_window "عن البرنامج" 20)
  title_bar "$about" about
  # ملف, then its second item: Exit, which asks first.
  xdotool windowactivate --sync "$sheet" 2>/dev/null || true
  xdotool mousemove --window "$sheet" $((width - 20)) 10 click 1
  sleep 0.5
  xdotool key Down Down Return
  box=$(wait_for_standing_window "خروج" 20)
  title_bar "$box" exit-question
  convert "$work/main-menu.png" "$work/gpa.png" "$work/about.png" "$work/exit-question.png" \
    -background white -gravity east -splice 0x4 -append "$out/title-bars-$manager.png"
  say "Saved $out/title-bars-$manager.png"
  stop_processes "$manager_pid" "$program_pid"
  manager_pid=
  program_pid=
  virtual_display_stop
}

for manager in openbox icewm xfwm4 kwin_x11 mutter; do
  if ! command -v "$manager" >/dev/null 2>&1; then
    say "$manager is not installed: left out"
    continue
  fi
  say "$manager"
  pictures_under "$manager"
done
