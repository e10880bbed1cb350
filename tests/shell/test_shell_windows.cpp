// SPDX-License-Identifier: GPL-3.0-or-later
// The splash, the main menu and the about window as real windows, with the
// real forms registry and end rule, and the real grade sheets behind the
// main menu's buttons.

#include "shell/about_window.h"
#include "shell/main_menu.h"
#include "shell/sheet_opener.h"
#include "shell/splash_window.h"

#include "runtime/application.h"
#include "runtime/fonts.h"
#include "runtime/forms.h"
#include "runtime/message_box.h"
#include "sheet/sheet_profile.h"
#include "sheet/sheet_window.h"
#include "test_helpers.h"

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

using runtime::Forms;
using testsupport::child;
using runtime::MessageBoxSeam;
using shell::MainMenu;

namespace {

// The tests drive the shell's windows mostly through the Forms registry, which creates, finds and
// counts them, and some build a window directly to inspect its design. Before each test the
// message box seam is cleared and the sheet opener set; afterwards the remaining top-level widgets
// are deleted and the registry must be empty. Message boxes are answered in advance through the
// seam, so a closing menu doesn't wait for a person. Work that must happen during the opening
// animation is queued before the window is shown.
const QString Ornament = QStringLiteral("•·.·´¯`·.·•");

void openRealSheets()
{
    shell::setSheetOpener([](sheet::SheetKind kind) { sheet::showSheet(kind); });
}

// The result is null when no form of that name is loaded, which the tests use to see that a sheet
// has gone. The four-point sheet is looked up as "gpa" and the five-point one as "GPA2".
sheet::SheetWindow *loadedSheet(const char *name)
{
    return qobject_cast<sheet::SheetWindow *>(Forms::find(QString::fromLatin1(name)));
}

// Reads the cell that the sheet test fills, the name in row 1, so that kept text and a fresh,
// empty record can be told apart. The sheet must not be null.
const QString &subjectName(sheet::SheetWindow *sheet)
{
    return sheet->record().rowText(sheet::FieldId::Name, 1);
}

// Closes the window from the event loop, as the close button does, and waits
// until the close has gone through.
void closeAsTheUserDoes(QWidget *window)
{
    // Closing may delete the window, so the wait goes through a guarded pointer and takes either
    // deletion or hiding as the end.
    QPointer<QWidget> guard(window);
    // Queued, the close runs once the wait below turns the event loop, not inside this call.
    QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
    QTRY_VERIFY(guard.isNull() || guard->isHidden());
}

// Runs the call in the first event pump that comes, which for a window being
// created is one of its opening animation.
void duringNextPump(const std::function<void()> &call)
{
    // Call this before Forms::show: the queued call then runs while show is still pumping events,
    // when the window is already registered but not yet fully grown.
    QMetaObject::invokeMethod(qApp, call, Qt::QueuedConnection);
}

// A hidden window of that name does not count, so a menu that is closed but not yet deleted passes
// as gone.
bool anyVisibleWindowNamed(const QString &name)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
                       [&](const QWidget *w) { return w->objectName() == name && w->isVisible(); });
}

// Remembers whether the splash was still on the screen when the main menu
// was first shown.
class ShowWatcher : public QObject
{
public:
    QPointer<QWidget> splash;
    bool mainShown = false;
    bool splashGoneWhenMainShown = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Installed on the application, the filter sees events of every object in the main thread,
        // so it picks the window by name. The mainShown flag keeps the first showing, and later
        // ones can't overwrite the finding.
        if (event->type() == QEvent::Show && !mainShown && watched->objectName() == QLatin1String("main")) {
            mainShown = true;
            splashGoneWhenMainShown = splash.isNull() || splash->isHidden();
        }
        // Returning false lets the event go on to its receiver; the watcher must not change what
        // it observes.
        return false;
    }
};

} // namespace

