// SPDX-License-Identifier: GPL-3.0-or-later
// The program's end, in child processes that run the real start-up (splash,
// 1800 ms, hand-over, the growing main menu) and the real event loop, driven
// as a user would. The end rule itself, on plain forms, is tested in
// tests/runtime/test_forms.cpp; the hand-over, the notice and the sheets in
// one process in test_shell_windows.cpp.

#include "program_driver.h"

#include "app/startup.h"

#include "runtime/application.h"
#include "runtime/forms.h"
#include "runtime/message_box.h"

#include <QTest>

#include <cstdio>

using program_driver::after;
using program_driver::chooseMenuCommand;
using program_driver::clickMainMenuButton;
using program_driver::say;
using program_driver::window;
namespace MessageBoxAnswer = runtime::MessageBoxAnswer;
using runtime::MessageBoxSeam;

namespace {

void sayLoaded(const char *when)
{
    say(QStringLiteral("%1: %2 loaded").arg(QLatin1String(when)).arg(runtime::Forms::loadedCount()));
}

void closeAsTheUserDoes(const char *name)
{
    MessageBoxSeam::setNextAnswer(MessageBoxAnswer::Ok); // the notice, if it is the main menu
    window(name)->close();
}

// Each scenario starts once the main menu stands.
void play(const QByteArray &scenario)
{
    sayLoaded("main menu stands");
    if (scenario == "main-menu-last") {
        closeAsTheUserDoes("main");
    } else if (scenario == "sheet-outlives-main-menu") {
        clickMainMenuButton("Command1");
        closeAsTheUserDoes("main");
        after(500, [] {
            sayLoaded("half a second later");
            closeAsTheUserDoes("gpa");
        });
    } else if (scenario == "about-window-last") {
        clickMainMenuButton("Command2");
        chooseMenuCommand(window("GPA2"), "about");
        closeAsTheUserDoes("main");
        after(200, [] { closeAsTheUserDoes("GPA2"); });
        after(500, [] {
            sayLoaded("about window alone");
            closeAsTheUserDoes("aboutus");
        });
    } else if (scenario == "exit-from-a-sheet") {
        clickMainMenuButton("Command1");
        clickMainMenuButton("Command2");
        chooseMenuCommand(window("GPA2"), "about");
        MessageBoxSeam::setNextAnswer(MessageBoxAnswer::Yes);
        say(QStringLiteral("exit chosen"));
        chooseMenuCommand(window("gpa"), "exit");
        say(QStringLiteral("still running after exit"));
    }
}

int runProgram(const QByteArray &scenario, int argc, char **argv)
{
    runtime::Application app(argc, argv);
    program_driver::reportWindowCloses();
    QObject::connect(&app, &runtime::Application::ending, [] { say(QStringLiteral("ending")); });
    app::startProgram();
    sayLoaded("started");
    program_driver::whenMainMenuStands([scenario] { play(scenario); });
    const int status = app.exec();
    say(QStringLiteral("notices: %1").arg(MessageBoxSeam::shownCount()));
    say(QStringLiteral("event loop returned %1").arg(status));
    return status;
}

} // namespace

class TestProgramLifetime : public QObject
{
    Q_OBJECT

private slots:
    void programEnds_data();
    void programEnds();
};

void TestProgramLifetime::programEnds_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QByteArray>("output");

    // The splash's close comes with no other window loaded; the program goes on.
    const QByteArray handOver("started: 1 loaded\nclosed Form2\nmain menu stands: 1 loaded\n");
    QTest::newRow("the hand-over goes on; closing the main menu, the last window, ends after the notice")
        << "main-menu-last" << handOver + "closed main\nending\nnotices: 1\nevent loop returned 0\n";
    QTest::newRow("closing the main menu with a sheet open goes on; closing the sheet then ends")
        << "sheet-outlives-main-menu"
        << handOver + "closed main\nhalf a second later: 1 loaded\nclosed gpa\nending\nnotices: 1\n"
                      "event loop returned 0\n";
    QTest::newRow("the about window, the last one, ends it when it closes")
        << "about-window-last"
        << handOver + "closed main\nclosed GPA2\nabout window alone: 1 loaded\nclosed aboutus\nending\n"
                      "notices: 1\nevent loop returned 0\n";
    // Nothing closes and no notice comes: the process ends inside the command.
    QTest::newRow("Exit from a sheet ends at once, with no close and no notice")
        << "exit-from-a-sheet" << handOver + "exit chosen\n";
}

void TestProgramLifetime::programEnds()
{
    QFETCH(QString, scenario);
    QFETCH(QByteArray, output);
    const program_driver::ChildRun run = program_driver::runChild({QStringLiteral("--program"), scenario}, 60000);
    QVERIFY2(run.finished, run.output.constData());
    QVERIFY2(!run.crashed && run.exitCode == 0, run.errors.right(4000).constData());
    QCOMPARE(run.output, output);
}

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--program") == 0)
        return runProgram(argv[2], argc, argv);
    QCoreApplication app(argc, argv);
    TestProgramLifetime test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_program_lifetime.moc"
