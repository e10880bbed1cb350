// SPDX-License-Identifier: GPL-3.0-or-later
// The program on a Wayland compositor (weston, headless), where a client
// cannot place its windows: a child process runs the real start-up and event
// loop and is driven through a whole use (splash, hand-over, the main menu
// growing, both sheets filled in and calculated, Exit), telling this parent
// what happened. The child speaks the Wayland protocol with its log on
// (WAYLAND_DEBUG), so the parent also sees what the compositor was told.

#include "growth_rule.h"
#include "program_driver.h"
#include "sheet_fixture.h"

#include "app/startup.h"
#include "runtime/application.h"
#include "runtime/forms.h"
#include "runtime/message_box.h"

#include <QGuiApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

using program_driver::say;
using program_driver::window;

using growthrule::sizeText;

namespace {

// The client sizes of the main menu's paints while its buttons are hidden,
// each once, in order.
class GrowthRecorder : public QObject
{
public:
    QStringList sizes;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->objectName() == u"main" && watched->isWidgetType()) {
            auto *menu = static_cast<QWidget *>(watched);
            const auto *button = menu->findChild<QWidget *>(QStringLiteral("Command1"));
            const QString size = sizeText(menu->size());
            if (button && !button->isVisible() && (sizes.isEmpty() || sizes.constLast() != size))
                sizes.append(size);
        }
        return QObject::eventFilter(watched, event);
    }
};

void calculateIn(const char *name, const char *button)
{
    program_driver::clickMainMenuButton(button);
    auto *sheet = static_cast<sheet::SheetWindow *>(window(name));
    if (!sheet)
        return;
    sheettest::fillWorkedSheet(*sheet);
    say(QStringLiteral("%1: gpa %2, semester %3")
            .arg(QLatin1String(name), sheet->findChild<QLabel *>(QStringLiteral("gpa"))->text(),
                 sheet->findChild<QLabel *>(QStringLiteral("mid_gpa"))->text()));
}

void useTheProgram(const GrowthRecorder &recorder)
{
    QWidget *menu = window("main");
    const QRect outer = menu->frameGeometry();
    const QRect client = menu->geometry();
    say(QStringLiteral("main menu stands: frame %1,%2,%3,%4 grew %5")
            .arg(client.left() - outer.left())
            .arg(client.top() - outer.top())
            .arg(outer.right() - client.right())
            .arg(outer.bottom() - client.bottom())
            .arg(recorder.sizes.join(QLatin1Char(','))));
    calculateIn("gpa", "Command1");
    calculateIn("GPA2", "Command2");
    runtime::MessageBoxSeam::setNextAnswer(runtime::MessageBoxAnswer::Yes);
    say(QStringLiteral("exit chosen"));
    program_driver::chooseMenuCommand(window("gpa"), "exit");
    say(QStringLiteral("still running after exit"));
}

int runProgram(int argc, char **argv)
{
    runtime::Application app(argc, argv);
    say(QStringLiteral("platform %1").arg(QGuiApplication::platformName()));
    GrowthRecorder recorder;
    app.installEventFilter(&recorder);
    app::startProgram();
    program_driver::after(0, [] {
        const QWidget *splash = window("Form2");
        say(QStringLiteral("splash %1").arg(splash && splash->isVisible() ? "shown" : "missing"));
    });
    program_driver::whenMainMenuStands([&recorder] { useTheProgram(recorder); });
    return app.exec();
}

} // namespace

class TestWaylandSession : public QObject
{
    Q_OBJECT

private slots:
    void wholeUseOnWayland();
};

void TestWaylandSession::wholeUseOnWayland()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    environment.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
    const program_driver::ChildRun run = program_driver::runChild({QStringLiteral("--program")}, 40000, environment);
    QVERIFY2(run.finished, run.output.constData());
    QVERIFY2(!run.crashed && run.exitCode == 0, run.output.constData());

    const QStringList lines = QString::fromUtf8(run.output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines[0], QStringLiteral("platform wayland"));
    QCOMPARE(lines[1], QStringLiteral("splash shown"));
    static const QRegularExpression stands(
        QStringLiteral("^main menu stands: frame (\\d+),(\\d+),(\\d+),(\\d+) grew (\\S+)$"));
    const QRegularExpressionMatch match = stands.match(lines[2]);
    QVERIFY2(match.hasMatch(), qPrintable(lines[2]));
    // Grown by size only, step by step, each step painted, after a first
    // frame at the end's size, which the compositor places.
    QList<QSize> grew;
    for (const QString &size : match.captured(5).split(QLatin1Char(',')))
        grew.append(growthrule::parseSize(size));
    QList<QSize> expected = growthrule::clientSizes();
    expected.prepend(expected.constLast());
    QCOMPARE(grew, expected);
    QCOMPARE(lines[3], QStringLiteral("gpa: gpa 3.206, semester 3.25"));
    QCOMPARE(lines[4], QStringLiteral("GPA2: gpa 3.324, semester 4.25"));
    QCOMPARE(lines[5], QStringLiteral("exit chosen"));

    // What the compositor was told: every window's app id is the desktop
    // entry's id, and no warning was printed (the protocol log aside).
    const QStringList errors = QString::fromUtf8(run.errors).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    static const QRegularExpression appId(QStringLiteral("xdg_toplevel@\\d+\\.set_app_id\\(\"([^\"]*)\"\\)"));
    int toplevels = 0;
    for (const QString &line : errors) {
        if (const QRegularExpressionMatch id = appId.match(line); id.hasMatch()) {
            ++toplevels;
            QCOMPARE(id.captured(1), QStringLiteral("org.example.Tarakumi"));
        }
        QVERIFY2(line.startsWith(QLatin1Char('[')), qPrintable(line));
    }
    // The splash, the main menu and the two sheets; the message box too.
    QVERIFY2(toplevels >= 4, qPrintable(QString::number(toplevels)));
}

int main(int argc, char **argv)
{
    if (argc == 2 && qstrcmp(argv[1], "--program") == 0)
        return runProgram(argc, argv);
    QCoreApplication app(argc, argv);
    TestWaylandSession test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_wayland_session.moc"
