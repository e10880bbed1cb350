// SPDX-License-Identifier: GPL-3.0-or-later
// The text floor that the program's memory is measured against: a bare Qt
// program whose one window draws the main menu's texts, labels only, where
// the main menu draws them and in the same three faces (the program's font
// substitutions). Whatever drawing this Arabic and Latin text takes (HarfBuzz,
// FreeType, fontconfig, Qt's font database, the faces' files and glyphs) it
// pays as the program does; what the program takes beyond it is its own. Like
// the bare window it prints the moment of its first paint and stays until the
// moment it is given.
//
//   startup_text_window [END_NANOSECONDS]

#include "floor_window.h"

#include "runtime/fonts.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstdlib>

namespace {

QFont bold(const char *family, double points)
{
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

void addLabel(QWidget &window, const QString &text, const QRect &place, const QFont &font)
{
    auto *label = new QLabel(text, &window);
    label->setGeometry(place);
    label->setFont(font);
    label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop);
    label->setWordWrap(true);
}

} // namespace

int main(int argc, char **argv)
{
    const long long endAt = argc > 1 ? std::atoll(argv[1]) : 0;
    startup_clock::report("main");
    QApplication app(argc, argv);
    startup_clock::report("app");
    runtime::installFontSubstitutions();
    QWidget window;
    window.setWindowTitle(QString(12, u' ') + QStringLiteral("القائمة الرئيسية") + QString(10, u' '));
    window.setLayoutDirection(Qt::RightToLeft);
    // The main menu's client area, tall enough for its version line.
    window.resize(277, 201);
    const QString ornament = QStringLiteral("•·.·´¯`·.·•");
    addLabel(window, QStringLiteral("اختر نوع المعدل : "), {24, 40, 241, 20}, bold("MS Sans Serif", 9.75));
    addLabel(window, QStringLiteral("5"), {88, 80, 33, 33}, bold("Arial", 20.25));
    addLabel(window, QStringLiteral("4"), {160, 80, 33, 33}, bold("Arial", 20.25));
    addLabel(window, QStringLiteral("Tarakumi, Version 3 , Build 2/7/2007"), {40, 184, 217, 17}, bold("Tahoma", 8.25));
    addLabel(window, ornament, {16, 8, 73, 25}, bold("Tahoma", 9.75));
    addLabel(window, ornament, {208, 8, 73, 25}, bold("Tahoma", 9.75));
    addLabel(window, QStringLiteral(" برنامج المعدل التراكمي"), {80, 5, 137, 25}, bold("Arial", 12));
    floor_window::EndAfterFirstPaint ender(endAt);
    window.installEventFilter(&ender);
    window.show();
    return app.exec();
}
