// SPDX-License-Identifier: GPL-3.0-or-later
// Every window at the scale the test runs at (CTest runs it at 1 and at
// QT_SCALE_FACTOR=2): controls stand where they were designed in
// device-independent pixels, the text of each fits its control, and the
// pictures have images for the screen's pixels rather than enlarged ones.

#include "shell/about_window.h"
#include "shell/main_menu.h"
#include "shell/splash_window.h"
#include "shell_windows_fixture.h"

#include "runtime/fonts.h"
#include "sheet/controls.h"
#include "sheet/grade_sheet.h"
#include "sheet/row_editing.h"
#include "sheet/sheet_profile.h"
#include "sheet/sheet_window.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QAbstractTextDocumentLayout>
#include <QGlyphRun>
#include <QRawFont>
#include <QStyleOptionButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

namespace {

enum class Window { Splash, MainMenu, About, FourPointSheet, FivePointSheet };

// What a sheet is given before its calculate button is pressed: the grade
// and the hours of each subject, and the previous semesters.
struct Worked
{
    QList<std::pair<QString, QString>> subjects;
    QString previousAverage;
    QString previousHours;
};

// Three subjects and the previous semesters: the widest figures a sheet shows
// in ordinary use.
Worked ordinaryUse()
{
    const QString grade = QStringLiteral("C+");
    const QString hours = QStringLiteral("3");
    return {{{grade, hours}, {grade, hours}, {grade, hours}}, QStringLiteral("3.27"), QStringLiteral("101")};
}

void calculate(sheet::SheetWindow &window, const Worked &worked)
{
    using sheet::FieldId;
    sheet::GradeSheet &record = window.record();
    const char16_t *names[] = {u"رياضيات", u"فيزياء", u"كيمياء عامة"};
    int row = 1;
    for (const auto &[grade, hours] : worked.subjects) {
        sheet::switchRow(record, row, true);
        record.setRowText(FieldId::Name, row, QString::fromUtf16(names[(row - 1) % 3]));
        sheet::setGrade(record, row, grade);
        record.setRowText(FieldId::Hours, row, hours);
        ++row;
    }
    record.setText(FieldId::PreviousAverage, worked.previousAverage);
    record.setText(FieldId::PreviousHours, worked.previousHours);
    window.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
}

std::unique_ptr<QWidget> make(Window which, const Worked &worked = ordinaryUse())
{
    switch (which) {
    case Window::Splash:
        return shelltest::makeShellWindow(shelltest::ShellWindow::Splash);
    case Window::MainMenu:
        return shelltest::makeShellWindow(shelltest::ShellWindow::MainMenu);
    case Window::About:
        return shelltest::makeShellWindow(shelltest::ShellWindow::About);
    case Window::FourPointSheet:
    case Window::FivePointSheet: {
        auto sheet = std::make_unique<sheet::SheetWindow>(sheet::SheetProfile::of(
            which == Window::FourPointSheet ? sheet::SheetKind::FourPoint : sheet::SheetKind::FivePoint));
        calculate(*sheet, worked);
        return sheet;
    }
    }
    return nullptr;
}

std::unique_ptr<QWidget> show(Window which, const Worked &worked = ordinaryUse())
{
    std::unique_ptr<QWidget> window = make(which, worked);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qFatal("the window was not exposed");
    return window;
}

// Where a line of a caption is drawn and what draws it, in device pixels of
// the window: measured with the control's own font at the screen's pixels,
// so the faces are the ones that fontconfig and the substitutions resolve.
struct DrawnLine
{
    QString text;
    qreal advance = 0;  // what the line needs across
    qreal room = 0;     // what its box gives
    bool wraps = false; // a line wider than its room would break
    QRectF ink;         // the glyphs' outlines where they are drawn
    QStringList faces;  // lower case, as QRawFont names them
};

QFont atDevicePixels(QFont font, qreal ratio)
{
    if (font.pixelSize() > 0)
        font.setPixelSize(qRound(font.pixelSize() * ratio));
    else
        font.setPointSizeF(font.pointSizeF() * ratio);
    return font;
}

QRectF scaled(const QRectF &rect, qreal ratio)
{
    return QRectF(rect.topLeft() * ratio, rect.size() * ratio);
}

void collectInk(const QList<QGlyphRun> &runs, const QPointF &offset, DrawnLine &line)
{
    for (const QGlyphRun &run : runs) {
        const QString face = run.rawFont().familyName().toLower();
        if (!line.faces.contains(face))
            line.faces << face;
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            const QRectF outline = run.rawFont().boundingRect(glyphs[i]).translated(positions[i] + offset);
            if (!outline.isEmpty())
                line.ink = line.ink.isNull() ? outline : line.ink.united(outline);
        }
    }
}

