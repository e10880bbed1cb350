#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Listens on the AT-SPI bus as a screen reader does and prints one line for
# each notification that reports itself shown, with the name it has then:
# the event Orca speaks as a notification. Prints "ready" once listening;
# ends when its input closes.
import sys
import threading

import pyatspi
from gi.repository import GLib


def on_showing(event):
    if not event.detail1:
        return
    try:
        if event.source.getRole() != pyatspi.ROLE_NOTIFICATION:
            return
        name = event.source.name
    except Exception as error:  # the object may be gone already
        name = "<unreadable: %s>" % error
    print("shown\t" + name.replace("\n", " "), flush=True)


def stop_when_input_closes():
    sys.stdin.read()
    GLib.idle_add(pyatspi.Registry.stop)


pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
threading.Thread(target=stop_when_input_closes, daemon=True).start()
print("ready", flush=True)
pyatspi.Registry.start()
