#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a blind user hears: starts Orca with its speech stack, an AT-SPI bus
# and a virtual display in one private D-Bus session, drives the program by
# keys only, and writes what Orca said at each step as a Markdown table.
#
#   scripts/screen-reader-check.sh [TABLE]   (default build/screen-reader.md)
#
# Not part of the test suite: it needs a screen reader and takes about two
# minutes. Speech goes to a null sound device; what Orca would have said is
# read from its debug log.
set -euo pipefail
# shellcheck source=lib/common.sh
source "$(dirname "$0")/lib/common.sh"

if [ "${1:-}" != --inside ]; then
  ensure_packages "${RUN_PACKAGES[@]}" orca espeak-ng speech-dispatcher speech-dispatcher-espeak-ng \
    at-spi2-core dbus-x11 python3-pyatspi gsettings-desktop-schemas dconf-cli dconf-gsettings-backend
  build=${TARAKUMI_BUILD_DIR:-$TOP/build/release}
  say "Building in $build"
  configure_and_build "$build" -DCMAKE_BUILD_TYPE="${TARAKUMI_BUILD_TYPE:-Release}" >/dev/null
  table=$(realpath -m "${1:-$TOP/build/screen-reader.md}")
  work=$(mktemp -d)
  # Orca's whole log stays beside the table, for a closer look.
  trap 'cp "$work/orca.log" "$TOP/build/screen-reader-orca.log" 2>/dev/null; cp "$work/program.out" "$TOP/build/screen-reader-program.log" 2>/dev/null; rm -rf "$work"' EXIT
  say "Starting Orca and the program in a private D-Bus session"
  dbus-run-session -- "$0" --inside "$build/bin/tarakumi" "$work" "$table" 2>"$work/session.err" \
    || { tail -n 20 "$work/session.err" >&2; exit 1; }
  say "What Orca said: $table (its whole log: build/screen-reader-orca.log)"
  exit 0
fi

program=$2 work=$3 table=$4
source "$TOP/scripts/lib/screen-reader.sh"
trap screen_reader_stop EXIT
screen_reader_start "$work"

program_pid=
start_program() {
  QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb \
    "$program" >>"$work/program.out" 2>&1 &
  program_pid=$!
}

rows=()
LAST_SAID=
# step WHAT KEYS...: presses the keys one by one and records what Orca said.
# A key given as "type:TEXT" types the text.
step() {
  local what=$1 key; shift
  speech_mark
  for key in "$@"; do
    case $key in
      type:*) xdotool type --delay 120 -- "${key#type:}" ;;
      *) xdotool key -- "$key" ;;
    esac
    sleep 0.4
  done
  record "$what" "$*"
}

# record WHAT KEYS: a row of the table from the speech since the mark.
record() {
  local said synth
  said=$(speech_since_mark | paste -sd '|' | sed 's/|/ ⏵ /g')
  synth=$(synth_since_mark | paste -sd '|' | sed 's/|/ ⏵ /g')
  rows+=("| $(( ${#rows[@]} - 1 )) | $1 | \`${2:-}\` | ${said//|/\\|} | ${synth//|/\\|} |")
  LAST_SAID=$said
}

# tab_to NAME WHAT: Tab until Orca names the control (at most 30 times);
# nothing if Orca has just named it (the focus is there already).
tab_to() {
  local name=$1 what=$2 _
  case $LAST_SAID in *"$name"*) return 0 ;; esac
  for _ in $(seq 30); do
    step "$what" Tab
    case $LAST_SAID in *"$name"*) return 0 ;; esac
    unset 'rows[-1]'
  done
  echo "Tab never reached $name" >&2
  return 1
}

