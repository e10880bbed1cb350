// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Colours as the designs give them: the top bit set and an index in the low
// byte name a system colour, which follows the application palette.

#include <QPalette>

class QColor;

namespace runtime {

namespace SystemColour {
inline constexpr quint32 WindowText = 0x80000008;
inline constexpr quint32 WindowBackground = 0x80000005;
inline constexpr quint32 Highlight = 0x8000000D;
inline constexpr quint32 HighlightText = 0x8000000E;
inline constexpr quint32 ButtonFace = 0x8000000F;
inline constexpr quint32 ButtonText = 0x80000012;
} // namespace SystemColour

// The colour from the application palette. A value that names no system
// colour the program has a use for gives an invalid QColor.
QColor systemColour(quint32 value);

// The application palette's role that a system colour follows (ButtonFace:
// QPalette::Button, WindowBackground: QPalette::Base, ...); QPalette::NoRole
// for a value that names none the program has a use for.
QPalette::ColorRole systemColourRole(quint32 value);

// The classic light system colours: white text boxes, grey button faces, black
// text, a navy highlight. The designs are drawn for them (navy figures on the
// button face, row points on the highlight-text colour), so a dark desktop
// theme would leave figures unreadable.
QPalette classicPalette();

// Makes the classic palette the program's, over whatever the desktop theme
// set, for every widget class too, with the desktop's style wrapped so that
// windows of the same colours share the style's cached drawings
// (runtime/palette_sharing_style.h). Call once at start, before any window is
// created.
void installClassicPalette();

} // namespace runtime
