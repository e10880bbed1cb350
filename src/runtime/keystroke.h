// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The synthesized keystroke: input filters undo a typed character by sending
// the control a Backspace, which must act only after the running handler.

#include <QStringView>

#include <functional>

class QLineEdit;
class QWidget;

namespace runtime {

// Sends one Backspace (press and release) to the widget that has the keyboard
// focus now, once the running handler has returned: in its own turn of the
// event loop, or earlier, just before the next key or mouse input reaches the
// program. So the Backspace acts on the text that was judged, as if it had
// been typed right after the key that caused it, even when the user typed
// faster than the program read and more keys already wait in the queue.
// Without a focused widget nothing is sent.
void sendBackspace();

// The same to the given widget, whether it has the focus or not.
void sendBackspace(QWidget *target);

// How many Backspaces a field's text calls for, the caret standing at
// `cursor` with nothing selected.
using BackspaceCount = std::function<qsizetype(QStringView text, qsizetype cursor)>;

// An input filter's Backspaces to the field, due when sendBackspace's one
// would be: the first one takes a selection, if there is one, as a key of
// its own, and the rest, as many as `count` gives for the text and caret
// then, go in as one change, one Backspace over that many characters. So a
// long paste is taken back in one step, not one turn and one re-layout of
// the whole field per character.
void sendBackspaces(QLineEdit *field, BackspaceCount count);

} // namespace runtime
