// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet's menu commands on the real windows: Print on the default printer
// (none, the private CUPS queue, a stopped or a rejecting queue), Exit with
// its question, and About. Printing and the program's end run in child
// processes of this binary: each child reaches the printer its environment
// names, a hanging print cannot hang the suite, and ending at once ends only
// the child.

#include "sheet_fixture.h"

#include "menu_commands.h"
#include "message_boxes.h"
#include "private_printer.h"

#include "runtime/application.h"
#include "runtime/fonts.h"
#include "runtime/forms.h"
#include "runtime/message_box.h"
#include "runtime/printing.h"
#include "runtime/system_colours.h"
#include "shell/about_window.h"
#include "shell/main_menu.h"
#include "sheet/sheet_commands.h"
#include "sheet/grade_sheet.h"
#include "sheet/sheet_profile.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace sheet;
using namespace sheettest;
using runtime::Forms;
using runtime::MessageBoxSeam;

namespace {

const QString ExitPrompt = QStringLiteral("           هل تريد انهاء البرنامج");
const QString ExitTitle = QString(32, QLatin1Char(' ')) + QStringLiteral("خروج");

// A spot of the client area where no control stands, left of Check1.
const QPoint GroundSpot(404, 40);

// A point of a check box's ground, away from its tick box.
QPoint checkCorner(const QWidget *check)
{
    return check->geometry().topRight();
}

void say(const QByteArray &line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void choose(QWidget *window, const char *command)
{
    testsupport::chooseMenuCommand(window, command);
}

QByteArray colourName(const QColor &colour)
{
    if (colour == runtime::systemColour(runtime::SystemColour::WindowBackground))
        return "window background";
    if (colour == runtime::systemColour(runtime::SystemColour::ButtonFace))
        return "button face";
    return colour.name().toLatin1();
}

// The colours of the window's ground and of Check1 to Check9 as drawn: one
// name when they all agree, otherwise each one.
QByteArray sheetColours(SheetWindow &window)
{
    const QImage drawn = window.clientArea()->grab().toImage();
    QList<QPair<QByteArray, QByteArray>> seen;
    seen.append({"ground", colourName(drawn.pixelColor(GroundSpot))});
    for (int row = 1; row <= GradeSheet::rowCount; ++row)
        seen.append({"Check" + QByteArray::number(row),
                     colourName(drawn.pixelColor(checkCorner(window.checkBox(row))))});
    const bool agree = std::all_of(seen.begin(), seen.end(), [&](const auto &s) { return s.second == seen[0].second; });
    if (agree)
        return seen[0].second;
    QByteArray all;
    for (const auto &[what, colour] : seen)
        all += what + "=" + colour + " ";
    return all.trimmed();
}

// Counts and closes every message box that comes up, so that a box, which
// should never come, cannot hang the child.
class BoxWatch : public QObject
{
public:
    BoxWatch()
    {
        connect(&m_timer, &QTimer::timeout, this, &BoxWatch::closeBoxes);
        m_timer.start(20);
    }
    int seen() const { return m_seen; }

    void closeBoxes()
    {
        while (QMessageBox *box = boxtest::visibleMessageBox()) {
            ++m_seen;
            box->reject();
        }
    }

private:
    QTimer m_timer;
    int m_seen = 0;
};

// The child that prints: the worked 4-point sheet, then each step in turn,
// P choosing Print and T waiting for the print timer's tick. With a file
// name, the client area as the first Print left it is saved there.
int printInChild(const QByteArray &steps, const QString &grabFile)
{
    auto *window = showSheet(SheetKind::FourPoint);
    if (!QTest::qWaitForWindowExposed(window))
        say("the sheet was not shown");
    fillWorkedSheet(*window);
    BoxWatch boxes;
    bool grabbed = false;
    for (const char step : steps) {
        if (step == 'P') {
            choose(window, "print");
            say("print: " + sheetColours(*window));
            if (!grabFile.isEmpty() && !grabbed)
                grabbed = window->clientArea()->grab().save(grabFile);
        } else {
            QSignalSpy tick(window->printTimer(), &QTimer::timeout);
            if (!tick.wait(10000)) {
                say("no tick");
                continue;
            }
            say("tick: " + sheetColours(*window) + ", timer "
                + (window->printTimer()->isActive() ? "running" : "stopped"));
        }
    }
    // Every print handed over or given up, and what that posted run: a box
    // it brings counts.
    if (!runtime::waitForPrints(std::chrono::seconds(30)))
        say("a print is still being handed over");
    settle();
    boxes.closeBoxes();
    say("message boxes " + QByteArray::number(boxes.seen()));
    return 0;
}

// Once the real box is up: says what it shows, then presses Enter.
void describeBoxAndPressEnter()
{
    QTimer::singleShot(20, qApp, [] {
        QMessageBox *box = boxtest::visibleMessageBox();
        if (!box) {
            describeBoxAndPressEnter();
            return;
        }
        say(("box: [" + box->windowTitle() + "] [" + box->text() + "] buttons "
             + boxtest::buttonTextsRightToLeft(box).join(QLatin1Char(' ')) + ", default "
             + (box->defaultButton() ? box->defaultButton()->text() : QString()))
                .toUtf8());
        QTest::keyClick(box, Qt::Key_Return);
    });
}

// Says so whenever a window is about to close; the question's own box, which
// closes as it is answered, is not one of the program's windows.
class CloseWatcher : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close && watched->isWidgetType() && !qobject_cast<QMessageBox *>(watched))
            say("closeEvent " + watched->objectName().toLatin1());
        return false;
    }
};

