// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The application's style, drawing every control with one palette object for
// each set of colours. Once the application's palette is set, Qt gives every
// new widget a palette object of its own; Qt's Fusion style caches what it
// draws under keys that name the palette object; and Qt 6.4's pixmap cache
// keeps every key it was given, even after the pixmap is gone. So every new
// window would add keys for good. Drawn through this style, windows of the
// same colours share their cached drawings.

class QStyle;

namespace runtime {

// The desktop's style (Fusion here) wrapped so; made once for the program.
QStyle *paletteSharingStyle();

} // namespace runtime
