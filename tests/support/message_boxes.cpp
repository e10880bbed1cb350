// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace boxtest {

// Searches the application's top-level widgets for a visible QMessageBox, and reads a box's button
// texts by position instead of by role.
QMessageBox *visibleMessageBox()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

QStringList buttonTextsRightToLeft(const QMessageBox *box)
{
    QList<QAbstractButton *> buttons = box->buttons();
    // Sorts by each button's right edge in box coordinates, largest first: edges at 90 and 180 put
    // the second button first.
    std::sort(buttons.begin(), buttons.end(), [box](const QAbstractButton *a, const QAbstractButton *b) {
        return a->mapTo(box, QPoint(a->width(), 0)).x() > b->mapTo(box, QPoint(b->width(), 0)).x();
    });
    QStringList texts;
    for (const QAbstractButton *button : buttons)
        texts << button->text();
    return texts;
}

} // namespace boxtest
