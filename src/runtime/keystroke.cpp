// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/keystroke.h"

#include <QApplication>
#include <QKeyEvent>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace runtime {

namespace {

const QEvent::Type DeliverTurn = static_cast<QEvent::Type>(QEvent::registerEventType());

// The Backspaces sent and not yet delivered, oldest first, each with the
// widget that had the focus when it was sent. Each one posts a turn of its
// own; an input event that arrives first delivers them all before it goes on.
class PendingBackspaces : public QObject
{
public:
    static PendingBackspaces &instance()
    {
        static QPointer<PendingBackspaces> pending;
        if (!pending) {
            pending = new PendingBackspaces(qApp);
            qApp->installEventFilter(pending);
        }
        return *pending;
    }

    void add(QWidget *target)
    {
        m_targets.append(target);
        QCoreApplication::postEvent(this, new QEvent(DeliverTurn));
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != DeliverTurn)
            return QObject::event(event);
        // A turn whose Backspace an input event already delivered finds
        // nothing to do.
        if (!m_delivering)
            deliverOldest();
        return true;
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (!m_delivering && isInput(event->type()))
            deliverAll();
        return false;
    }

private:
    using QObject::QObject;

    // What can change a text or move the focus.
    static bool isInput(QEvent::Type type)
    {
        switch (type) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Drop:
            return true;
        default:
            return false;
        }
    }

    // The change a Backspace makes can send the next one; it is delivered
    // in the same loop, so the whole correction comes before the input.
    void deliverAll()
    {
        while (!m_targets.isEmpty())
            deliverOldest();
    }

    void deliverOldest()
    {
        if (m_targets.isEmpty())
            return;
        const QPointer<QWidget> target = m_targets.takeFirst();
        if (!target)
            return;
        m_delivering = true;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
        if (target) {
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Backspace, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &release);
        }
        m_delivering = false;
    }

    QList<QPointer<QWidget>> m_targets;
    bool m_delivering = false;
};

} // namespace

void sendBackspace()
{
    sendBackspace(QApplication::focusWidget());
}

void sendBackspace(QWidget *target)
{
    if (target)
        PendingBackspaces::instance().add(target);
}

} // namespace runtime
