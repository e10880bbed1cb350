#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A long session with the real program, driven from outside as a user at the
# keyboard and the mouse (xdotool) on a virtual display (Xvfb + openbox): in
# each cycle a sheet is opened from the main menu, filled, calculated, the
# About window is opened and closed through the menu keys, the sheet is
# printed through the menu keys to the PDF queue of a private CUPS server, and
# the sheet is closed with Alt+F4. Core dumps are on. When the program is
# lost, its exit status (or signal) is recorded with a picture of the screen
# and, from its core, the backtrace of every thread; when it stops answering,
# the backtrace of the live process. Not part of the test command.
#
#   scripts/soak.sh [--cycles N] [--minutes M] [--keep-going] [--fast-keys] [--pictures N] [--build DIR] [--out DIR]
#
# --cycles     how many cycles (default 2000)
# --minutes    stop after the cycle that passes M minutes
# --pictures   a picture of the screen after each step of the first N cycles, to see what the keys did
# --keep-going start the program again after a loss and go on
# --fast-keys  the menu keys in one burst, without a pause between them
# --build      a build folder that holds bin/tarakumi (default: build/soak, built here)
# --out        where the log, cores and pictures go (default: build/soak-run-DATE)
set -euo pipefail
# shellcheck source=lib/common.sh
source "$(dirname "$0")/lib/common.sh"
# shellcheck source=lib/virtual-display.sh
source "$TOP/scripts/lib/virtual-display.sh"
# shellcheck source=lib/private-cups.sh
source "$TOP/scripts/lib/private-cups.sh"

cycles=2000 minutes=0 keep_going=false fast_keys=false pictures=0 build="" out=""
while [ $# -gt 0 ]; do
  case $1 in
    --cycles) cycles=$2; shift 2 ;;
    --minutes) minutes=$2; shift 2 ;;
    --keep-going) keep_going=true; shift ;;
    --fast-keys) fast_keys=true; shift ;;
    --pictures) pictures=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    -h|--help) awk 'NR > 2 && !/^#/ { exit } NR > 2 { sub(/^# ?/, ""); print }' "$0"; exit 0 ;;
    *) echo "unknown argument: $1 (see --help)" >&2; exit 2 ;;
  esac
done

ensure_packages "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${SOAK_PACKAGES[@]}"
if [ -z "$build" ]; then
  build="$TOP/build/soak"
  say "Building the program in $build"
  cmake -S "$TOP" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$build" --parallel 4 --target tarakumi tarakumi_print >/dev/null
fi
program="$(cd "$build" && pwd)/bin/tarakumi"
[ -x "$program" ] || { echo "no program at $program" >&2; exit 2; }
out=${out:-$TOP/build/soak-run-$(date -u +%Y%m%dT%H%M%S)}
mkdir -p "$out/cores"
log="$out/soak.log"

# Cores land in the program's working folder when the kernel writes them to a
# plain file name; a pipe to a crash handler keeps them from us.
ulimit -c unlimited
core_pattern=$(cat /proc/sys/kernel/core_pattern 2>/dev/null || echo unknown)
case $core_pattern in
  '|'*) note_cores="the kernel hands cores to $core_pattern: none will be found here" ;;
  *) note_cores="cores: $core_pattern in $out/cores" ;;
esac

note() { printf '%s %s\n' "$(date -u +%H:%M:%S)" "$*" | tee -a "$log"; }

cups_root=$(mktemp -d)
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
  virtual_display_stop
  private_cups_stop
  rm -rf "$cups_root"
}
trap cleanup EXIT
private_cups_start "$cups_root" || { echo "no private CUPS server: the soak prints, so it needs one" >&2; exit 1; }
virtual_display_start 1024x768 openbox
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
note "program $program, display $DISPLAY, printer $TARAKUMI_PRINT_QUEUE on $CUPS_SERVER; $note_cores"

readonly MENU_TITLE='القائمة الرئيسية'
readonly SHEET_TITLE='برنامج المعدل التراكمي لطلاب الجامعة'
readonly ABOUT_TITLE='عن البرنامج'
readonly EXIT_TITLE='خروج'
# The sheets' controls from their design (twips / 15), below an 18-pixel menu
# bar; the main menu's buttons; each point the middle of its control.
readonly MENU_BUTTON_4=(176 96) MENU_BUTTON_5=(104 96)
readonly HOURS_1=(200 59) GRADE_1=(285 60) TICK_2=(416 94) HOURS_2=(200 91) GRADE_2=(285 92)
readonly PREVIOUS_AVERAGE=(32 62) PREVIOUS_HOURS=(32 110) CALCULATE=(52 150) NOTES_TITLE=(51 34)

