// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/shell_accessibility.h"

#include "runtime/accessibility.h"

#include <QWidget>

namespace shell {

namespace {
const QString ProgramName = QStringLiteral("برنامج المعدل التراكمي");
} // namespace

// The picture's title and credit, which a reader cannot see in it.
void describeSplashForScreenReaders(QWidget &splash)
{
    runtime::applyAccessibility(splash, {
        {QString(), ProgramName, runtime::AccessibleControl::Control,
         QStringLiteral("برمجة : Tarvolen")},
    });
}

// The buttons show a bare "4" and "5"; the ornaments are punctuation that a
// reader would spell out one mark at a time.
void describeMainMenuForScreenReaders(QWidget &mainMenu)
{
    runtime::applyAccessibility(mainMenu, {
        {QString(), QStringLiteral("القائمة الرئيسية")},
        {QStringLiteral("Frame1"), QStringLiteral("اختر نوع المعدل")},
        {QStringLiteral("Command1"), QStringLiteral("المعدل من 4")},
        {QStringLiteral("Command2"), QStringLiteral("المعدل من 5")},
        {QStringLiteral("Label1"), ProgramName},
        {QStringLiteral("Label2"), QStringLiteral("زخرفة")},
        {QStringLiteral("Label3"), QStringLiteral("زخرفة")},
        {QStringLiteral("Label4"), QStringLiteral("Tarakumi، الإصدار 3، بناء 2/7/2007")},
    });
}

void describeAboutForScreenReaders(QWidget &about)
{
    const QString title = QStringLiteral("عن البرنامج");
    runtime::applyAccessibility(about, {
        {QString(), title},
        {QStringLiteral("Text1"), title},
    });
}

} // namespace shell
