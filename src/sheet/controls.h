// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Controls that the sheet window needs and Qt lacks as such: a check box that
// a click anywhere on it switches, a text box that reports whole clicks and
// double clicks, a grade list that only the focus lets the wheel change, and a
// straight line drawn between two points of its parent, and a label that
// shows a figure whole. Any of them, and the window itself, takes a back
// colour the same way.

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLine>
#include <QLineEdit>
#include <QWidget>

namespace sheet {

// Fills the widget's background with a system colour: the application
// palette's role for it, the widget keeping the application's palette. Qt's
// style caches what it draws by palette, and a palette of the widget's own
// would reach every control inside: new in every window and at every change
// of colour, it would leave cached drawings behind that are never drawn again.
void setBackColour(QWidget *widget, quint32 systemColour);

// Without a caption Qt takes only the indicator as the box's face; the sheet's
// boxes are wider than that, and a click anywhere on one switches it.
class CheckBox : public QCheckBox
{
    Q_OBJECT

public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};

// Takes no dropped text: a drop would change a field without the keyboard,
// past its input filter, as the classic text box never allows.
class TextBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit TextBox(QWidget *parent = nullptr);

Q_SIGNALS:
    // A left-button press and release inside the box; the second click of a
    // double click gives doubleClicked() instead.
    void clicked();
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};

// An editable list of grades. The wheel changes the grade only while the list
// has the focus; over any other list it does nothing, so scrolling across the
// sheet changes no grade. Its field takes no dropped text either.
class GradeList : public QComboBox
{
    Q_OBJECT

public:
    explicit GradeList(QWidget *parent = nullptr);

protected:
    void wheelEvent(QWheelEvent *event) override;
};

// A line from one point to another in the parent's pixels, drawn in the
// window-text colour. It lies beneath the other controls and takes no mouse
// input.
class LineControl : public QWidget
{
    Q_OBJECT

public:
    LineControl(const QLine &ends, int width, QWidget *parent = nullptr);

    QLine ends() const { return m_ends; }
    int lineWidth() const { return m_width; }
    void setEnds(const QLine &ends);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLine m_ends;
    int m_width;
};

// A label that shows a figure of the calculation whole, never clipped: a
// figure wider than the designed box is drawn in the same face at the largest
// size that fits it, down to two fifths of the designed size (at least 7 px); a
// figure wider still makes the box grow about its centre, as an auto-sized
// caption does. Each figure starts again from the designed face and box.
class FigureLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

    // Takes the label's present font and place as the designed ones.
    void keepDesign();
    void showFigure(const QString &figure);

private:
    QFont m_designFont;
    QRect m_designBox;
};

} // namespace sheet