# Why the current cycle cannot go on; empty while all is well.
trouble=""

start_program() {
  (cd "$out/cores" && exec "$program") >>"$out/program.log" 2>&1 &
  program_pid=$!
  menu=$(wait_for_standing_window "$MENU_TITLE" 30) || { trouble="the main menu did not stand"; return 1; }
}

alive() { kill -0 "$program_pid" 2>/dev/null; }

# The exit status of the lost program, the picture and the core's backtrace.
record_loss() {
  local cycle=$1 step=$2 status=0 core
  wait "$program_pid" || status=$?
  if (( status > 128 )); then
    note "LOST at cycle $cycle, step '$step': the program was ended by signal $(( status - 128 )) ($(kill -l $(( status - 128 )) 2>/dev/null || echo '?'))"
  elif (( status == 0 )); then
    # One Down too many in the Print keys reaches Exit, and a later Return
    # answers its question with the default Yes: the program ends as designed.
    note "LOST at cycle $cycle, step '$step': the program exited with status 0 (Exit confirmed, or its last window closed)"
  else
    note "LOST at cycle $cycle, step '$step': the program exited with status $status"
  fi
  import -window root "$out/lost-at-cycle-$cycle.png" 2>/dev/null || true
  for core in "$out"/cores/core*; do
    [ -e "$core" ] || continue
    gdb -batch -ex 'info threads' -ex 'thread apply all bt' "$program" "$core" >"$out/backtrace-cycle-$cycle.txt" 2>&1 || true
    note "core $core; backtrace in $out/backtrace-cycle-$cycle.txt"
    mv "$core" "$out/core-cycle-$cycle"
  done
  tail -n 20 "$out/program.log" | sed 's/^/    program: /' | tee -a "$log"
  program_pid=""
}

# A program that is there but does not do what it was asked: its threads as
# they stand, a picture, then it is ended with a core.
record_stuck() {
  local cycle=$1 step=$2
  note "STUCK at cycle $cycle, step '$step': $trouble"
  import -window root "$out/stuck-at-cycle-$cycle.png" 2>/dev/null || true
  gdb -batch -p "$program_pid" -ex 'thread apply all bt' >"$out/stuck-backtrace-cycle-$cycle.txt" 2>&1 || true
  kill -ABRT "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  program_pid=""
}

click_at() { # WINDOW X Y
  xdotool mousemove --window "$1" "$2" "$3" click 1
}

type_into() { # WINDOW X Y TEXT
  click_at "$1" "$2" "$3"
  xdotool key ctrl+a
  xdotool type --delay 12 "$4"
}

menu_keys() { # KEY...: Alt to the menu bar, then the keys given
  if $fast_keys; then
    xdotool key alt "$@"
    return
  fi
  xdotool key alt
  sleep 0.05
  local key
  for key in "$@"; do
    xdotool key "$key"
    sleep 0.05
  done
}

# Prints the id of the visible window whose title holds the text once it has
# kept its place and size for two looks in a row; at most SECONDS.
wait_window() { # TITLE SECONDS
  local id="" last="" now tries=$(( $2 * 20 ))
  while (( tries-- > 0 )); do
    [ -n "$id" ] || id=$(visible_window_titled "$1")
    if [ -n "$id" ]; then
      now=$(xdotool getwindowgeometry "$id" 2>/dev/null || true)
      [ -n "$now" ] && [ "$now" = "$last" ] && { printf '%s\n' "$id"; return 0; }
      last=$now
    fi
    sleep 0.05
  done
  return 1
}

wait_gone() { # WINDOW-ID SECONDS
  local tries=$(( $2 * 20 ))
  while (( tries-- > 0 )); do
    xdotool getwindowname "$1" >/dev/null 2>&1 || return 0
    xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable' || return 0
    sleep 0.05
  done
  return 1
}

# An Exit question on the screen means the keys chose Exit: say so and answer No.
exit_question_shown() {
  local id
  id=$(visible_window_titled "$EXIT_TITLE")
  [ -n "$id" ] || return 1
  import -window root "$out/exit-question-$1.png" 2>/dev/null || true
  xdotool key Escape
  return 0
}

picture() { # CYCLE STEP
  (( $1 <= pictures )) || return 0
  sleep 0.3
  import -window root "$out/cycle-$1-${2// /-}.png" 2>/dev/null || true
}

