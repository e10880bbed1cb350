// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shared by the window tests: opening a real sheet window and driving its
// controls by name, one key at a time.

#include "sheet/sheet_window.h"
#include "test_helpers.h"

#include <QTest>
#include <QWidget>

#include <memory>

namespace sheet {
enum class SheetKind;
}

namespace sheettest {

// A sheet window, shown and active, deleted at the end of the test.
std::unique_ptr<sheet::SheetWindow> openSheet(sheet::SheetKind kind);

// Fills rows 1 to 3 and the previous semesters, as a student would, and
// presses the calculate button.
void fillWorkedSheet(sheet::SheetWindow &window);

// Lets the posted keystrokes of the input filter, and the changes they make,
// run to their end.
void settle();

// Types each character as a key of its own, letting the input filter act
// between them.
void typeKeys(QWidget *widget, const QString &text);

// Every key of the text, pressed and released, in the window's queue before
// the first is handled: what a typist faster than the program leaves.
void postKeys(QWidget *widget, const QString &text);

// Notches of the wheel (towards the user below zero) at the widget's centre,
// or at that point of it, as the platform delivers them: to the window, which
// finds the control under the pointer; then settles.
void wheelOver(QWidget *widget, int notches);
void wheelOver(QWidget *widget, int notches, QPoint at);

// Pastes the text through the clipboard with Ctrl+V.
void paste(QWidget *widget, const QString &text);

void click(QWidget *widget);

// The named control of the window under which the keyboard focus is.
QString focusedControl();

using testsupport::addBothSheets;
using testsupport::child;

template <class T> T *named(QWidget *window, const QString &name)
{
    return child<T>(window, name.toLatin1().constData());
}

// The name of a control of a numbered family: nameOf("Text", 12).
inline QString nameOf(const char *prefix, int number)
{
    return QString::fromLatin1(prefix) + QString::number(number);
}

} // namespace sheettest
