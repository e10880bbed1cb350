// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/sheet_commands.h"

#include "runtime/application.h"
#include "runtime/message_box.h"
#include "runtime/printing.h"
#include "runtime/system_colours.h"
#include "sheet/controls.h"
#include "sheet/grade_sheet.h"
#include "sheet/sheet_window.h"

#include <QCheckBox>
#include <QTimer>

#include <utility>

namespace sheet {

namespace {

const QString exitPrompt = QStringLiteral("           هل تريد انهاء البرنامج");
const QString exitTitle = QStringLiteral("                                خروج");

AboutCommand &registeredAboutCommand()
{
    static AboutCommand command;
    return command;
}

// The window's ground first, then Check1 to Check9: the boxes have back
// colours of their own and do not follow the window's. The ground is the
// client area's, so the menu bar above it keeps its own colour.
void setSheetColours(SheetWindow &window, quint32 systemColour)
{
    setBackColour(window.clientArea(), systemColour);
    for (int row = 1; row <= GradeSheet::rowCount; ++row)
        setBackColour(window.checkBox(row), systemColour);
}

} // namespace

void connectCommands(SheetWindow &window)
{
    QObject::connect(&window, &SheetWindow::printRequested, &window, [&window] { printSheet(window); });
    QObject::connect(&window, &SheetWindow::exitRequested, &window, &confirmExit);
    QObject::connect(&window, &SheetWindow::aboutRequested, &window, &showAbout);
    QObject::connect(window.printTimer(), &QTimer::timeout, &window,
                     [&window] { restoreColoursAfterPrint(window); });
}

void printSheet(SheetWindow &window)
{
    // A timer that already runs is left to run: a second print within the
    // second sees the colours come back at that timer's tick.
    if (!window.printTimer()->isActive())
        window.printTimer()->start();
    setSheetColours(window, runtime::SystemColour::WindowBackground);
    // The user sees the page's colours while the image is taken.
    window.repaint();
    // The hand-over runs on, apart from the window; no printer, or one that
    // fails, ends it without a word.
    runtime::printWindow(window.clientArea());
}

void restoreColoursAfterPrint(SheetWindow &window)
{
    window.printTimer()->stop();
    setSheetColours(window, runtime::SystemColour::ButtonFace);
}

void confirmExit()
{
    if (runtime::messageBox(exitPrompt, runtime::MessageBoxStyle::YesNo, exitTitle) == runtime::MessageBoxAnswer::Yes)
        runtime::endNowAfterPrints();
}

void setAboutCommand(AboutCommand command)
{
    registeredAboutCommand() = std::move(command);
}

void showAbout()
{
    if (const AboutCommand &command = registeredAboutCommand())
        command();
}

} // namespace sheet