# As the keyboard order invites: name, hours and the previous figures, then
# the calculation with row 1's grade still empty (its list is the Tab stop
# after the button); then the grade from the opened list, the calculation
# again (and with "review", Orca's flat review of the window); then the hours
# taken away and a calculation that fails.
work_sheet() {
  step "Tab to the second subject's switch" Tab
  tab_to "اسم المادة 1" "Tab to the first subject's name"
  step "Type the subject's name" "type:رياضيات"
  tab_to "ساعات المادة 1" "Tab to the first subject's hours"
  step "Type the hours" "type:3"
  step "Tab to the previous average, type it" Tab "type:3.1"
  step "Tab to the previous hours, type them" Tab "type:30"
  step "Tab to the calculate button" Tab
  step "Space on the calculate button (no grade chosen yet)" space
  tab_to "درجة المادة 1" "Tab to the first subject's grade"
  step "Alt+Down opens the grade list" alt+Down
  step "Down twice, Return: the grade chosen" Down Down Return
  step "Shift+Tab back to the calculate button" shift+Tab
  step "Space on the calculate button" space
  [ "${1:-}" = review ] && flat_review
  tab_to "ساعات المادة 1" "Tab back to the first subject's hours"
  step "Delete the hours" End BackSpace
  tab_to "احسب" "Tab to the calculate button"
  step "Space on the calculate button (no hours: it fails)" space
}

# A lone Alt selects the first menu (File, at the right edge of the
# right-to-left bar).
select_menu_bar() {
  step "Alt: the File menu" alt
  case $LAST_SAID in *"ملف"*) return 0 ;; esac
  echo "Alt did not select the menu bar" >&2
  return 1
}

# The menus by keys: Print, About (Help is the next menu, to the left), then
# Exit answered No.
use_menus() {
  select_menu_bar
  step "Return opens it: Print is the first item" Return
  step "Return: Print (no printer here: nothing more)" Return
  sleep 1
  step "Alt, Left: the Help menu" alt Left
  step "Return opens it, Return on About" Return Return
  sleep 1
  step "Alt+F4 closes the about window" alt+F4
  sleep 1
  exit_box
  step "Tab to No" Tab
  step "Space on No: the sheet stays" space
}

exit_box() {
  select_menu_bar
  step "Return opens the File menu, Down: Exit" Return Down
  step "Return: the exit box" Return
}

# Waits for the program to end by itself; stops it after a while.
wait_for_end() {
  local _
  for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || { wait "$program_pid" 2>/dev/null || true; return 0; }
    sleep 0.1
  done
  rows+=("| | (the program did not end; stopped) | | | |")
  stop_processes "$program_pid"
}

# Orca's flat review of the window: from the top line, line by line.
flat_review() {
  local _ homes=()
  for _ in $(seq 14); do homes+=(KP_Home); done
  step "Flat review on, at the focus" KP_Subtract
  step "Flat review: up to the top line" "${homes[@]}"
  for _ in $(seq 20); do
    step "Flat review: next line" KP_Page_Up
  done
  step "Flat review off" KP_Subtract
}

rows+=("| # | what the user does | keys | what Orca says (⏵ between utterances) | what the synthesizer speaks of it |" "|---|---|---|---|---|")
speech_mark
start_program
wait_for_standing_window "القائمة الرئيسية" 30 >/dev/null
record "Start the program: splash, then the main menu"

tab_to "المعدل من 4" "Tab to the 4-point button"
step "Space: the 4-point sheet opens" space
sleep 1
work_sheet review
use_menus
step "Alt+F4 closes the 4-point sheet" alt+F4
sleep 1
tab_to "المعدل من 5" "Tab to the 5-point button"
step "Space: the 5-point sheet opens" space
sleep 1
work_sheet review
exit_box
step "Return: Yes, the program ends" Return
wait_for_end

speech_mark
start_program
wait_for_standing_window "القائمة الرئيسية" 30 >/dev/null
record "Start the program again"
step "Alt+F4 on the main menu: the contact notice" alt+F4
step "Return: the notice closes, the program ends" Return
wait_for_end

{
  echo "# What Orca says: one run of scripts/screen-reader-check.sh"
  echo
  echo "Orca $(orca --version 2>/dev/null | tail -n 1), Qt from Debian 12, on Xvfb with openbox;"
  echo "generated $(date -u +%Y-%m-%d). Key echo (\"tab\", \"space\") is Orca's own. The last column"
  echo "is what speech-dispatcher hands the synthesizer for Orca's messages, after"
  echo "marks and symbols have been put into words at Orca's default punctuation level"
  echo "(single keys and characters take another way and are not in it)."
  echo
  printf '%s\n' "${rows[@]}"
} >"$table"
