// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/sheet_kind.h"

#include <QRect>
#include <QStringView>

namespace sheet {

class GradeScale;

// Everything in which the 4-point and the 5-point sheets differ; all else is
// the same on both.
struct SheetProfile
{
    SheetKind kind;
    QStringView windowName;       // objectName of the window
    const GradeScale &scale;
    int clientWidthTwips;
    QStringView printTimerName;
    QStringView firstGradeToolTip;  // Combo1
    QStringView previousHoursCaption; // Label3
    QRect previousHoursCaptionTwips;
    bool semesterFiguresShownAtStart; // the hours and points labels
    QStringView semesterHoursToolTipAtStart;
    QStringView semesterPointsToolTipAtStart;
    QStringView previousAverageAfterClick; // what a click leaves in Text19

    static const SheetProfile &of(SheetKind kind);
};

} // namespace sheet