prints=0
one_cycle() {
  local cycle=$1 sheet about step
  step="open a sheet"
  if (( cycle % 2 )); then click_at "$menu" "${MENU_BUTTON_5[@]}"; else click_at "$menu" "${MENU_BUTTON_4[@]}"; fi
  sheet=$(wait_window "$SHEET_TITLE" 20) || { trouble="no sheet stood"; failed_step=$step; return 1; }

  picture "$cycle" "$step"
  step="fill the sheet"
  type_into "$sheet" "${HOURS_1[@]}" 3
  # A click on a grade list opens its list; Down moves in it and Return takes the letter.
  click_at "$sheet" "${GRADE_1[@]}"; xdotool key Down Return
  click_at "$sheet" "${TICK_2[@]}"
  type_into "$sheet" "${HOURS_2[@]}" 4
  click_at "$sheet" "${GRADE_2[@]}"; xdotool key Down Down Down Return
  click_at "$sheet" "${PREVIOUS_AVERAGE[@]}"; xdotool type --delay 12 3.2
  click_at "$sheet" "${PREVIOUS_HOURS[@]}"; xdotool type --delay 12 60
  alive || { failed_step=$step; return 1; }

  picture "$cycle" "$step"
  step="calculate"
  click_at "$sheet" "${CALCULATE[@]}"
  alive || { failed_step=$step; return 1; }

  picture "$cycle" "$step"
  step="About by the menu keys"
  menu_keys Left Down Return
  about=$(wait_window "$ABOUT_TITLE" 20) || {
    alive || { failed_step=$step; return 1; }
    exit_question_shown "$cycle" && note "cycle $cycle: the About keys brought the Exit question"
    trouble="no About window"; failed_step=$step; return 1; }
  picture "$cycle" "$step"
  step="close About with Alt+F4"
  click_at "$about" 20 20; xdotool key alt+F4
  wait_gone "$about" 10 || { alive || { failed_step=$step; return 1; }; trouble="the About window stayed"; failed_step=$step; return 1; }

  picture "$cycle" "$step"
  step="Print by the menu keys"
  click_at "$sheet" "${NOTES_TITLE[@]}"
  menu_keys Down Return
  prints=$(( prints + 1 ))
  sleep 0.2
  alive || { failed_step=$step; return 1; }
  exit_question_shown "$cycle" && note "cycle $cycle: the Print keys brought the Exit question"

  picture "$cycle" "$step"
  step="close the sheet with Alt+F4"
  click_at "$sheet" "${NOTES_TITLE[@]}"; xdotool key alt+F4
  wait_gone "$sheet" 10 || { alive || { failed_step=$step; return 1; }; trouble="the sheet stayed open"; failed_step=$step; return 1; }
  alive || { failed_step=$step; return 1; }
  picture "$cycle" "$step"
  return 0
}

pdfs() { find "$TARAKUMI_PRINT_PDF_DIR" -name '*.pdf' | wc -l; }

losses=0 stuck=0 started=$SECONDS
start_program || { note "the program did not start: $trouble"; exit 1; }
for (( cycle = 1; cycle <= cycles; cycle++ )); do
  trouble=""
  if (( minutes > 0 && SECONDS - started >= minutes * 60 )); then
    note "stopped after $minutes minutes, as asked"
    break
  fi
  failed_step=""
  if one_cycle "$cycle"; then
    if (( cycle % 100 == 0 )); then
      note "cycle $cycle: $(( SECONDS - started )) s, $prints prints sent, $(pdfs) PDFs received," \
           "program $(grep VmRSS /proc/"$program_pid"/status | tr -s ' ' | cut -d' ' -f2-)"
    fi
    continue
  fi
  if alive; then
    stuck=$(( stuck + 1 ))
    record_stuck "$cycle" "$failed_step"
  else
    losses=$(( losses + 1 ))
    record_loss "$cycle" "$failed_step"
  fi
  $keep_going || break
  # Whatever the last program left on the screen goes with it.
  start_program || { note "the program did not start again: $trouble"; break; }
done
done_cycles=$(( cycle > cycles ? cycles : cycle - 1 ))

# The prints still on their way get a minute.
for _ in $(seq 120); do (( $(pdfs) >= prints )) && break; sleep 0.5; done
note "done: $done_cycles of $cycles cycles in $(( SECONDS - started )) s; $losses losses, $stuck times stuck;" \
     "$prints prints sent, $(pdfs) PDFs received; log in $log"
if alive; then
  kill "$program_pid"; wait "$program_pid" 2>/dev/null || true; program_pid=""
fi
(( losses == 0 && stuck == 0 ))
