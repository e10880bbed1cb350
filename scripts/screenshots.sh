#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Pictures of every window as a person sees them, taken from the real program
# as run.sh starts it, at scale 1 and at QT_SCALE_FACTOR=2: the splash, the
# main menu, both sheets fresh and calculated (filled in with the mouse and
# the keyboard through xdotool) and the about window, each on a virtual
# display with a window manager (openbox). Saved as docs/screenshots/NAME-1x.png
# and NAME-2x.png, for looking at the layout, the text and the icons; not a
# test. Taken again under a dark desktop theme (Qt's GTK platform theme with
# Adwaita:dark) as NAME-dark-1x.png and NAME-dark-2x.png: the windows keep
# their light colours. Then the main menu on a Wayland compositor (weston,
# headless), the whole output, from the program (wayland-main-menu.png); a
# Wayland client cannot be driven from outside, so the calculated sheet there
# (wayland-gpa-calculated.png) comes from the preview tool, which fills the
# sheet in itself.
set -euo pipefail
# shellcheck source=lib/common.sh
source "$(dirname "$0")/lib/common.sh"
source "$TOP/scripts/lib/virtual-display.sh"
source "$TOP/scripts/lib/private-weston.sh"

ensure_packages "${RUN_PACKAGES[@]}" "${SCREENSHOT_PACKAGES[@]}" weston
build="$TOP/build/screenshots"
say "Building in $build"
cmake -S "$TOP" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target tarakumi window_preview >/dev/null
program="$build/bin/tarakumi"
out="$TOP/docs/screenshots"
mkdir -p "$out"

program_pid=
stop_everything() {
  stop_processes "$program_pid"
  virtual_display_stop
  private_weston_stop
}
trap stop_everything EXIT

SCALE=1
# The designed client height of a sheet: its menu bar stands above it.
SHEET_CLIENT_HEIGHT=351

# picture_of WINDOW NAME: the window with the frame the window manager put
# round it, as it stands on the screen.
picture_of() {
  local id=$1 name=$2 x y width height left=0 right=0 top=0 bottom=0 extents
  eval "$(xwininfo -id "$id" | awk '/Absolute upper-left X/ {print "x=" $NF}
    /Absolute upper-left Y/ {print "y=" $NF} /Width:/ {print "width=" $NF} /Height:/ {print "height=" $NF}')"
  extents=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | tr -d ' ')
  [ -n "$extents" ] && IFS=, read -r left right top bottom <<<"$extents"
  import -window root -crop "$((width + left + right))x$((height + top + bottom))+$((x - left))+$((y - top))" \
    +repage "$out/$name"
  say "Saved $out/$name"
}

# click WINDOW X Y: a click at a point of the window given in its designed
# pixels (scale 1).
click() {
  xdotool mousemove --window "$1" $(($2 * SCALE)) $(($3 * SCALE)) click 1
  sleep 0.4
}

# sheet_click SHEET X Y: the same in a sheet's client area, below its menu bar.
sheet_click() {
  local height
  height=$(xwininfo -id "$1" | awk '/Height:/ {print $NF}')
  click "$1" "$2" $(($3 + height / SCALE - SHEET_CLIENT_HEIGHT))
}

keys() {
  xdotool key --delay 150 "$@"
  sleep 0.3
}

# Typing a letter that the keyboard map lacks changes the map; the program
# takes a moment to read the new one.
type_text() {
  xdotool type --delay 100 "$1"
  sleep 0.5
}

