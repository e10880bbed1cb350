// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/keystroke.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
#include <QPointer>

#include <utility>

namespace runtime {

namespace {

const QEvent::Type DeliverTurn = static_cast<QEvent::Type>(QEvent::registerEventType());

// The Backspaces sent and not yet delivered, oldest first, each with its
// field and the count of the Backspaces it stands for. Each one posts a turn
// of its own; an input event that arrives first delivers them all before it
// goes on.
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

    void add(QLineEdit *field, BackspaceCount count)
    {
        m_pending.append({field, std::move(count)});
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
        while (!m_pending.isEmpty())
            deliverOldest();
    }

    void deliverOldest()
    {
        if (m_pending.isEmpty())
            return;
        const Pending next = m_pending.takeFirst();
        if (!next.field)
            return;
        m_delivering = true;
        takeBack(next.field, next.count);
        m_delivering = false;
    }

    // The Backspaces that the count gives, as one: the characters they would
    // delete are selected, and one Backspace deletes the selection. A
    // selection that is there already goes first, by a Backspace of its own,
    // whose change the filter judges again.
    static void takeBack(QLineEdit *field, const BackspaceCount &count)
    {
        if (!field->hasSelectedText()) {
            const int cursor = field->cursorPosition();
            const auto characters = static_cast<int>(count(field->text(), cursor));
            if (characters == 0)
                return;
            field->setSelection(cursor, -characters);
        }
        pressBackspace(field);
    }

    static void pressBackspace(const QPointer<QLineEdit> &field)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QCoreApplication::sendEvent(field, &press);
        if (field) {
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Backspace, Qt::NoModifier);
            QCoreApplication::sendEvent(field, &release);
        }
    }

    struct Pending
    {
        QPointer<QLineEdit> field;
        BackspaceCount count;
    };
    QList<Pending> m_pending;
    bool m_delivering = false;
};

} // namespace

void sendBackspaces(QLineEdit *field, BackspaceCount count)
{
    if (field)
        PendingBackspaces::instance().add(field, std::move(count));
}

} // namespace runtime
