// SPDX-License-Identifier: GPL-3.0-or-later
// The program on a desktop with a dark theme: the theme's palette is the
// application's before any window is made, as a platform theme sets it. The
// windows keep the classic light colours, so each figure stands out from its
// ground as on a light desktop; measured on the drawn pixels.

#include "shell_windows_fixture.h"

#include "runtime/fonts.h"
#include "runtime/system_colours.h"
#include "sheet/sheet_profile.h"
#include "sheet/sheet_window.h"
#include "sheet_fixture.h"

#include <QApplication>
#include <QHash>
#include <QPalette>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

enum class Window { MainMenu, About, FourPointSheet, FivePointSheet };

QPalette darkPalette()
{
    const QColor ground(53, 53, 53);
    const QColor text(220, 220, 220);
    QPalette palette(ground, ground);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                     QPalette::HighlightedText, QPalette::ToolTipText})
        palette.setColor(role, text);
    palette.setColor(QPalette::Base, QColor(35, 35, 35));
    palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
    return palette;
}

// What a dark platform theme does: the application palette and the
// palettes of the widget classes it themes.
void setDarkDesktop()
{
    const QPalette dark = darkPalette();
    QApplication::setPalette(dark);
    for (const char *className : {"QLabel", "QLineEdit", "QAbstractButton", "QTextEdit", "QGroupBox", "QMenuBar"})
        QApplication::setPalette(dark, className);
}

std::unique_ptr<QWidget> show(Window which)
{
    std::unique_ptr<QWidget> window;
    switch (which) {
    case Window::MainMenu:
        window = shelltest::makeShellWindow(shelltest::ShellWindow::MainMenu);
        break;
    case Window::About:
        window = shelltest::makeShellWindow(shelltest::ShellWindow::About);
        break;
    case Window::FourPointSheet:
    case Window::FivePointSheet: {
        auto sheet = sheettest::openSheet(which == Window::FourPointSheet ? sheet::SheetKind::FourPoint
                                                                           : sheet::SheetKind::FivePoint);
        sheettest::fillWorkedSheet(*sheet);
        window = std::move(sheet);
        break;
    }
    }
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qFatal("the window was not exposed");
    return window;
}

double luminance(QRgb pixel)
{
    auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(pixel)) + 0.7152 * linear(qGreen(pixel)) + 0.0722 * linear(qBlue(pixel));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The ground of the control is its most frequent colour inside its border;
// its text is the drawn pixel that stands out from the ground the most.
double textContrast(const QImage &image, const QRect &box)
{
    QHash<QRgb, int> counts;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb ground = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            ground = it.key();
        }
    }
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, contrast(it.key(), ground));
    return best;
}

} // namespace

Q_DECLARE_METATYPE(Window)

class DarkDesktopTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void figuresStandOutFromTheirGround_data();
    void figuresStandOutFromTheirGround();
};

void DarkDesktopTest::figuresStandOutFromTheirGround_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<QString>("control");
    for (const char *points : {"p11", "p12", "p13", "p14", "p19"})
        QTest::newRow(points) << Window::FourPointSheet << points;
    for (const char *result : {"gpa", "mid_gpa", "hourss", "points_sum", "hours", "subjects_sum", "Label7"})
        QTest::newRow(result) << Window::FourPointSheet << result;
    QTest::newRow("subject name") << Window::FourPointSheet << "Text1";
    QTest::newRow("grade") << Window::FourPointSheet << "Combo1";
    QTest::newRow("previous average") << Window::FourPointSheet << "Text19";
    QTest::newRow("5-point gpa") << Window::FivePointSheet << "gpa";
    QTest::newRow("5-point p12") << Window::FivePointSheet << "p12";
    QTest::newRow("main menu title") << Window::MainMenu << "Label1";
    QTest::newRow("main menu ornament") << Window::MainMenu << "Label2";
    QTest::newRow("about text") << Window::About << "Text1";
}

void DarkDesktopTest::figuresStandOutFromTheirGround()
{
    QFETCH(Window, window);
    QFETCH(QString, control);
    const auto shown = show(window);
    QWidget *widget = shown->findChild<QWidget *>(control);
    QVERIFY(widget);
    // The control alone, so that no grid line crossing its box counts as text;
    // inside its border, in the picture's pixels.
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = image.devicePixelRatio();
    const QRect box(QPoint(2, 2) * ratio, (widget->size() - QSize(4, 4)) * ratio);
    const double measured = textContrast(image, box);
    QVERIFY2(measured >= 4.5, qPrintable(QStringLiteral("%1:1").arg(measured, 0, 'f', 2)));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    setDarkDesktop();
    // The program's own set-up, as at its start.
    runtime::installFontSubstitutions();
    runtime::installClassicPalette();
    DarkDesktopTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_dark_desktop.moc"