// The child that ends the program from a sheet's Exit with the main menu,
// both sheets and the about window open: from the 4-point sheet answered
// through the seam, from the 5-point one by Enter on the real box.
int exitInChild(const QByteArray &how, runtime::Application &app)
{
    runtime::installArabicTranslation(app);
    CloseWatcher watcher;
    app.installEventFilter(&watcher);
    Forms::show<shell::MainMenu>();
    shell::showAboutWindow();
    SheetWindow *fourPoint = showSheet(SheetKind::FourPoint);
    SheetWindow *fivePoint = showSheet(SheetKind::FivePoint);
    SheetWindow *sheet = how == "seam" ? fourPoint : fivePoint;
    QTimer::singleShot(0, sheet, [sheet, how] {
        if (how == "seam")
            MessageBoxSeam::setNextAnswer(runtime::MessageBoxAnswer::Yes);
        else
            describeBoxAndPressEnter();
        say("exit chosen");
        choose(sheet, "exit");
        say("the command went on");
    });
    const int status = app.exec();
    say("event loop returned " + QByteArray::number(status));
    return status;
}

// The child that prints while the print server answers nothing (the parent
// stopped it), then ends the program by Exit, answered Yes, the print still
// being handed over.
int exitWhilePrintingInChild(runtime::Application &app)
{
    SheetWindow *sheet = showSheet(SheetKind::FourPoint);
    if (!QTest::qWaitForWindowExposed(sheet))
        say("the sheet was not shown");
    fillWorkedSheet(*sheet);
    QTimer::singleShot(0, sheet, [sheet] {
        choose(sheet, "print");
        MessageBoxSeam::setNextAnswer(runtime::MessageBoxAnswer::Yes);
        say("exit chosen");
        choose(sheet, "exit");
        say("the command went on");
    });
    return app.exec();
}

int runChild(int argc, char **argv)
{
    runtime::Application app(argc, argv);
    runtime::installFontSubstitutions();
    const QByteArray scenario = argv[2];
    if (scenario == "print")
        return printInChild(argv[3], argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString());
    if (scenario == "exit")
        return exitInChild(argv[3], app);
    if (scenario == "exit-while-printing")
        return exitWhilePrintingInChild(app);
    return 2;
}

QByteArray printThroughChild(const QString &steps, const QProcessEnvironment &environment, const QString &grabFile = {})
{
    QStringList arguments{QStringLiteral("--child"), QStringLiteral("print"), steps};
    if (!grabFile.isEmpty())
        arguments << grabFile;
    return printtest::runChild(arguments, environment);
}

// What every control of the sheet shows, and the visible windows, to tell
// that nothing changed.
QStringList sheetState(SheetWindow &window)
{
    QStringList state;
    for (const QWidget *control : window.clientArea()->findChildren<QWidget *>()) {
        QString shown;
        if (const auto *box = qobject_cast<const QLineEdit *>(control))
            shown = box->text();
        else if (const auto *combo = qobject_cast<const QComboBox *>(control))
            shown = combo->currentText();
        else if (const auto *label = qobject_cast<const QLabel *>(control))
            shown = label->text();
        else if (const auto *check = qobject_cast<const QCheckBox *>(control))
            shown = check->isChecked() ? QStringLiteral("ticked") : QStringLiteral("clear");
        state << QStringLiteral("%1 [%2] %3 %4")
                     .arg(control->objectName(), shown)
                     .arg(control->isVisible())
                     .arg(control->isEnabled());
    }
    for (const QWidget *top : QApplication::topLevelWidgets()) {
        if (top->isVisible())
            state << QStringLiteral("window ") + top->objectName();
    }
    state.sort();
    return state;
}

