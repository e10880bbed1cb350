// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet_fixture.h"

#include "sheet/grade_sheet.h"
#include "sheet/row_editing.h"
#include "sheet/sheet_profile.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPushButton>
#include <QWheelEvent>
#include <QWindow>

namespace sheettest {

// Opens a sheet window and drives it with synthetic keys, wheel turns, clicks and pastes, most of
// them followed by settle() so that the input filter's posted keystrokes have run before the test
// looks at the result. postKeys is the exception: it only queues its events, and the caller has to
// let them run. Sheet contents can also be written straight into the window's record, as
// fillWorkedSheet does.
std::unique_ptr<sheet::SheetWindow> openSheet(sheet::SheetKind kind)
{
    auto window = std::make_unique<sheet::SheetWindow>(sheet::SheetProfile::of(kind));
    window->show();
    if (!QTest::qWaitForWindowActive(window.get()))
        qFatal("the sheet window did not become active");
    return window;
}

void fillWorkedSheet(sheet::SheetWindow &window)
{
    using sheet::FieldId;
    sheet::GradeSheet &record = window.record();
    const struct
    {
        const char16_t *name;
        const char16_t *grade;
        const char16_t *hours;
    } rows[] = {{u"رياضيات", u"A+", u"3"}, {u"فيزياء", u"B", u"3"}, {u"كيمياء عامة", u"C+", u"2"}};
    int row = 1;
    for (const auto &subject : rows) {
        sheet::switchRow(record, row, true);
        record.setRowText(FieldId::Name, row, QString::fromUtf16(subject.name));
        sheet::setGrade(record, row, QString::fromUtf16(subject.grade));
        record.setRowText(FieldId::Hours, row, QString::fromUtf16(subject.hours));
        ++row;
    }
    record.setText(FieldId::PreviousAverage, QStringLiteral("3.2"));
    record.setText(FieldId::PreviousHours, QStringLiteral("60"));
    window.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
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
        // The character travels in the event's text; the key code is left unknown, so letters
        // without a key of their own, such as Arabic ones, go the same way.
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        settle();
    }
}

void postKeys(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        // The event queue takes ownership of each posted event and deletes it after delivery.
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            QCoreApplication::postEvent(widget, new QKeyEvent(type, Qt::Key_unknown, Qt::NoModifier, QString(c)));
    }
}

void wheelOver(QWidget *widget, int notches)
{
    wheelOver(widget, notches, widget->rect().center());
}

void wheelOver(QWidget *widget, int notches, QPoint at)
{
    // The window handle exists only once the window has been created on the platform, so the sheet
    // must have been shown first.
    QWindow *window = widget->window()->windowHandle();
    const QPoint global = widget->mapToGlobal(at);
    const QPointF local = window->mapFromGlobal(global);
    // One wheel notch is 120 units of angle: -2 notches give -240.
    QWheelEvent wheel(local, global, QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Spontaneous, as from the platform: sendEvent would clear the mark, and
    // only a spontaneous wheel climbs from the list's field to the list.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QCoreApplication::instance()->notify(window, &wheel);
    settle();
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
    // Climbs from the focused widget to the first ancestor with a name of its own, passing over
    // Qt's internal "qt_" parts. The result is empty when nothing has the focus.
    for (QWidget *widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
        if (!widget->objectName().isEmpty() && !widget->objectName().startsWith(u"qt_"))
            return widget->objectName();
    }
    return QString();
}

} // namespace sheettest
