// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The synthesized keystroke: input filters undo a typed character by sending
// the control a Backspace, which must act only after the running handler.

#include <QStringView>

#include <functional>

class QLineEdit;

namespace runtime {

// How many Backspaces a field's text calls for, the caret standing at
// `cursor` with nothing selected.
using BackspaceCount = std::function<qsizetype(QStringView text, qsizetype cursor)>;

// Sends an input filter's Backspaces to the field once the running handler
// has returned: in their own turn of the event loop, or earlier, just before
// the next key or mouse input reaches the program. So they act on the text
// that was judged, as if typed right after the key that caused them, even
// when the user typed faster than the program read and more keys already
// wait in the queue. The first one takes a selection, if there is one, as a
// key of its own, and the rest, as many as `count` gives for the text and
// caret then, go in as one change, one Backspace over that many characters.
// So a long paste is taken back in one step, not one turn and one re-layout
// of the whole field per character.
void sendBackspaces(QLineEdit *field, BackspaceCount count);

} // namespace runtime
