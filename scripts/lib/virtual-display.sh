# SPDX-License-Identifier: GPL-3.0-or-later
# A virtual display for showing the program where there is no screen: Xvfb on
# a free display number, with a window manager (openbox, icewm, xfwm4 or twm) so that
# windows get frames and title bars as on a desktop. The server accepts only
# clients that show the fresh cookie of its own authority file (XAUTHORITY),
# so no other user of the machine can look at or type into its windows.
#
#   source scripts/lib/virtual-display.sh
#   virtual_display_start 1024x768   # exports DISPLAY and XAUTHORITY
#   ...
#   virtual_display_stop
# shellcheck shell=bash

# shellcheck source=processes.sh
source "$(dirname "${BASH_SOURCE[0]}")/processes.sh"

# Each start waits at most 20 s: on a loaded machine (the whole suite runs in
# parallel) a server or window manager can take far longer than its usual 0.1 s.
VIRTUAL_DISPLAY_PIDS=()
VIRTUAL_DISPLAY_TWMRC=
VIRTUAL_DISPLAY_AUTH_DIR=
VIRTUAL_DISPLAY_OLD_XAUTHORITY=

# twm asks the user to place each new window unless told otherwise, and its
# default fonts are not on a bare Xvfb; its icon manager says it has started.
virtual_display_twm() {
  VIRTUAL_DISPLAY_TWMRC=$(mktemp)
  cat >"$VIRTUAL_DISPLAY_TWMRC" <<'TWMRC'
RandomPlacement
UsePPosition "on"
NoGrabServer
ShowIconManager
TitleFont "fixed"
ResizeFont "fixed"
MenuFont "fixed"
IconFont "fixed"
IconManagerFont "fixed"
TWMRC
  twm -f "$VIRTUAL_DISPLAY_TWMRC" >/dev/null 2>&1 &
  VIRTUAL_DISPLAY_PIDS+=($!)
  # twm creates its icon manager once it manages the screen.
  local _
  for _ in $(seq 400); do
    xdotool search --name '^TWM Icon Manager$' >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "twm did not start on $DISPLAY" >&2
  return 1
}

# An authority file of its own, in a folder only this user can read, with a
# fresh cookie: the server reads it at its start, and the clients find the
# cookie there under the display's number once it is known.
virtual_display_new_authority() {
  VIRTUAL_DISPLAY_AUTH_DIR=$(mktemp -d)
  chmod 0700 "$VIRTUAL_DISPLAY_AUTH_DIR"
  VIRTUAL_DISPLAY_COOKIE=$(mcookie)
  : >"$VIRTUAL_DISPLAY_AUTH_DIR/authority"
  xauth -q -f "$VIRTUAL_DISPLAY_AUTH_DIR/authority" add :0 MIT-MAGIC-COOKIE-1 "$VIRTUAL_DISPLAY_COOKIE"
}

# virtual_display_start [SIZE] [WINDOW_MANAGER]: WINDOW_MANAGER is openbox
# (the default), icewm, xfwm4, twm or none.
virtual_display_start() {
  local size=${1:-1024x768} manager=${2:-openbox} number_file number
  virtual_display_new_authority
  number_file=$VIRTUAL_DISPLAY_AUTH_DIR/display
  # Xvfb picks a free display number itself and writes it to the descriptor.
  Xvfb -displayfd 3 -auth "$VIRTUAL_DISPLAY_AUTH_DIR/authority" -screen 0 "${size}x24" -nolisten tcp \
    3>"$number_file" >/dev/null 2>&1 &
  VIRTUAL_DISPLAY_PIDS+=($!)
  local _
  for _ in $(seq 400); do [ -s "$number_file" ] && break; sleep 0.05; done
  if [ ! -s "$number_file" ]; then
    echo "Xvfb did not start" >&2
    return 1
  fi
  number=$(tr -d '[:space:]' <"$number_file")
  xauth -q -f "$VIRTUAL_DISPLAY_AUTH_DIR/authority" add ":$number" MIT-MAGIC-COOKIE-1 "$VIRTUAL_DISPLAY_COOKIE"
  VIRTUAL_DISPLAY_OLD_XAUTHORITY=${XAUTHORITY-unset}
  export DISPLAY=":$number" XAUTHORITY=$VIRTUAL_DISPLAY_AUTH_DIR/authority
  case $manager in
    none) return 0 ;;
    twm) virtual_display_twm; return ;;
    openbox|icewm|xfwm4) ;;
    *) echo "unknown window manager: $manager" >&2; return 1 ;;
  esac
  # A manager that dies while starting (seen on a loaded machine) gets a
  # second try; what it said is shown if that fails too.
  local log=$VIRTUAL_DISPLAY_AUTH_DIR/$manager.log
  virtual_display_manager "$manager" "$log" || virtual_display_manager "$manager" "$log" && return 0
  echo "$manager did not start on $DISPLAY; it said:" >&2
  sed 's/^/  /' "$log" >&2
  return 1
}

# virtual_display_manager MANAGER LOG: starts it and waits until it is ready.
virtual_display_manager() {
  local manager=$1 log=$2 pid _
  # icewm alone, without its session's background and tray helpers.
  "$manager" >"$log" 2>&1 &
  pid=$!
  VIRTUAL_DISPLAY_PIDS+=("$pid")
  # An EWMH window manager is ready once it names itself on the root window.
  for _ in $(seq 400); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

virtual_display_stop() {
  # The window manager first, then the server it draws on.
  stop_processes "${VIRTUAL_DISPLAY_PIDS[@]}"
  VIRTUAL_DISPLAY_PIDS=()
  if [ -n "$VIRTUAL_DISPLAY_TWMRC" ]; then
    rm -f "$VIRTUAL_DISPLAY_TWMRC"
    VIRTUAL_DISPLAY_TWMRC=
  fi
  if [ -n "$VIRTUAL_DISPLAY_AUTH_DIR" ]; then
    rm -rf "$VIRTUAL_DISPLAY_AUTH_DIR"
    VIRTUAL_DISPLAY_AUTH_DIR=
    if [ "$VIRTUAL_DISPLAY_OLD_XAUTHORITY" = unset ]; then
      unset XAUTHORITY
    else
      export XAUTHORITY=$VIRTUAL_DISPLAY_OLD_XAUTHORITY
    fi
  fi
}

# The id of a visible window whose title (_NET_WM_NAME, which is UTF-8 in any
# locale; WM_NAME is not) contains the text, if there is one.
visible_window_titled() {
  local title=$1 id
  for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    if LC_ALL=C.UTF-8 xprop -id "$id" _NET_WM_NAME 2>/dev/null | grep -qF -- "$title"; then
      printf '%s\n' "$id"
      return 0
    fi
  done
  return 0
}

# Waits until a visible window whose title contains the text is mapped and its
# geometry has stopped changing (the same for several looks in a row), for at
# most the given number of seconds. Prints the window's id.
wait_for_standing_window() {
  local title=$1 seconds=${2:-20} id="" last="" now steady=0 tries
  tries=$(( seconds * 10 ))
  while (( tries-- > 0 )); do
    [ -n "$id" ] || id=$(visible_window_titled "$title")
    if [ -n "$id" ]; then
      now=$(xdotool getwindowgeometry "$id" 2>/dev/null || true)
      if [ -n "$now" ] && [ "$now" = "$last" ]; then
        steady=$(( steady + 1 ))
        if (( steady >= 5 )); then printf '%s\n' "$id"; return 0; fi
      else
        steady=0
      fi
      last=$now
    fi
    sleep 0.1
  done
  return 1
}