class TestShellWindows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void splashIsABorderlessCentredPicture();
    void splashHandsOverToTheMainMenu();

    void mainMenuWindowIsAsDesigned();
    void mainMenuControlsAreAsDesigned_data();
    void mainMenuControlsAreAsDesigned();
    void openingAnimationLeavesTheWindowTallerWithItsControls();
    void closingWhileGrowingEndsTheGrowth_data();
    void closingWhileGrowingEndsTheGrowth();
    void minimizingWhileGrowingKeepsTheControls();
    void scaleButtonsShowOneSheetEach();
    void closingShowsTheContactNotice_data();
    void closingShowsTheContactNotice();

    void aboutWindowIsAsDesigned();
};

void TestShellWindows::init()
{
    testsupport::failOnAccessibilityWarnings();
    MessageBoxSeam::clear();
    openRealSheets();
}

void TestShellWindows::cleanup()
{
    // Deleting skips the close events, so no notice is asked for.
    // A sheet takes its combo boxes' popups, top-level widgets too, with it.
    QList<QPointer<QWidget>> windows;
    // The list is a snapshot of guarded pointers because deleting one window can delete others in
    // it. Their entries then turn null, and deleting null does nothing.
    for (QWidget *window : QApplication::topLevelWidgets())
        windows.append(window);
    for (const QPointer<QWidget> &window : windows)
        delete window.data();
    // Pending deleteLater calls are delivered explicitly, since processEvents alone does not
    // promise to run them. Only then is the registry's count meaningful.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    // A form still registered here would leak into the next test, where counts of loaded forms are
    // compared exactly.
    QCOMPARE(Forms::loadedCount(), 0);
}