QString designedAboutText()
{
    return QStringLiteral("برنامج المعدل التراكمي \nالإصدار الثالث \nبرمجة : Tarvolen \ntarvolen@example.com\n");
}

QTextEdit *aboutText()
{
    QWidget *about = Forms::find<shell::AboutWindow>();
    return about ? child<QTextEdit>(about, "Text1") : nullptr;
}

} // namespace

class SheetCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void printFailsSilentlyAndTheColoursComeBack_data();
    void printFailsSilentlyAndTheColoursComeBack();
    void printsTheSheetAsShownOnOnePage();

    void exitAnsweredNoChangesNothing_data();
    void exitAnsweredNoChangesNothing();
    void exitAnsweredYesEndsAtOnce_data();
    void exitAnsweredYesEndsAtOnce();
    void exitKeepsAPrintBeingHandedOver_data();
    void exitKeepsAPrintBeingHandedOver();

    void aboutShowsOneWindowBesideTheSheet();
    void aboutForgetsEditsWhenClosed();
};

void SheetCommandsTest::initTestCase()
{
    runtime::installFontSubstitutions();
    sheet::setAboutCommand(&shell::showAboutWindow);
}

void SheetCommandsTest::cleanup()
{
    MessageBoxSeam::clear();
    for (QWidget *top : QApplication::topLevelWidgets())
        Forms::unload(top);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void SheetCommandsTest::printFailsSilentlyAndTheColoursComeBack_data()
{
    QTest::addColumn<QString>("queue");   // empty: no printer at all
    QTest::addColumn<QString>("stop");    // how the private queue is stopped
    QTest::addColumn<QString>("restart");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QByteArray>("said");

    const QByteArray print = "print: window background\n";
    const QByteArray tick = "tick: button face, timer stopped\n";
    const QByteArray noBox = "message boxes 0\n";
    QTest::newRow("no printer") << QString() << QString() << QString() << QStringLiteral("PT")
                                << print + tick + noBox;
    QTest::newRow("no printer, Print twice within a second")
        << QString() << QString() << QString() << QStringLiteral("PPT") << print + print + tick + noBox;
    QTest::newRow("no printer, Print again after the tick")
        << QString() << QString() << QString() << QStringLiteral("PTPT") << print + tick + print + tick + noBox;
    QTest::newRow("stopped queue") << QStringLiteral("private") << QStringLiteral("cupsdisable")
                                   << QStringLiteral("cupsenable") << QStringLiteral("PT") << print + tick + noBox;
    QTest::newRow("queue rejecting jobs") << QStringLiteral("private") << QStringLiteral("cupsreject")
                                          << QStringLiteral("cupsaccept") << QStringLiteral("PT")
                                          << print + tick + noBox;
}

void SheetCommandsTest::printFailsSilentlyAndTheColoursComeBack()
{
    QFETCH(QString, queue);
    QFETCH(QString, stop);
    QFETCH(QString, restart);
    QFETCH(QString, steps);
    QFETCH(QByteArray, said);

    if (queue.isEmpty()) {
        QTemporaryDir home;
        QCOMPARE(printThroughChild(steps, printtest::noPrinterEnvironment(home.path())), said);
        return;
    }
    if (!printtest::needPrivateCups())
        return;
    QVERIFY(printtest::holdQueue(stop));
    const QByteArray result = printThroughChild(steps, QProcessEnvironment::systemEnvironment());
    QVERIFY(printtest::releaseQueue(restart));
    QCOMPARE(result, said);
}

namespace {

bool near(const QColor &a, const QColor &b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

// The share of the window's image that the page shows in nearly the same
// colours. Both are compared in blocks of 4 x 4 pixels: the page went through
// scaling and rendering twice, which softens every edge by a pixel.
double matchingShare(const QImage &page, const QImage &image)
{
    const QSize blocks = image.size() / 4;
    const QImage printed = page.scaled(blocks, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage shown = image.scaled(blocks, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    qint64 matching = 0;
    for (int y = 0; y < blocks.height(); ++y) {
        for (int x = 0; x < blocks.width(); ++x)
            matching += near(printed.pixelColor(x, y), shown.pixelColor(x, y), 24) ? 1 : 0;
    }
    return double(matching) / (double(blocks.width()) * blocks.height());
}

int countPixels(const QImage &page, const QRect &area, const std::function<bool(const QColor &)> &test)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += test(page.pixelColor(x, y)) ? 1 : 0;
    }
    return count;
}

} // namespace

// The worked sheet printed on the private cups-pdf queue: one page, with the
// window's image at its real size centred at the top of the printable area,
// drawn in the colours of the print (a white ground behind the controls).
void SheetCommandsTest::printsTheSheetAsShownOnOnePage()
{
    if (!printtest::needPrivateCups())
        return;
    QTemporaryDir work;
    const QString grabFile = work.filePath(QStringLiteral("shown.png"));
    const QStringList before = printtest::pdfFiles();

    QCOMPARE(printThroughChild(QStringLiteral("PT"), QProcessEnvironment::systemEnvironment(), grabFile),
             QByteArray("print: window background\ntick: button face, timer stopped\nmessage boxes 0\n"));

    const QString pdf = printtest::newPdfAfter(before);
    QVERIFY(!pdf.isEmpty());
    QCOMPARE(printtest::pageCount(pdf), 1);
    const QImage page = printtest::renderPage(pdf, work.path());
    const QImage shown(grabFile);
    QVERIFY(!page.isNull() && !shown.isNull());
    const QRect printable = printtest::printableAreaPixels();
    QVERIFY(printable.width() >= shown.width());

    const QPoint origin(printable.left() + (printable.width() - shown.width()) / 2, printable.top());
    // About 0.96 as printed; the image placed 2 pixels off gives 0.84.
    const double share = matchingShare(page.copy(QRect(origin, shown.size())), shown);
    QVERIFY2(share > 0.93, qPrintable(QString::number(share)));

    const QColor buttonFace = runtime::systemColour(runtime::SystemColour::ButtonFace);
    const auto isPaper = [](const QColor &c) { return near(c, Qt::white, 8); };
    const auto isDark = [](const QColor &c) { return c.lightness() < 80; };
    const auto isNavy = [](const QColor &c) { return c.blue() > 90 && c.red() < 60 && c.green() < 60; };
    // The ground behind the controls and behind the check boxes is the
    // window background, not button face.
    QVERIFY(isPaper(page.pixelColor(origin + GroundSpot)));
    QVERIFY(!near(page.pixelColor(origin + GroundSpot), buttonFace, 8));
    const SheetWindow design(SheetProfile::of(SheetKind::FourPoint));
    for (int row = 1; row <= GradeSheet::rowCount; ++row)
        QVERIFY2(isPaper(page.pixelColor(origin + checkCorner(design.checkBox(row)))), qPrintable(nameOf("Check", row)));
    // The sheet's left edge is a line (Line4); the paper starts just left of
    // it and just below the image, which is at its real height.
    QVERIFY(countPixels(page, QRect(origin + QPoint(0, 200), QSize(2, 1)), isDark) >= 1);
    QVERIFY(isPaper(page.pixelColor(origin + QPoint(-3, 200))));
    QCOMPARE(countPixels(page, QRect(origin + QPoint(0, shown.height() + 2), QSize(shown.width(), 4)), isPaper),
             shown.width() * 4);
    // Line9 runs down between the points and the notes columns.
    QVERIFY(countPixels(page, QRect(origin + QPoint(110, 200), QSize(5, 1)), isDark) >= 1);
    // The cumulative average, in navy, in the label gpa.
    QVERIFY(countPixels(page, QRect(origin + QPoint(16, 176), QSize(73, 41)), isNavy) > 20);
}

void SheetCommandsTest::exitAnsweredNoChangesNothing_data()
{
    QTest::addColumn<SheetKind>("kind");
    QTest::newRow("from the 4-point sheet") << SheetKind::FourPoint;
    QTest::newRow("from the 5-point sheet") << SheetKind::FivePoint;
}

void SheetCommandsTest::exitAnsweredNoChangesNothing()
{
    QFETCH(SheetKind, kind);
    showSheet(kind == SheetKind::FourPoint ? SheetKind::FivePoint : SheetKind::FourPoint);
    SheetWindow *sheet = showSheet(kind);
    fillWorkedSheet(*sheet);
    const QStringList before = sheetState(*sheet);

    MessageBoxSeam::setNextAnswer(runtime::MessageBoxAnswer::No);
    choose(sheet, "exit");

    QCOMPARE(MessageBoxSeam::shownCount(), 1);
    QCOMPARE(MessageBoxSeam::lastPrompt(), ExitPrompt);
    QCOMPARE(MessageBoxSeam::lastStyle(), runtime::MessageBoxStyle::YesNo);
    QCOMPARE(MessageBoxSeam::lastTitle(), ExitTitle);
    QCOMPARE(Forms::loadedCount(), 2);
    QCOMPARE(sheetState(*sheet), before);
}

void SheetCommandsTest::exitAnsweredYesEndsAtOnce_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QByteArray>("said");

    QTest::newRow("Yes through the seam") << QStringLiteral("seam") << QByteArray("exit chosen\n");
    QTest::newRow("Enter on the real box")
        << QStringLiteral("enter")
        << QStringLiteral("exit chosen\nbox: [%1] [%2] buttons &نعم &لا, default &نعم\n")
               .arg(ExitTitle, ExitPrompt)
               .toUtf8();
}

// Nothing runs after the answer: no window closes (so the main menu's
// contact notice does not come), the command does not go on and the event
// loop does not return; the process ends with status 0.
void SheetCommandsTest::exitAnsweredYesEndsAtOnce()
{
    QFETCH(QString, how);
    QFETCH(QByteArray, said);
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), QStringLiteral("exit"), how});
    QVERIFY(child.waitForFinished(60000));

    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(child.readAllStandardOutput(), said);
}