// The lines of text laid out in a box (logical pixels of the window) as
// QPainter::drawText lays them out: wrapped at the box's width when asked,
// each line aligned on its own, each baseline on a whole device pixel.
QList<DrawnLine> layOut(const QWidget *control, const QString &text, const QRect &box, Qt::Alignment alignment,
                        bool wrap)
{
    const qreal ratio = control->devicePixelRatioF();
    const QRectF room = scaled(box, ratio);
    QTextLayout layout(text, atDevicePixels(control->font(), ratio));
    QTextOption option;
    option.setTextDirection(control->layoutDirection());
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(wrap ? room.width() : 1e6);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();

    const Qt::Alignment horizontal = QStyle::visualAlignment(control->layoutDirection(), alignment);
    qreal top = room.top();
    if (alignment & Qt::AlignVCenter)
        top += (room.height() - height) / 2;
    else if (alignment & Qt::AlignBottom)
        top += room.height() - height;
    QList<DrawnLine> lines;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        DrawnLine drawn;
        drawn.text = text.mid(line.textStart(), line.textLength());
        drawn.advance = line.naturalTextWidth();
        drawn.room = room.width();
        drawn.wraps = wrap;
        qreal left = room.left();
        if (horizontal & Qt::AlignRight)
            left += room.width() - line.horizontalAdvance();
        else if (horizontal & Qt::AlignHCenter)
            left += (room.width() - line.horizontalAdvance()) / 2;
        const qreal baseline = qRound(top + line.y() + line.ascent());
        collectInk(line.glyphRuns(), QPointF(left - line.x(), baseline - (line.y() + line.ascent())), drawn);
        lines << drawn;
    }
    return lines;
}

QRect inWindow(const QWidget *widget, const QRect &rect)
{
    return QRect(widget->mapTo(widget->window(), rect.topLeft()), rect.size());
}

// The caption of a control as it draws it; empty for a control without one.
QList<DrawnLine> caption(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        if (label->text().isEmpty())
            return {};
        return layOut(label, label->text(), inWindow(label, label->contentsRect()), label->alignment(),
                      label->wordWrap());
    }
    if (const auto *button = qobject_cast<const QPushButton *>(widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect box = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        return layOut(button, button->text(), inWindow(button, box), Qt::AlignCenter, false);
    }
    if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        widget = combo->lineEdit();
    if (const auto *box = qobject_cast<const QLineEdit *>(widget)) {
        if (box->text().isEmpty())
            return {};
        // QLineEdit keeps two pixels clear inside its frame on either side.
        const QRect contents = box->rect().adjusted(3, 1, -3, -1);
        return layOut(box, box->text(), inWindow(box, contents), box->alignment() | Qt::AlignVCenter, false);
    }
    if (const auto *frame = qobject_cast<const QGroupBox *>(widget)) {
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = frame->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect box = frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
        QList<DrawnLine> lines = layOut(frame, frame->title(), inWindow(frame, box), Qt::AlignCenter, false);
        // The style sizes the title's box to the text; the frame is its room.
        for (DrawnLine &line : lines)
            line.room = frame->width() * frame->devicePixelRatioF();
        return lines;
    }
    return {};
}

// The lines of a text box, each block laid out across the box's viewport
// where the document places it; a block that breaks is one that does not fit.
QList<DrawnLine> documentLines(const QTextEdit *edit)
{
    QList<DrawnLine> lines;
    const QWidget *viewport = edit->viewport();
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
        if (block.text().isEmpty())
            continue;
        const QRect place = edit->document()->documentLayout()->blockBoundingRect(block).toRect();
        QList<DrawnLine> laid = layOut(edit, block.text(), inWindow(viewport, place), Qt::AlignHCenter | Qt::AlignTop,
                                       true);
        if (laid.size() > 1)
            laid.first().advance = laid.first().room + 1;
        lines << laid;
    }
    return lines;
}

