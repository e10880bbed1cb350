#include "runtime/keystroke.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace runtime {

void sendBackspace()
{
    QWidget *target = QApplication::focusWidget();
    if (!target)
        return;
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Backspace, Qt::NoModifier));
}

} // namespace runtime
