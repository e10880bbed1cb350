// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/controls.h"

#include "runtime/system_colours.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QtMath>

#include <algorithm>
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

// What a figure drawn centred needs across, so that its ink stays inside:
// its advance, or more where a glyph's outline overhangs it. Measured at the
// screen's pixels, where the face is hinted and the figure drawn.
qreal widthNeeded(const QFont &font, const QWidget &device, const QString &figure)
{
    const qreal ratio = device.devicePixelRatioF();
    QFont atScreenPixels = font;
    atScreenPixels.setPointSizeF(font.pointSizeF() * ratio);
    const QFontMetricsF metrics(atScreenPixels, &device);
    const qreal advance = metrics.horizontalAdvance(figure);
    const QRectF ink = metrics.tightBoundingRect(figure);
    return std::max({advance, advance - 2 * ink.left(), 2 * ink.right() - advance}) / ratio;
}

// Room kept clear on either side: some result labels stand against a grid
// line of 2 px, and the face is hinted at the screen's pixels, so a drawn
// figure may come out a little wider than its measure.
constexpr qreal ClearOnEachSide = 2.0;
// The smallest face a figure is drawn in: 7 px at 96 dots per inch, and not
// less than two fifths of the designed size.
constexpr qreal SmallestPoints = 5.25;
constexpr qreal SmallestShare = 0.4;
constexpr qreal PointStep = 0.25;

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

void FigureLabel::keepDesign()
{
    m_designFont = font();
    m_designBox = geometry();
}

void FigureLabel::showFigure(const QString &figure)
{
    setGeometry(m_designBox);
    QFont face = m_designFont;
    const qreal room = contentsRect().width() - 2 * ClearOnEachSide;
    qreal needed = widthNeeded(face, *this, figure);
    if (needed > room) {
        const qreal designed = m_designFont.pointSizeF();
        const qreal floor = std::min(designed, std::max(designed * SmallestShare, SmallestPoints));
        qreal points = std::max(floor, designed * room / needed);
        face.setPointSizeF(points);
        // Hinted widths do not scale exactly with the size: step down until it fits.
        while ((needed = widthNeeded(face, *this, figure)) > room && points > floor) {
            points = std::max(floor, points - PointStep);
            face.setPointSizeF(points);
        }
    }
    setFont(face);
    setText(figure);
    if (needed > room) {
        QRect box = m_designBox;
        const QPoint centre = box.center();
        box.setWidth(m_designBox.width() + qCeil(needed - room));
        box.moveCenter(QPoint(centre.x(), box.center().y()));
        // Never past the window's edge, where it would be cut after all.
        if (const QWidget *area = parentWidget()) {
            box.moveLeft(std::max(0, std::min(box.left(), area->width() - box.width())));
        }
        setGeometry(box);
    }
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
