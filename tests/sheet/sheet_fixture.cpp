#include "sheet_fixture.h"

#include "sheet/sheet_profile.h"

#include <QApplication>
#include <QClipboard>

namespace sheettest {

std::unique_ptr<sheet::SheetWindow> openSheet(sheet::SheetKind kind)
{
    auto window = std::make_unique<sheet::SheetWindow>(sheet::SheetProfile::of(kind));
    window->show();
    if (!QTest::qWaitForWindowActive(window.get()))
        qFatal("the sheet window did not become active");
    return window;
}

void settle()
{
    // Each round delivers the keystrokes posted in the round before.
    for (int round = 0; round < 20; ++round)
        QCoreApplication::processEvents();
}

void typeKeys(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        settle();
    }
}

void paste(QWidget *widget, const QString &text)
{
    QApplication::clipboard()->setText(text);
    QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
    settle();
}

void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    settle();
}

QString focusedControl()
{
    for (QWidget *widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
        if (!widget->objectName().isEmpty() && !widget->objectName().startsWith(u"qt_"))
            return widget->objectName();
    }
    return QString();
}

} // namespace sheettest
