#pragma once

// The synthesized keystroke: input filters undo a typed character by sending
// the control a Backspace, which must act only after the running handler.

namespace runtime {

// Posts one Backspace (press and release) to the widget that has the keyboard
// focus now; it is handled after the running handler returns. Without a
// focused widget nothing is sent.
void sendBackspace();

} // namespace runtime