# The worked example of the tests: three subjects and the previous
# semesters, typed and chosen as a student would, then احسب.
fill_in_sheet() {
  local sheet=$1 row downs
  local -a names=("رياضيات" "فيزياء" "كيمياء عامة") hours=(3 3 2)
  # A+, B and C+: Down from no choice goes to A+ first.
  local -a grade_downs=(1 4 5)
  # The check boxes of rows 2 and 3 (row 1 is ticked).
  sheet_click "$sheet" 416 76
  sheet_click "$sheet" 424 108
  for row in 1 2 3; do
    sheet_click "$sheet" 255 $((32 * row + 10))
    for ((downs = 0; downs < grade_downs[row - 1]; ++downs)); do keys Down; done
    sheet_click "$sheet" 200 $((32 * row + 9))
    type_text "${hours[row - 1]}"
  done
  for row in 1 2 3; do
    sheet_click "$sheet" 356 $((32 * row + 9))
    type_text "${names[row - 1]}"
  done
  # A click in the previous average or hours clears it first.
  sheet_click "$sheet" 32 44
  type_text "3.2"
  sheet_click "$sheet" 32 92
  type_text "60"
  sheet_click "$sheet" 52 132
  sleep 0.5
}

# open_sheet MENU BUTTON_X: presses "4" (176) or "5" (104) in the main menu and
# prints the sheet's window once it stands.
open_sheet() {
  local menu=$1 x=$2 before sheet
  before=$(xdotool search --onlyvisible --name 'برنامج المعدل التراكمي لطلاب' 2>/dev/null || true)
  click "$menu" "$x" 96
  for _ in $(seq 100); do
    for sheet in $(xdotool search --onlyvisible --name 'برنامج المعدل التراكمي لطلاب' 2>/dev/null); do
      if ! grep -qx "$sheet" <<<"$before"; then
        sleep 1
        printf '%s\n' "$sheet"
        return 0
      fi
    done
    sleep 0.1
  done
  return 1
}

# take_pictures SCALE [dark]: one run of the program, every window in turn.
take_pictures() {
  SCALE=$1
  local theme=${2:-} suffix menu sheet about
  suffix=${theme:+$theme-}${SCALE}x.png
  # Big enough for the main menu and both sheets side by side, with frames.
  virtual_display_start "$((1600 * SCALE))x$((1200 * SCALE))"
  if [ "$theme" = dark ]; then
    QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark QT_SCALE_FACTOR=$SCALE "$program" &
  else
    QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$SCALE "$program" &
  fi
  program_pid=$!
  picture_of "$(wait_for_standing_window Form2 10)" "splash-$suffix"
  menu=$(wait_for_standing_window "القائمة الرئيسية" 20)
  picture_of "$menu" "main-menu-$suffix"

  sheet=$(open_sheet "$menu" 176)
  picture_of "$sheet" "gpa-fresh-$suffix"
  fill_in_sheet "$sheet"
  picture_of "$sheet" "gpa-calculated-$suffix"
  # تعليمات, the second menu from the right, and its only item.
  xdotool mousemove --window "$sheet" $(($(xwininfo -id "$sheet" | awk '/Width:/ {print $NF}') - 80 * SCALE)) \
    $((10 * SCALE)) click 1
  sleep 0.5
  keys Down Return
  about=$(wait_for_standing_window "عن البرنامج" 10)
  picture_of "$about" "about-$suffix"
  keys alt+F4

  sheet=$(open_sheet "$menu" 104)
  picture_of "$sheet" "GPA2-fresh-$suffix"
  fill_in_sheet "$sheet"
  picture_of "$sheet" "GPA2-calculated-$suffix"

  stop_processes "$program_pid"
  program_pid=
  virtual_display_stop
}

for theme in "" dark; do
  for scale in 1 2; do
    take_pictures "$scale" "$theme"
  done
done

private_weston_start 1024x768 --debug
QT_QPA_PLATFORM=wayland "$program" &
program_pid=$!
# The splash hands over after 1.8 s; the main menu then grows for well under a second.
sleep 5
shots=$(mktemp -d)
(cd "$shots" && weston-screenshooter)
mv "$shots"/*.png "$out/wayland-main-menu.png"
rm -rf "$shots"
say "Saved $out/wayland-main-menu.png"
stop_processes "$program_pid"
program_pid=
QT_QPA_PLATFORM=wayland "$build/bin/window_preview" gpa "$out/wayland-gpa-calculated.png" --calculated
say "Saved $out/wayland-gpa-calculated.png"