// What no caption may draw over, in device pixels of the window: the pens of
// the grid lines and the controls that are not labels (text boxes, lists,
// buttons, check boxes).
QList<QRectF> obstaclesFor(const QWidget *control)
{
    const QWidget *window = control->window();
    const qreal ratio = control->devicePixelRatioF();
    QList<QRectF> obstacles;
    for (const QWidget *other : window->findChildren<QWidget *>()) {
        if (!other->isVisibleTo(window) || other == control || other->isAncestorOf(control)
            || control->isAncestorOf(other) || qobject_cast<const QLabel *>(other))
            continue;
        if (const auto *line = qobject_cast<const sheet::LineControl *>(other)) {
            // The lines lie beneath every control: one that paints its own
            // ground hides them.
            if (control->autoFillBackground())
                continue;
            const QRectF ends = QRectF(QPointF(line->ends().p1()), QPointF(line->ends().p2())).normalized();
            const qreal half = line->lineWidth() / 2.0;
            const QPoint origin = line->parentWidget()->mapTo(window, QPoint());
            obstacles << scaled(ends.adjusted(-half, -half, half, half).translated(origin), ratio);
        } else if (!other->objectName().isEmpty() && !other->objectName().startsWith(u"qt_")) {
            obstacles << scaled(QRectF(inWindow(other, other->rect())), ratio);
        }
    }
    return obstacles;
}

// The faces that may draw a caption of the design family: the Latin face
// first, then the Arabic one where another face draws Arabic.
QStringList facesDrawing(const QString &family)
{
    if (family == u"Arial")
        return {QStringLiteral("Liberation Sans"), QStringLiteral("Harmattan")};
    return {QStringLiteral("DejaVu Sans Condensed")};
}

// Why a line does not show whole, or empty when it does.
QString problemWith(const DrawnLine &line, const QRectF &visible, const QList<QRectF> &obstacles,
                    const QStringList &faces, qreal tolerance)
{
    auto describe = [](const QRectF &r) {
        return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    if (line.wraps && line.advance > line.room + 0.5)
        return QStringLiteral("needs %1 px across, has %2").arg(line.advance).arg(line.room);
    // An outline that overhangs its box by less than a pixel is shading, not a
    // cut letter.
    if (!visible.adjusted(-tolerance, -tolerance, tolerance, tolerance).contains(line.ink))
        return QStringLiteral("ink %1 is cut by the box %2").arg(describe(line.ink), describe(visible));
    for (const QRectF &obstacle : obstacles) {
        if (line.ink.intersects(obstacle))
            return QStringLiteral("ink %1 runs into %2").arg(describe(line.ink), describe(obstacle));
    }
    for (const QString &face : line.faces) {
        if (!faces.contains(face, Qt::CaseInsensitive))
            return QStringLiteral("drawn in %1, not in the faces named for it (%2)").arg(face, faces.join(u", "));
    }
    return {};
}

// A result label: one that shows a field of the record, but for the caption
// of the subject count.
bool showsFigure(const QWidget *control)
{
    const std::optional<sheet::FieldId> field = sheet::FieldId::fromObjectName(control->objectName());
    return qobject_cast<const QLabel *>(control) && field && field->kind != sheet::FieldId::SubjectCaption;
}

// Every line of the captions of the window that does not show whole: of
// every caption, or only of the labels that show figures.
enum class Judged { EveryCaption, Figures };

QStringList captionsCut(const QWidget *window, Judged judged, int &checked)
{
    struct Caption
    {
        const QWidget *control;
        QList<DrawnLine> lines;
        QRectF visible; // where the control shows its text, in device pixels of the window
    };
    QList<Caption> captions;
    const qreal ratio = window->devicePixelRatioF();
    for (const QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(window) || widget->objectName().isEmpty() || widget->objectName().startsWith(u"qt_"))
            continue;
        const auto *edit = qobject_cast<const QTextEdit *>(widget);
        const QWidget *clip = edit ? edit->viewport() : widget;
        captions.append({widget, edit ? documentLines(edit) : caption(widget),
                         scaled(QRectF(inWindow(clip, clip->rect())), ratio)});
    }
    QStringList cut;
    for (const Caption &each : captions) {
        if (judged == Judged::Figures && !showsFigure(each.control))
            continue;
        QList<QRectF> obstacles = obstaclesFor(each.control);
        // Two captions whose boxes overlap by design must not draw over each
        // other, where each shows: a text box shows no more than its box holds.
        for (const Caption &other : captions) {
            if (other.control == each.control || other.control->isAncestorOf(each.control)
                || each.control->isAncestorOf(other.control))
                continue;
            for (const DrawnLine &line : other.lines)
                obstacles << line.ink.intersected(other.visible);
        }
        const QStringList faces = facesDrawing(each.control->font().family());
        for (const DrawnLine &line : each.lines) {
            const QString problem = problemWith(line, each.visible, obstacles, faces, ratio * 0.99);
            if (!problem.isEmpty()) {
                cut << each.control->objectName() + QStringLiteral(" \"") + line.text + QStringLiteral("\": ")
                           + problem;
            }
            ++checked;
        }
    }
    return cut;
}