void SheetCommandsTest::exitKeepsAPrintBeingHandedOver_data()
{
    QTest::addColumn<bool>("serverGoesOn");
    QTest::addColumn<int>("pages");
    QTest::newRow("the server goes on meanwhile: the page is printed") << true << 1;
    QTest::newRow("the server stays stopped: the wait is bounded") << false << 0;
}

// Print while the server answers nothing, then Exit, Yes: the program waits
// a few seconds at most for the hand-over and ends without another word; the
// page reaches the printer if the server goes on meanwhile.
void SheetCommandsTest::exitKeepsAPrintBeingHandedOver()
{
    QFETCH(bool, serverGoesOn);
    QFETCH(int, pages);
    if (!printtest::needPrivateCups())
        return;
    const QStringList before = printtest::pdfFiles();
    QVERIFY2(printtest::freezeServer(), "the private server's process is not known (TARAKUMI_PRINT_SERVER_PID)");
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), QStringLiteral("exit-while-printing"), QStringLiteral("-")});
    QByteArray said;
    QElapsedTimer clock;
    clock.start();
    while (!said.contains("exit chosen\n") && child.state() != QProcess::NotRunning && clock.elapsed() < 60000) {
        child.waitForReadyRead(1000);
        said += child.readAllStandardOutput();
    }
    if (serverGoesOn)
        printtest::thawServer();
    const bool ended = child.waitForFinished(60000);
    // Whatever the child did, the server goes on for the tests after this one.
    printtest::thawServer();
    if (!ended) {
        child.kill();
        child.waitForFinished();
    }
    said += child.readAllStandardOutput();
    QVERIFY2(ended, "the program did not end");
    QCOMPARE(said, QByteArray("exit chosen\n"));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(printtest::newPdfsAfter(before, pages).size(), pages);
}

