# SPDX-License-Identifier: GPL-3.0-or-later
# A private CUPS server for the printing tests: its own configuration, spool,
# logs and socket under one temporary folder, so the machine's own CUPS is
# neither used nor changed. Its one queue, the default, writes PDF files with
# cups-pdf into a folder of the private tree.
#
#   source scripts/lib/private-cups.sh
#   private_cups_start "$(mktemp -d)"   # exports CUPS_SERVER and TARAKUMI_PRINT_*
#   ...
#   private_cups_stop
#
# cups-pdf reads its settings from /etc/cups only (cups-pdf.conf, or
# cups-pdf-NAME.conf for a device cups-pdf:/NAME). So the private cupsd runs in
# a mount namespace of its own in which a private folder is mounted over
# /etc/cups; where that is not allowed, a settings file for this server's own
# device name is put into /etc/cups and taken away again by
# private_cups_stop. Both need root: cups-pdf runs only as root.
# shellcheck shell=bash

# shellcheck source=processes.sh
source "$(dirname "${BASH_SOURCE[0]}")/processes.sh"

PRIVATE_CUPS_QUEUE=tarakumi-test

private_cups_write_config() {
  local root=$1 conf_dir=$2
  mkdir -p "$root"/{spool/tmp,cache,state,log,pdf,ppd} "$conf_dir"
  chmod 0755 "$root" "$root/pdf"
  chgrp lp "$root/spool" "$root/spool/tmp" "$root/cache"
  chmod 0710 "$root/spool"
  chmod 1770 "$root/spool/tmp"
  chmod 0770 "$root/cache"
  cat >"$root/cups-files.conf" <<CONF
ServerRoot $root
RequestRoot $root/spool
TempDir $root/spool/tmp
CacheDir $root/cache
StateDir $root/state
ErrorLog $root/log/error_log
AccessLog $root/log/access_log
PageLog $root/log/page_log
User lp
Group lp
SystemGroup root
Sandboxing Relaxed
CONF
  cat >"$root/cupsd.conf" <<CONF
Listen $root/cups.sock
Browsing No
LogLevel warn
DefaultAuthType None
WebInterface No
MaxJobs 0
PreserveJobHistory No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  cat >"$conf_dir/$3" <<CONF
Out $root/pdf
AnonDirName $root/pdf
UserUMask 0022
Grp lp
Log $root/log
Label 0
CONF
}

# Waits (at most about 10 s) until the server answers.
private_cups_wait_ready() {
  local tries
  for tries in $(seq 100); do
    lpstat -r >/dev/null 2>&1 && return 0
    kill -0 "$PRIVATE_CUPS_PID" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Adds the queue and makes it the default. A server that has just started
# sometimes drops the first connections, so this tries a few times.
private_cups_add_queue() {
  local device=$1 out tries
  for tries in $(seq 20); do
    # lpadmin warns that PPD drivers are deprecated; its output is shown only on failure.
    if out=$(lpadmin -p "$PRIVATE_CUPS_QUEUE" -E -v "$device" -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>&1 &&
             lpadmin -d "$PRIVATE_CUPS_QUEUE" 2>&1); then
      return 0
    fi
    sleep 0.25
  done
  echo "private CUPS: could not set up the queue: $out" >&2
  return 1
}

private_cups_start() {
  local root=$1 device conf_dir conf_name
  if ! command -v cupsd >/dev/null 2>&1 && [ ! -x /usr/sbin/cupsd ]; then
    echo "private CUPS: no cupsd on this machine" >&2
    return 1
  fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "private CUPS: needs root (cups-pdf runs only as root)" >&2
    return 1
  fi
  PRIVATE_CUPS_EXTRA_CONF=
  if unshare --mount --propagation private true 2>/dev/null; then
    conf_dir=$root/etc-cups
    conf_name=cups-pdf.conf
    device=cups-pdf:/
    private_cups_write_config "$root" "$conf_dir" "$conf_name"
    # The inner shell expands its own arguments.
    # shellcheck disable=SC2016
    unshare --mount --propagation private \
      sh -c 'mount --bind "$1" /etc/cups && exec /usr/sbin/cupsd -f -c "$2/cupsd.conf" -s "$2/cups-files.conf"' \
      sh "$conf_dir" "$root" &
  else
    conf_dir=/etc/cups
    conf_name=cups-pdf-tarakumi$$.conf
    device=cups-pdf:/tarakumi$$
    PRIVATE_CUPS_EXTRA_CONF=$conf_dir/$conf_name
    private_cups_write_config "$root" "$conf_dir" "$conf_name"
    /usr/sbin/cupsd -f -c "$root/cupsd.conf" -s "$root/cups-files.conf" &
  fi
  PRIVATE_CUPS_PID=$!
  export CUPS_SERVER=$root/cups.sock
  if ! private_cups_wait_ready; then
    echo "private CUPS: the server did not start; its log:" >&2
    cat "$root/log/error_log" >&2 2>/dev/null || true
    private_cups_stop
    return 1
  fi
  if ! private_cups_add_queue "$device"; then
    private_cups_stop
    return 1
  fi
  export TARAKUMI_PRINT_QUEUE=$PRIVATE_CUPS_QUEUE
  export TARAKUMI_PRINT_PDF_DIR=$root/pdf
  # For the tests that stop the server (SIGSTOP) to see a print server that does not answer.
  export TARAKUMI_PRINT_SERVER_PID=$PRIVATE_CUPS_PID
}

private_cups_stop() {
  stop_processes "${PRIVATE_CUPS_PID:-}"
  PRIVATE_CUPS_PID=
  if [ -n "${PRIVATE_CUPS_EXTRA_CONF:-}" ]; then
    rm -f "$PRIVATE_CUPS_EXTRA_CONF"
    PRIVATE_CUPS_EXTRA_CONF=
  fi
}