bool hasImageFor(const QIcon &icon, int size, qreal ratio)
{
    return icon.pixmap(QSize(size, size), ratio).size() == QSize(size, size) * ratio;
}

} // namespace

Q_DECLARE_METATYPE(Window)
Q_DECLARE_METATYPE(Worked)
Q_DECLARE_METATYPE(Judged)

class ScalingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void placesInDeviceIndependentPixels_data();
    void placesInDeviceIndependentPixels();
    void textFits_data();
    void textFits();
    void iconsHaveImagesForTheScreen_data();
    void iconsHaveImagesForTheScreen();
    void splashPictureIsDrawnAtTheScreensPixels();
};

void ScalingTest::initTestCase()
{
    runtime::installFontSubstitutions();
    qInfo("device pixel ratio %g", qApp->devicePixelRatio());
}

void ScalingTest::placesInDeviceIndependentPixels_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<QString>("objectName"); // empty: the window; client: the sheet's client area (sizes only)
    QTest::addColumn<QRect>("pixels");
    QTest::newRow("splash") << Window::Splash << QString() << QRect(0, 0, 477, 353);
    QTest::newRow("main menu Frame1") << Window::MainMenu << "Frame1" << QRect(24, 40, 241, 113);
    QTest::newRow("main menu Command1") << Window::MainMenu << "Command1" << QRect(136, 40, 33, 33);
    QTest::newRow("about") << Window::About << QString() << QRect(0, 0, 172, 85);
    QTest::newRow("about Text1") << Window::About << "Text1" << QRect(8, 8, 153, 65);
    QTest::newRow("4-point sheet client") << Window::FourPointSheet << "client" << QRect(0, 0, 442, 351);
    QTest::newRow("4-point Check3") << Window::FourPointSheet << "Check3" << QRect(408, 96, 33, 25);
    QTest::newRow("4-point Combo9") << Window::FourPointSheet << "Combo9" << QRect(240, 288, 57, 21);
    QTest::newRow("4-point Command1") << Window::FourPointSheet << "Command1" << QRect(16, 120, 73, 25);
    QTest::newRow("4-point points") << Window::FourPointSheet << "points" << QRect(112, 328, 57, 25);
    QTest::newRow("5-point sheet client") << Window::FivePointSheet << "client" << QRect(0, 0, 441, 351);
    QTest::newRow("5-point Label3") << Window::FivePointSheet << "Label3" << QRect(56, 80, 49, 33);
}

void ScalingTest::placesInDeviceIndependentPixels()
{
    QFETCH(Window, window);
    QFETCH(QString, objectName);
    QFETCH(QRect, pixels);
    const auto shown = show(window);
    QCOMPARE(shown->devicePixelRatioF(), qApp->devicePixelRatio());
    const QWidget *widget = objectName.isEmpty() ? shown.get() : shown->findChild<QWidget *>(objectName);
    QVERIFY(widget);
    const bool sizeOnly = objectName.isEmpty() || objectName == u"client";
    QCOMPARE(sizeOnly ? QRect(QPoint(), widget->size()) : widget->geometry(), pixels);
}

