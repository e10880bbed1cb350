// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a screen reader is told about a window's controls, kept apart from the
// windows' look: names and roles only, nothing a sighted user sees changes.
// Each window gives one table, found by objectName, and applies it once its
// controls exist.
//
// A control's tooltip is its accessible description already (Qt falls back to
// it), and stays so when the tooltip changes, as the result tooltips do; so
// descriptions are given here only where there is no tooltip.

#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace runtime {

struct AccessibleControl
{
    enum Kind {
        // Named as given.
        Control,
        // A label that shows a figure: its accessible name is the given title
        // followed by the figure it shows now, and its value is that figure.
        Figure,
        // A control that is never shown: no name, and not offered as a field.
        NeverShown,
        // A caption whose figure label next to it carries the same title: it
        // has no name of its own, so a review of the window reads the title
        // once, with its figure.
        Caption,
    };

    QString objectName; // of one or more of its controls; empty for the window itself
    QString name;
    Kind kind = Control;
    QString description = {};
};

// Applies the table to the window and the controls under it. An objectName
// that matches nothing is a mistake in the table and is warned about.
void applyAccessibility(QWidget &window, const QList<AccessibleControl> &table);

// The name of a Figure label: "title، figure", or the title alone while the
// label is empty, with the figure as spokenFigure gives it. The Arabic comma
// makes a pause; a colon would be spoken as a word at the punctuation level
// readers use by default.
QString figureName(const QString &title, const QString &figure);

// A figure as a speech synthesizer should get it. The speech layer under the
// readers parts a decimal point from the integer part ("3 .085"), and the
// Arabic voice then drops the point and reads "three zero eight five"; so the
// point is written as the word the voice says for it, and the decimals as
// single digits, as the voice reads them after a point: "3 فاصل 0 8 5".
// Anything else in the text stays as it is.
QString spokenFigure(const QString &text);

// Ties a caption or a column title to the controls it stands for: a screen
// reader finds the title as their label and, with Both, they as labelled by
// it. A reader speaks the label of a labelled field instead of its name, so
// a title over many fields, whose own names say more, labels them one way.
enum class LabelRelation { Both, LabelForOnly };
void relateLabel(QWidget &label, const QList<QWidget *> &controls, LabelRelation relation = LabelRelation::Both);

// Offers what the control does on a mouse gesture as a named action, so that
// a screen reader can invoke it (AT-SPI DoAction) without the mouse.
void offerAction(QWidget &control, const QString &actionName, std::function<void()> action);

// The text as a screen reader should receive it: without ornaments (runs of
// two or more marks, such as "•·.·´¯`·.·•", which a reader spells out mark by
// mark at its default punctuation level) and without stretching strokes
// (tatweel). Single marks and blanks stay: they are read as pauses or not
// at all.
QString withoutOrnaments(const QString &text);

// Has the screen reader speak the text once, as the outcome of what the user
// just did, without moving the focus and without showing anything. The
// window holds an unseen notification object for it (AT-SPI role
// notification, announced when it reports itself shown), which is the one
// message of a native application that Orca speaks while the focus stays
// where it is; an empty text says nothing.
void announce(QWidget &window, const QString &text);

} // namespace runtime
