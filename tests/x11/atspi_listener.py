#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Listens on the AT-SPI bus as a screen reader does and prints one line for
# each notification that reports itself shown, with the name it has then
# (the event Orca speaks as a notification), and one for each object that
# reports itself focused. Prints "ready" once listening; ends when its input
# closes.
#
# It also answers questions about the accessible objects of its parent
# process, one line of input each, with one line "answer\t<JSON>":
#   object NAME [ROLE]  role, states, description, relations, actions and,
#                       for a text, the text and its attribute runs as Orca
#                       asks for them and the line Orca joins from them
#   action NAME ACTION  does the named action of the object
# NAME is an object's accessible name (and ROLE its role's name, where names
# repeat); the first object so named in a walk of the tree from the
# application down answers.
import json
import os
import sys
import threading

import pyatspi
from gi.repository import GLib


def say(kind, text):
    print(kind + "\t" + text.replace("\n", " "), flush=True)


def on_showing(event):
    if not event.detail1:
        return
    try:
        if event.source.getRole() != pyatspi.ROLE_NOTIFICATION:
            return
        name = event.source.name
    except Exception as error:  # the object may be gone already
        name = "<unreadable: %s>" % error
    say("shown", name)


def on_focused(event):
    if not event.detail1:
        return
    try:
        say("focused", event.source.getRoleName() + "\t" + event.source.name)
    except Exception:  # the object may be gone already
        pass


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        try:
            if app is not None and app.get_process_id() == os.getppid():
                return app
        except Exception:
            continue
    return None


# Every object under the root, as (name, role name, object), in a walk from
# the root down.
def walk(root, found, depth=0):
    if root is None or depth > 30:
        return found
    try:
        found.append((root.name, root.getRoleName(), root))
        children = list(root)
    except Exception:  # gone while walking
        return found
    for child in children:
        walk(child, found, depth + 1)
    return found


# A walk over the bus takes a while; one is kept until an object it found is
# gone or renamed, or a name is not in it.
last_walk = []


def find(name, role=None):
    global last_walk
    for attempt in range(2):
        for found_name, found_role, obj in last_walk:
            if found_name == name and role in (None, found_role):
                # The library keeps names of its own; the index asks the
                # program, which knows no index of an object it deleted.
                try:
                    if obj.getIndexInParent() >= 0 and obj.name == name:
                        return obj
                except Exception:
                    pass
                break
        if attempt == 0:
            last_walk = walk(application(), [])
    return None


# What Orca 43 does to speak a line of text: it asks the attribute run at
# each offset, steps to the run's end (at least one further), merges runs of
# one language and speaks the substring of each merged run.
def orca_line(text):
    runs = []
    offset = 0
    count = text.characterCount
    while offset < count:
        attributes, start, end = text.getAttributeRun(offset)
        runs.append([max(start, offset), end])
        offset = max(end, offset + 1)
    merged = []
    for start, end in runs:
        if merged:
            merged[-1][1] = end
        else:
            merged.append([start, end])
    spoken = "".join(text.getText(start, end) for start, end in merged if end > start)
    return runs, spoken


def describe(obj):
    states = obj.getState()
    answer = {
        "role": obj.getRoleName(),
        "name": obj.name,
        "description": obj.description,
        "states": sorted(pyatspi.stateToString(state) for state in states.getStates()),
        "relations": [],
        "actions": [],
    }
    for relation in obj.getRelationSet():
        targets = [relation.getTarget(i).name for i in range(relation.getNTargets())]
        answer["relations"].append([pyatspi.relationToString(relation.getRelationType()), targets])
    try:
        action = obj.queryAction()
        answer["actions"] = [action.getName(i) for i in range(action.nActions)]
    except NotImplementedError:
        pass
    try:
        text = obj.queryText()
        answer["text"] = text.getText(0, -1)
        answer["runs"], answer["orcaLine"] = orca_line(text)
    except NotImplementedError:
        pass
    return answer


def act(obj, name):
    action = obj.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == name:
            return {"done": bool(action.doAction(i))}
    return {"error": "no action " + name}


def answer(line):
    words = line.split("\t")
    try:
        role = words[2] if words[0] == "object" and len(words) > 2 else None
        obj = find(words[1], role)
        if obj is None:
            result = {"error": "no object named " + words[1]}
        elif words[0] == "object":
            result = describe(obj)
        elif words[0] == "action":
            result = act(obj, words[2])
        else:
            result = {"error": "unknown question " + words[0]}
    except Exception as error:
        result = {"error": repr(error)}
    print("answer\t" + json.dumps(result, ensure_ascii=False), flush=True)
    return False


def read_questions():
    for line in sys.stdin:
        line = line.rstrip("\n")
        if line:
            GLib.idle_add(answer, line)
    GLib.idle_add(pyatspi.Registry.stop)


pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
pyatspi.Registry.registerEventListener(on_focused, "object:state-changed:focused")
threading.Thread(target=read_questions, daemon=True).start()
print("ready", flush=True)
pyatspi.Registry.start()