void ScalingTest::textFits_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<Worked>("worked");
    QTest::addColumn<Judged>("judged");
    QTest::newRow("main menu") << Window::MainMenu << Worked() << Judged::EveryCaption;
    QTest::newRow("about") << Window::About << Worked() << Judged::EveryCaption;
    // The figures of the calculation, from ordinary use to the longest it
    // writes: each must show whole in its result label.
    const auto worked = [](std::initializer_list<std::pair<const char *, const char *>> subjects,
                           const char *previousAverage, const char *previousHours) {
        Worked given{{}, QString::fromLatin1(previousAverage), QString::fromLatin1(previousHours)};
        for (const auto &[grade, hours] : subjects)
            given.subjects.append({QString::fromLatin1(grade), QString::fromLatin1(hours)});
        return given;
    };
    const struct
    {
        const char *name;
        Worked worked;
    } figures[] = {
        {"ordinary use", ordinaryUse()},
        // Total points 278.529: two figures wider than the designed face fits.
        {"total points of three decimals", worked({{"A", "3"}, {"A+", "8"}}, "3.223", "73")},
        {"99999999 hours", worked({{"A", "99999999"}}, "3.223", "73")},
        {"a long history", worked({{"A+", "3"}, {"B", "4"}}, "3.999", "99999")},
        // Row points of fifteen digits, and a semester average of them.
        {"hours of fifteen digits", worked({{"A", "1.33333333333333"}, {"B", "2.66666666666667"}}, "0", "0")},
        // Averages and totals of fifteen digits, wider than the smallest face fits.
        {"a previous average of fifteen digits", worked({{"A", "1"}}, "123456789012345", "1")},
        {"a billion hours", worked({{"A+", "999999999"}, {"B", "999999999"}}, "4", "999999999")},
    };
    // Beyond ordinary use the text boxes hold more than they show, as text
    // boxes do; only the figures are judged there.
    for (const auto &[name, given] : figures) {
        const Judged judged = std::string_view(name) == "ordinary use" ? Judged::EveryCaption : Judged::Figures;
        QTest::addRow("4-point sheet, %s", name) << Window::FourPointSheet << given << judged;
        QTest::addRow("5-point sheet, %s", name) << Window::FivePointSheet << given << judged;
    }
}

// Every caption shows whole on its line in the face named for it: not wider
// than its box, no glyph cut by the box, none drawn over a grid line or
// another control.
void ScalingTest::textFits()
{
    QFETCH(Window, window);
    QFETCH(Worked, worked);
    QFETCH(Judged, judged);
    const auto shown = show(window, worked);
    int checked = 0;
    const QStringList cut = captionsCut(shown.get(), judged, checked);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u"\n")));
    QVERIFY(checked > 0);
}

void ScalingTest::iconsHaveImagesForTheScreen_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<QList<int>>("sizes");
    QTest::newRow("splash") << Window::Splash << QList<int>{16, 32};
    QTest::newRow("main menu") << Window::MainMenu << QList<int>{16, 32};
    QTest::newRow("about") << Window::About << QList<int>{32};
    QTest::newRow("4-point sheet") << Window::FourPointSheet << QList<int>{32};
    QTest::newRow("5-point sheet") << Window::FivePointSheet << QList<int>{32};
}

// Each icon size has an image of its own at the screen's ratio: an icon that
// had only its 1x image would be drawn enlarged, and blurred. (Qt looks for
// the @2x images only on a scaled screen.) The splash takes its icon only
// once it has painted.
void ScalingTest::iconsHaveImagesForTheScreen()
{
    QFETCH(Window, window);
    QFETCH(QList<int>, sizes);
    const auto made = show(window);
    QTRY_VERIFY(!made->windowIcon().isNull());
    const qreal ratio = qApp->devicePixelRatio();
    for (int size : sizes)
        QVERIFY2(hasImageFor(made->windowIcon(), size, ratio), qPrintable(QStringLiteral("%1 px").arg(size)));
}

void ScalingTest::splashPictureIsDrawnAtTheScreensPixels()
{
    const auto splash = show(Window::Splash);
    const qreal ratio = splash->devicePixelRatioF();
    const QImage drawn = splash->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(drawn.size(), QSize(477, 353) * ratio);
    const QImage picture(ratio > 1.0 ? QStringLiteral(":/splash@2x.ppm") : QStringLiteral(SPLASH_PICTURE_PPM));
    QCOMPARE(drawn, picture.convertToFormat(QImage::Format_RGB32));
}

QTEST_MAIN(ScalingTest)
#include "test_scaling.moc"
