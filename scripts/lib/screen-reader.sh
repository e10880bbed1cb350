# SPDX-License-Identifier: GPL-3.0-or-later
# A screen reader for checking what a blind user hears: Orca with its speech
# stack, an AT-SPI bus and a virtual display, all inside the D-Bus session of
# the caller (run under dbus-run-session). Speech goes to a null sound device;
# what Orca would have said is read from its debug log.
#
#   source scripts/lib/screen-reader.sh
#   screen_reader_start DIR      # DIR holds the home, the log and the prefs
#   ... speech_mark; xdotool key ...; speech_since_mark ...
#   screen_reader_stop
# shellcheck shell=bash

# shellcheck source=virtual-display.sh
source "$(dirname "${BASH_SOURCE[0]}")/virtual-display.sh"

SCREEN_READER_PIDS=()
SPEECH_LOG=
SPEECH_MARK=0
SYNTH_LOG=
SYNTH_MARK=0

# A private home: speech-dispatcher on ALSA's null device (with no sound
# server it would block after the first utterance), Orca's prefs, dconf.
screen_reader_home() {
  local home=$1
  mkdir -p "$home/.config/speech-dispatcher" "$home/orca"
  # Its log at the debug level holds each message as the synthesizer gets
  # it, after the symbols have been put into words.
  mkdir -p "$home/speechd-log"
  {
    cat /etc/speech-dispatcher/speechd.conf
    printf '\nAudioOutputMethod "alsa"\nAudioALSADevice "null"\n'
    printf 'LogLevel 5\nLogDir "%s"\n' "$home/speechd-log"
  } >"$home/.config/speech-dispatcher/speechd.conf"
  ln -sfn /etc/speech-dispatcher/modules "$home/.config/speech-dispatcher/modules"
  ln -sfn /etc/speech-dispatcher/clients "$home/.config/speech-dispatcher/clients"
  printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$home/.asoundrc"
  # Orca through a wrapper that keeps its debug log line-buffered, so a line
  # is in the file as soon as Orca has said it.
  cat >"$home/orca-line-buffered.py" <<'PY'
import builtins, runpy, sys
log = sys.argv[1]
real_open = builtins.open
def line_buffered_open(file, mode="r", *args, **kwargs):
    if file == log and "w" in mode:
        return real_open(file, mode, buffering=1, encoding="utf-8")
    return real_open(file, mode, *args, **kwargs)
builtins.open = line_buffered_open
sys.argv = ["orca"] + sys.argv[2:] + ["--debug-file", log]
runpy.run_path("/usr/bin/orca", run_name="__main__")
PY
}

# screen_reader_start DIR: everything up to Orca having spoken its greeting.
screen_reader_start() {
  local dir=$1 _
  [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || { echo "no D-Bus session" >&2; return 1; }
  export HOME=$dir/home XDG_CONFIG_HOME=$dir/home/.config XDG_CACHE_HOME=$dir/home/.cache \
         XDG_DATA_HOME=$dir/home/.local/share XDG_RUNTIME_DIR=$dir/runtime
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  screen_reader_home "$HOME"
  virtual_display_start 1280x800 openbox || return 1
  gsettings set org.gnome.desktop.interface toolkit-accessibility true
  gsettings set org.gnome.desktop.a11y.applications screen-reader-enabled true
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  SCREEN_READER_PIDS+=($!)
  SPEECH_LOG=$dir/orca.log
  SYNTH_LOG=$HOME/speechd-log/speech-dispatcher.log
  : >"$SPEECH_LOG"
  /usr/bin/python3 "$HOME/orca-line-buffered.py" "$SPEECH_LOG" --replace -u "$HOME/orca" \
    >"$dir/orca.out" 2>&1 &
  SCREEN_READER_PIDS+=($!)
  for _ in $(seq 300); do
    grep -q "SPEECH OUTPUT" "$SPEECH_LOG" && break
    sleep 0.1
  done
  grep -q "SPEECH OUTPUT" "$SPEECH_LOG" || { echo "Orca did not speak" >&2; return 1; }
  speech_settle
}

screen_reader_stop() {
  stop_processes "${SCREEN_READER_PIDS[@]}"
  SCREEN_READER_PIDS=()
  virtual_display_stop
}

# Waits until the log has been quiet for a moment (at most a few seconds).
speech_settle() {
  local last=-1 now quiet=0 _
  for _ in $(seq 60); do
    now=$(stat -c %s "$SPEECH_LOG")
    if [ "$now" = "$last" ]; then
      quiet=$(( quiet + 1 ))
      (( quiet >= 6 )) && return 0
    else
      quiet=0
    fi
    last=$now
    sleep 0.1
  done
}

speech_mark() {
  SPEECH_MARK=$(wc -l <"$SPEECH_LOG")
  SYNTH_MARK=$(wc -l <"$SYNTH_LOG" 2>/dev/null || echo 0)
}

# What Orca said since the mark, one utterance a line, once the log is quiet.
speech_since_mark() {
  speech_settle
  tail -n +"$(( SPEECH_MARK + 1 ))" "$SPEECH_LOG" \
    | sed -n "s/^.*SPEECH OUTPUT: '\(.*\)' *\[\{0,1\}{.*}\]\{0,1\}$/\1/p" | sed '/^ *$/d'
}

# What the synthesizer was given since the mark (messages only; single keys
# and characters take another way), one a line. Call after speech_since_mark.
synth_since_mark() {
  tail -n +"$(( SYNTH_MARK + 1 ))" "$SYNTH_LOG" 2>/dev/null \
    | sed -n "s/^.*unescaped ssml '\(.*\)' to '<speak>.*$/\1/p" | sed '/^ *$/d'
}
