// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What many tests share and none owns: the two kinds of sheet as a Qt Test
// data column, finding a window's control by its name, and failing on the
// accessibility tables' warnings.

#include "sheet/sheet_profile.h"

#include <QObject>
#include <QRegularExpression>
#include <QTest>

Q_DECLARE_METATYPE(sheet::SheetKind)

namespace testsupport {

// One row for each kind of sheet, in a column "kind".
inline void addBothSheets()
{
    QTest::addColumn<sheet::SheetKind>("kind");
    QTest::newRow("4-point") << sheet::SheetKind::FourPoint;
    QTest::newRow("5-point") << sheet::SheetKind::FivePoint;
}

// The named control of the window; a control that is not there ends the
// test at once, as the window is not what the test is about.
template <class T> T *child(const QObject *window, const char *name)
{
    T *found = window ? window->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    if (!found)
        qFatal("no control named %s", name);
    return found;
}

// A mistake in a window's accessibility table (a control it names that is not
// there, a figure that is no label) is only a warning of the program: called
// from init(), it fails the test function that builds the window.
inline void failOnAccessibilityWarnings()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^accessibility: ")));
}

} // namespace testsupport