void SheetCommandsTest::aboutShowsOneWindowBesideTheSheet()
{
    SheetWindow *sheet = showSheet(SheetKind::FourPoint);
    choose(sheet, "about");
    QWidget *about = Forms::find<shell::AboutWindow>();
    QVERIFY(about);
    QVERIFY(QTest::qWaitForWindowExposed(about));
    choose(showSheet(SheetKind::FivePoint), "about");
    choose(sheet, "about");

    QCOMPARE(Forms::find<shell::AboutWindow>(), about);
    const QWidgetList tops = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(tops.begin(), tops.end(), [](const QWidget *w) { return w->objectName() == u"aboutus"; }), 1);
    QCOMPARE(aboutText()->toPlainText(), designedAboutText());
    // Modeless: the sheet goes on taking input beside it.
    QCOMPARE(about->windowModality(), Qt::NonModal);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    auto *name = child<QLineEdit>(sheet, "Text1");
    typeKeys(name, QStringLiteral("لغة"));
    QCOMPARE(sheet->record().text(FieldId::ofRow(FieldId::Name, 1)), QStringLiteral("لغة"));
}

void SheetCommandsTest::aboutForgetsEditsWhenClosed()
{
    SheetWindow *sheet = showSheet(SheetKind::FivePoint);
    choose(sheet, "about");
    QTextEdit *text = aboutText();
    text->moveCursor(QTextCursor::End);
    typeKeys(text, QStringLiteral("x"));
    choose(sheet, "about");
    QCOMPARE(aboutText()->toPlainText(), designedAboutText() + QLatin1Char('x'));

    QPointer<QWidget> about = Forms::find<shell::AboutWindow>();
    about->close();
    QTRY_VERIFY(about.isNull());
    choose(sheet, "about");
    QCOMPARE(aboutText()->toPlainText(), designedAboutText());
}

int main(int argc, char **argv)
{
    if (argc >= 4 && qstrcmp(argv[1], "--child") == 0)
        return runChild(argc, argv);
    runtime::Application app(argc, argv);
    SheetCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_sheet_commands.moc"
