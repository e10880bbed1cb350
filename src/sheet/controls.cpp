// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/controls.h"

#include "runtime/system_colours.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <limits>

namespace sheet {

namespace {

// A field of the sheet, a text box's or a grade list's: no length limit
// (QLineEdit would cut a long paste at 32767) and no dropped text.
void setUpField(QLineEdit &field)
{
    field.setMaxLength(std::numeric_limits<int>::max());
    field.setAcceptDrops(false);
}

} // namespace

void setBackColour(QWidget *widget, quint32 systemColour)
{
    widget->setBackgroundRole(runtime::systemColourRole(systemColour));
    widget->setAutoFillBackground(true);
    widget->update();
}

TextBox::TextBox(QWidget *parent) : QLineEdit(parent)
{
    setUpField(*this);
}

void TextBox::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QLineEdit::mousePressEvent(event);
}

void TextBox::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    const bool wasPressed = m_pressed;
    m_pressed = false;
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void TextBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_pressed = false;
    QLineEdit::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked();
}

GradeList::GradeList(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setUpField(*lineEdit());
    // Tab and a click focus the list, the wheel does not.
    setFocusPolicy(Qt::StrongFocus);
}

void GradeList::wheelEvent(QWheelEvent *event)
{
    if (hasFocus())
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}

LineControl::LineControl(const QLine &ends, int width, QWidget *parent)
    : QWidget(parent), m_width(width)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setEnds(ends);
}

void LineControl::setEnds(const QLine &ends)
{
    m_ends = ends;
    // Room for the pen on every side; the pen is centred on the line.
    const QRect box = QRect(ends.p1(), ends.p2()).normalized();
    setGeometry(box.adjusted(-m_width, -m_width, m_width, m_width));
    update();
}

void LineControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(runtime::systemColour(runtime::SystemColour::WindowText), m_width,
                        Qt::SolidLine, Qt::FlatCap));
    const QPoint origin = geometry().topLeft();
    painter.drawLine(m_ends.translated(-origin));
}

} // namespace sheet