void TestShellWindows::splashIsABorderlessCentredPicture()
{
    QWidget *splash = Forms::show<shell::SplashWindow>();
    QVERIFY(QTest::qWaitForWindowExposed(splash));

    QCOMPARE(splash->objectName(), QStringLiteral("Form2"));
    QCOMPARE(splash->windowType(), Qt::SplashScreen);
    QVERIFY(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(splash->size(), QSize(477, 353));
    QCOMPARE(splash->layoutDirection(), Qt::RightToLeft);
    // Integer centres can differ by a pixel when window and screen sizes are odd and even. The sum
    // of both offsets may be 1, so being one off in both directions fails.
    const QPoint offCentre = splash->geometry().center() - splash->screen()->geometry().center();
    QVERIFY2(offCentre.manhattanLength() <= 1, qPrintable(QStringLiteral("off by %1").arg(offCentre.manhattanLength())));

    // Once it has painted, it takes its icon and gives back its picture's
    // pages; drawn again, the picture is the same: the art as drawn, against
    // the pixels the build made of it.
    QTRY_VERIFY(!splash->windowIcon().isNull());
    // The path comes from a macro that the build has to define for this test.
    const QImage picture(QStringLiteral(SPLASH_PICTURE_PPM));
    QCOMPARE(picture.size(), QSize(477, 353));
    // Both images are brought to the same format, so that the comparison is about colours and not
    // about how each one stores its pixels.
    QCOMPARE(splash->grab().toImage().convertToFormat(QImage::Format_RGB32),
             picture.convertToFormat(QImage::Format_RGB32));

    const auto *timer = child<QTimer>(splash, "Timer1");
    QVERIFY(timer->isActive());
    QVERIFY(timer->isSingleShot());
    QCOMPARE(timer->interval(), 1800);
}

void TestShellWindows::splashHandsOverToTheMainMenu()
{
    // The spy is set up before the splash appears, so an ending signalled anywhere in the
    // hand-over is counted.
    QSignalSpy ending(runtime::Application::instance(), &runtime::Application::ending);
    ShowWatcher watcher;
    qApp->installEventFilter(&watcher);
    QPointer<QWidget> splash = Forms::show<shell::SplashWindow>();
    watcher.splash = splash;

    // The tick itself, now rather than in 1800 ms.
    child<QTimer>(splash, "Timer1")->setInterval(0);
    QTRY_VERIFY(Forms::isLoaded<MainMenu>());
    // The watcher lives on the stack and has done its work once the menu is loaded.
    qApp->removeEventFilter(&watcher);

    QVERIFY(watcher.mainShown);
    QVERIFY(watcher.splashGoneWhenMainShown);
    // Hiding comes first and deletion may follow later, so this waits where the check above did
    // not.
    QTRY_VERIFY(splash.isNull());
    const MainMenu *menu = Forms::find<MainMenu>();
    QVERIFY(menu->isVisible());
    for (const QWidget *c : menu->controls())
        QVERIFY2(c->isVisible(), qPrintable(c->objectName()));
    QCoreApplication::processEvents();
    // One loaded form means that the menu has replaced the splash in the registry. The program
    // must not have taken the splash's closing for the end.
    QCOMPARE(Forms::loadedCount(), 1);
    QCOMPARE(ending.count(), 0);
}

void TestShellWindows::mainMenuWindowIsAsDesigned()
{
    MainMenu menu;
    QCOMPARE(menu.objectName(), QStringLiteral("main"));
    // The padding belongs to the title: 12 spaces before the words and 10 after.
    QCOMPARE(menu.windowTitle(), QString(12, u' ') + QStringLiteral("القائمة الرئيسية") + QString(10, u' '));
    QCOMPARE(menu.size(), QSize(277, 176));
    QCOMPARE(menu.layoutDirection(), Qt::RightToLeft);
    QCOMPARE(menu.windowType(), Qt::Window);
    const Qt::WindowFlags flags = menu.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Only with it do the hints replace the window manager's default buttons.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    // Unequal limits leave the window free to change size, which the opening animation relies on.
    QVERIFY(menu.minimumSize() != menu.maximumSize());
    QVERIFY(!menu.windowIcon().isNull());
    // "4" comes first in the order of keyboard focus, though it stands right.
    QWidget *next = child<QPushButton>(&menu, "Command1")->nextInFocusChain();
    // The focus chain is a ring that also holds labels and other widgets Tab passes over, so the
    // walk skips these to find the next real stop.
    while (!(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    QCOMPARE(next, child<QPushButton>(&menu, "Command2"));
}

void TestShellWindows::mainMenuControlsAreAsDesigned_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parentName");
    // Positions are relative to the parent. Command2 at x 64 in Frame1, itself at x 24, stands at
    // 88 in the window, and Command1 at 24 + 136 = 160, to its right.
    QTest::addColumn<QRect>("pixels");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("points");

    const QString window = QStringLiteral("main");
    QTest::newRow("Frame1") << "Frame1" << window << QRect(24, 40, 241, 113) << QStringLiteral("اختر نوع المعدل : ")
                            << "MS Sans Serif" << 9.75;
    QTest::newRow("Command2: 5 at the left") << "Command2" << "Frame1" << QRect(64, 40, 33, 33) << "5" << "Arial"
                                             << 20.25;
    QTest::newRow("Command1: 4 at the right") << "Command1" << "Frame1" << QRect(136, 40, 33, 33) << "4" << "Arial"
                                              << 20.25;
    // Its top at 184 lies below the designed height of 176, so the label comes into view only when
    // the window has grown.
    QTest::newRow("Label4: below the designed client area")
        << "Label4" << window << QRect(40, 184, 217, 17) << "Tarakumi, Version 3 , Build 2/7/2007" << "Tahoma"
        << 8.25;
    QTest::newRow("Label3: ornament at the left") << "Label3" << window << QRect(16, 8, 73, 25) << Ornament << "Tahoma"
                                                  << 9.75;
    QTest::newRow("Label2: ornament at the right") << "Label2" << window << QRect(208, 8, 73, 25) << Ornament
                                                   << "Tahoma" << 9.75;
    // Three pixels higher than designed, so that its face's tails stay inside.
    QTest::newRow("Label1: title with a leading space")
        << "Label1" << window << QRect(80, 5, 137, 25) << QStringLiteral(" برنامج المعدل التراكمي") << "Arial" << 12.0;
}

void TestShellWindows::mainMenuControlsAreAsDesigned()
{
    QFETCH(QString, name);
    QFETCH(QString, parentName);
    QFETCH(QRect, pixels);
    QFETCH(QString, text);
    QFETCH(QString, family);
    QFETCH(double, points);

    MainMenu menu;
    const auto *widget = menu.findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget()->objectName(), parentName);
    QCOMPARE(widget->geometry(), pixels);
    // A widget of none of the three kinds leaves this empty and fails the comparison, since each
    // row expects some text.
    QString shown;
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        shown = label->text();
    else if (const auto *button = qobject_cast<const QPushButton *>(widget))
        shown = button->text();
    else if (const auto *frame = qobject_cast<const QGroupBox *>(widget))
        shown = frame->title();
    QCOMPARE(shown, text);
    // family() gives the name that was asked for, not the face a substitution finds, so the row
    // holds on machines without these fonts.
    QCOMPARE(widget->font().family(), family);
    QCOMPARE(widget->font().pointSizeF(), points);
    QVERIFY(widget->font().bold());
}

void TestShellWindows::openingAnimationLeavesTheWindowTallerWithItsControls()
{
    // show returns after the growth has finished, so the final size can be checked at once without
    // waiting.
    MainMenu *menu = Forms::show<MainMenu>();
    QVERIFY(menu);
    QVERIFY(menu->isVisible());
    for (const QWidget *c : menu->controls())
        QVERIFY2(c->isVisible(), qPrintable(c->objectName()));

    // The growth counts the design's frame (8 x 34 px), whatever frame the
    // platform reports: nine steps from the minimum outer size (112 x 27)
    // end at an outer 296 x 227 px (designed 285 x 210), a client a step
    // taller and a little wider than designed: both buttons and the title show.
    QCOMPARE(menu->size(), QSize(288, 193));
    const auto *version = child<QLabel>(menu, "Label4");
    // The label starts at 184 in a height of 193, so its upper 9 pixels show.
    QVERIFY(version->y() < menu->height());
}

void TestShellWindows::closingWhileGrowingEndsTheGrowth_data()
{
    QTest::addColumn<bool>("destroyToo");
    QTest::newRow("closed") << false;
    QTest::newRow("closed and destroyed") << true;
}

void TestShellWindows::closingWhileGrowingEndsTheGrowth()
{
    QFETCH(bool, destroyToo);
    // The close below asks for the contact notice, so its answer must be ready before the window
    // is shown.
    MessageBoxSeam::setNextAnswer(runtime::MessageBoxAnswer::Ok);
    // The lambda runs inside the Forms::show call further down, between two steps of the growth.
    // Deleting the menu there checks that the growth doesn't touch it afterwards.
    duringNextPump([destroyToo] {
        MainMenu *menu = Forms::find<MainMenu>();
        menu->close();
        if (destroyToo)
            delete menu;
    });

    // Null tells the caller that the window went away while it was opening; the pointer must not
    // be used in that case.
    QCOMPARE(Forms::show<MainMenu>(), nullptr);
    // One notice is expected in both rows: the close asks for it, and the deletion after it adds
    // none.
    QCOMPARE(MessageBoxSeam::shownCount(), 1);
    QVERIFY(!Forms::isLoaded<MainMenu>());
    // Any event still queued by the growth gets its turn here, and must not bring the menu back.
    QCoreApplication::processEvents();
    QVERIFY(!anyVisibleWindowNamed(QStringLiteral("main")));
}

void TestShellWindows::minimizingWhileGrowingKeepsTheControls()
{
    duringNextPump([] { Forms::find<MainMenu>()->setWindowState(Qt::WindowMinimized); });

    MainMenu *menu = Forms::show<MainMenu>();
    QVERIFY(menu);
    QVERIFY(menu->isMinimized());
    // A finished growth ends at an outer height of 227 and the design has 210, so a smaller frame
    // means that the growth stopped short.
    QVERIFY(menu->frameGeometry().height() < 210);
    // isVisibleTo asks whether a control would show along with its menu, so the answer does not
    // hang on the state of the window itself.
    for (const QWidget *c : menu->controls())
        QVERIFY2(c->isVisibleTo(menu), qPrintable(c->objectName()));
}

void TestShellWindows::scaleButtonsShowOneSheetEach()
{
    MainMenu *menu = Forms::show<MainMenu>();
    auto *four = child<QPushButton>(menu, "Command1");
    auto *five = child<QPushButton>(menu, "Command2");

    four->click();
    QPointer<sheet::SheetWindow> fourSheet = loadedSheet("gpa");
    QVERIFY(fourSheet && fourSheet->isVisible());
    // The addresses are compared: the sheet must refer to the shared profile of its kind, not to
    // an equal copy.
    QCOMPARE(&fourSheet->record().profile(), &sheet::SheetProfile::of(sheet::SheetKind::FourPoint));
    five->click();
    QPointer<sheet::SheetWindow> fiveSheet = loadedSheet("GPA2");
    QVERIFY(fiveSheet && fiveSheet->isVisible());
    QCOMPARE(&fiveSheet->record().profile(), &sheet::SheetProfile::of(sheet::SheetKind::FivePoint));
    QVERIFY(fourSheet->isVisible());
    // Activation is reported by the window system some time after the click, so this has to wait.
    QTRY_COMPARE(QApplication::activeWindow(), fiveSheet.data());

    // Shown again while open: the same window, what the user typed kept.
    fourSheet->record().setRowText(sheet::FieldId::Name, 1, QStringLiteral("رياضيات"));
    four->click();
    // The same pointer shows that the second click raised the open sheet and didn't build another.
    // The other sheet and the menu must stay loaded too.
    QCOMPARE(loadedSheet("gpa"), fourSheet.data());
    QCOMPARE(subjectName(fourSheet), QStringLiteral("رياضيات"));
    QTRY_COMPARE(QApplication::activeWindow(), fourSheet.data());
    QCOMPARE(loadedSheet("GPA2"), fiveSheet.data());
    QVERIFY(Forms::isLoaded<MainMenu>());

    // Closed and shown again: a fresh window with a fresh record.
    closeAsTheUserDoes(fourSheet);
    // The name must be free in the registry before the next click, or the click would bring back
    // the old sheet.
    QVERIFY(!loadedSheet("gpa"));
    four->click();
    sheet::SheetWindow *fresh = loadedSheet("gpa");
    QVERIFY(fresh && fresh->isVisible());
    QVERIFY(fresh != fourSheet.data());
    QCOMPARE(subjectName(fresh), QString());
    QCOMPARE(loadedSheet("GPA2"), fiveSheet.data());
}

// Says what stays open when the menu closes, and so whether the program is expected to end.
enum class LeftOpen { Nothing, Sheet, AboutWindow };

void TestShellWindows::closingShowsTheContactNotice_data()
{
    QTest::addColumn<LeftOpen>("leftOpen");
    QTest::newRow("a sheet stays open and running") << LeftOpen::Sheet;
    QTest::newRow("the about window keeps the program running") << LeftOpen::AboutWindow;
    QTest::newRow("the last window: the program ends") << LeftOpen::Nothing;
}

void TestShellWindows::closingShowsTheContactNotice()
{
    QFETCH(LeftOpen, leftOpen);
    MainMenu *menu = Forms::show<MainMenu>();
    if (leftOpen == LeftOpen::Sheet)
        child<QPushButton>(menu, "Command1")->click();
    if (leftOpen == LeftOpen::AboutWindow)
        shell::showAboutWindow();
    // Created after the other windows are open, so that the count covers the menu's closing alone.
    QSignalSpy ending(runtime::Application::instance(), &runtime::Application::ending);

    MessageBoxSeam::setNextAnswer(runtime::MessageBoxAnswer::Ok);
    closeAsTheUserDoes(menu);

    QCOMPARE(MessageBoxSeam::shownCount(), 1);
    // Style, prompt and title are compared exactly, including the spaces that pad the strings.
    QCOMPARE(MessageBoxSeam::lastStyle(), 32);
    QCOMPARE(MessageBoxSeam::lastPrompt(),
             QStringLiteral(" tarvolen@example.com :أي ملاحظة أو إستفسار يمكنك مراسلتي على  "));
    QCOMPARE(MessageBoxSeam::lastTitle(),
             QString(28, u' ') + Ornament + QStringLiteral(" تنبيـه ") + Ornament + QString(10, u' '));
    QVERIFY(!Forms::isLoaded<MainMenu>());

    // Gives a wrongly queued ending the chance to arrive before the count of zero is checked
    // below.
    QCoreApplication::processEvents();
    if (leftOpen == LeftOpen::Nothing) {
        // With nothing left open the program must end exactly once; there is no other window to
        // look at, so the row stops here.
        QTRY_COMPARE(ending.count(), 1);
        return;
    }
    QCOMPARE(ending.count(), 0);
    // The cast gives both arms of the conditional a common pointer type, as a sheet and the about
    // window are unrelated classes.
    const QWidget *other = leftOpen == LeftOpen::Sheet ? static_cast<QWidget *>(loadedSheet("gpa")) : Forms::find<shell::AboutWindow>();
    QVERIFY(other && other->isVisible());
}

void TestShellWindows::aboutWindowIsAsDesigned()
{
    shell::AboutWindow about;
    QCOMPARE(about.objectName(), QStringLiteral("aboutus"));
    QCOMPARE(about.windowTitle(), QStringLiteral("عن البرنامج"));
    QCOMPARE(about.windowType(), Qt::Tool);
    const Qt::WindowFlags flags = about.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    // Equal minimum and maximum sizes fix the window at 172 x 85.
    QCOMPARE(about.minimumSize(), QSize(172, 85));
    QCOMPARE(about.maximumSize(), QSize(172, 85));

    QCOMPARE(shell::AboutWindow::designedText(),
             QStringLiteral("برنامج المعدل التراكمي \r\nالإصدار الثالث \r\nبرمجة : Tarvolen \r\n"
                            "tarvolen@example.com\r\n"));
    const auto *text = child<QTextEdit>(&about, "Text1");
    QCOMPARE(text->geometry(), QRect(8, 8, 153, 65));
    // The designed text breaks its lines with \r\n, while the document gives back a single \n for
    // each break.
    QCOMPARE(text->toPlainText(), QStringLiteral("برنامج المعدل التراكمي \nالإصدار الثالث \nبرمجة : Tarvolen \n"
                                                 "tarvolen@example.com\n"));
    // Four line breaks make five blocks, the last of them empty.
    QCOMPARE(text->document()->blockCount(), 5);
    about.show();
    // The lines measured below exist once the text has been laid out, so the window is shown
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const QTextBlock version = text->document()->firstBlock().next(); // short enough for one line
    QCOMPARE(version.layout()->textOption().textDirection(), Qt::RightToLeft);
    const QRectF line = version.layout()->lineAt(0).naturalTextRect();
    // The width left for text is the document's width less the margin on both sides.
    const qreal room = text->document()->textWidth() - 2 * text->document()->documentMargin();
    // A line that nearly filled the room would have its centre in the middle under any alignment,
    // and the check below would prove nothing.
    QVERIFY2(line.width() < room - 10, "the line must be short enough to show where it stands");
    // The line's rectangle is relative to its block, so the block's own position is added to get
    // document coordinates. Half the document's width is the target, with one pixel allowed for
    // rounding.
    const qreal centre = version.layout()->position().x() + line.center().x();
    QVERIFY2(qAbs(centre - text->document()->textWidth() / 2) <= 1, qPrintable(QString::number(centre)));
    QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(!text->isReadOnly());
    QVERIFY(text->isEnabled());
}

// QTEST_MAIN would create a plain QApplication, but these tests listen to runtime::Application, so
// it is created here. It comes first because fonts and widgets need it, and the substitutions are
// in place before a test builds its first window.
int main(int argc, char **argv)
{
    runtime::Application app(argc, argv);
    runtime::installFontSubstitutions();
    TestShellWindows test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_shell_windows.moc"
