// SPDX-License-Identifier: GPL-3.0-or-later
// The loaded forms and the program's end rule, with real windows and the
// real event loop. Ending at once is checked in a child process.

#include "runtime/application.h"
#include "runtime/forms.h"
#include "runtime/message_box.h"
#include "runtime/runtime_error.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>

using runtime::Forms;

namespace {

// A form that counts its close events and can be told what to do in one.
class ProbeForm : public QWidget
{
public:
    // Counts every form made, those of derived classes included. The count is never set back, so a
    // test compares it with the value it read beforehand.
    ProbeForm()
    {
        resize(200, 100);
        ++s_created;
    }

    // Empty means that the close is accepted. A handler can refuse it by calling ignore() on the
    // event.
    std::function<void(QCloseEvent *)> onClose;
    // Includes the closes that the handler refused.
    int closeEvents = 0;
    static inline int s_created = 0;

protected:
    // A close event arrives accepted, so without a handler the form closes. The count goes up
    // first and is right even while the handler runs.
    void closeEvent(QCloseEvent *event) override
    {
        ++closeEvents;
        if (onClose)
            onClose(event);
    }
};

// Adds nothing but a type of its own, which makes it a separate kind for the calls that find forms
// by class.
class OtherForm : public ProbeForm
{
};

// A form with a Load handler that shows itself and pumps events, the way a
// window that animates its own opening does.
class LoadingForm : public ProbeForm, public runtime::FormLoad
{
public:
    // Called after the form has shown itself and events were pumped, so the handler acts on a form
    // that is already open.
    std::function<void(LoadingForm *)> onLoad;
    bool loadedDuringLoad = false;
    bool visibleAfterLoad = false;

    void formLoad() override
    {
        // Read before anything else, to show that the form is registered by the time its load
        // handler starts.
        loadedDuringLoad = Forms::isLoaded(QStringLiteral("loading"));
        show();
        runtime::doEvents();
        if (onLoad)
            onLoad(this);
        // Still valid if onLoad has closed the form: Qt destroys a form closed this way later,
        // from the event loop, not inside close().
        visibleAfterLoad = isVisible();
    }
};

// The factory runs only if no form of this kind is loaded; otherwise the existing one comes back.
// The cast therefore needs a kind that is used for ProbeForm alone, as "A" and "B" are.
ProbeForm *showProbe(const QString &kind)
{
    return static_cast<ProbeForm *>(Forms::show(kind, [] { return new ProbeForm; }));
}

// Runs the code as a handler of its own, from the event loop, and waits until
// it has returned: the end rule is judged only then.
void runAsHandler(const std::function<void()> &handler)
{
    bool done = false;
    // The lambda refers to the local flag and to the caller's handler, which works because this
    // function waits for it below.
    QTimer::singleShot(0, qApp, [&] {
        handler();
        done = true;
    });
    // On a timeout this macro returns from this helper only, not from the test, so endRule asks
    // afterwards whether the test has failed.
    QTRY_VERIFY(done);
    // One more round for what the handler left in the queue, before the caller counts endings.
    QCoreApplication::processEvents();
}

// Clicks a button of the message box that the running code is about to show,
// as soon as the box's own event loop runs.
void clickInNextBox(QMessageBox::StandardButton which, int attemptsLeft = 50)
{
    // Must be called before the box is opened, because the code that opens it stands still until
    // the answer. The values are copied, since this function has long returned when the timer
    // fires.
    QTimer::singleShot(0, qApp, [which, attemptsLeft] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            // A box that exists but is not yet on screen is passed over and tried again in the
            // next round.
            if (box && box->isVisible()) {
                box->button(which)->click();
                return;
            }
        }
        // Each retry is a new timer, so other events run in between. Starting at 50 gives at most
        // 51 looks, and then it stops trying.
        if (attemptsLeft > 0)
            clickInNextBox(which, attemptsLeft - 1);
    });
}

// Uses a real box, not an answer prepared in MessageBoxSeam, because the closing of a real window
// is what the end rule has to withstand. The click is arranged first, as messageBox returns only
// once it is answered.
void askRealQuestion()
{
    clickInNextBox(QMessageBox::Ok);
    runtime::messageBox(QStringLiteral("سؤال"), runtime::MessageBoxStyle::Question, QStringLiteral("  تنبيه"));
}

// The names stand for the sequences in play(); endRule_data pairs each with the expected outcome.
enum class Scenario {
    CloseLast,
    DeleteHiddenLast,
    CloseLastAfterQuestion,
    CloseOneOfTwo,
    UnloadThenLoad,
    UnloadPumpThenLoad,
    QuestionWithNothingVisible,
    QuestionBetweenUnloadAndLoad,
    RefusedClose,
};

// Forms are shown first, outside any handler; the step under test then runs inside one. The
// handlers find their form again by its kind.
void play(Scenario scenario)
{
    switch (scenario) {
    case Scenario::CloseLast:
        showProbe(QStringLiteral("A"));
        runAsHandler([] { Forms::find(QStringLiteral("A"))->close(); });
        break;
    case Scenario::DeleteHiddenLast:
        // Hiding does not unload: the form still counts as loaded until it is deleted. Deleting it
        // sends no close event, so this covers the other way for a last form to go.
        showProbe(QStringLiteral("A"))->hide();
        runAsHandler([] { delete Forms::find(QStringLiteral("A")); });
        break;
    case Scenario::CloseLastAfterQuestion:
        // The question is asked from within the close event, so the box opens and closes while the
        // last form is on its way out.
        showProbe(QStringLiteral("A"))->onClose = [](QCloseEvent *) { askRealQuestion(); };
        runAsHandler([] { Forms::unload(Forms::find(QStringLiteral("A"))); });
        break;
    case Scenario::CloseOneOfTwo:
        showProbe(QStringLiteral("A"));
        showProbe(QStringLiteral("B"));
        runAsHandler([] { Forms::unload(Forms::find(QStringLiteral("A"))); });
        break;
    case Scenario::UnloadThenLoad:
        showProbe(QStringLiteral("A"));
        // The number of loaded forms falls to 0 and is back at 1 before the handler returns, so
        // there is nothing to end.
        runAsHandler([] {
            Forms::unload(Forms::find(QStringLiteral("A")));
            showProbe(QStringLiteral("B"));
        });
        break;
    case Scenario::UnloadPumpThenLoad:
        showProbe(QStringLiteral("A"));
        runAsHandler([] {
            Forms::unload(Forms::find(QStringLiteral("A")));
            // Pumping handles queued events while no form is loaded. The handler is still running,
            // so this must not count as the end.
            runtime::doEvents();
            runtime::doEvents();
            showProbe(QStringLiteral("B"));
        });
        break;
    case Scenario::QuestionWithNothingVisible:
        // The form is loaded but hidden, which makes the box the only visible window. Qt's own
        // rule of quitting with the last visible window would end here.
        showProbe(QStringLiteral("A"))->hide();
        runAsHandler([] { askRealQuestion(); });
        break;
    case Scenario::QuestionBetweenUnloadAndLoad:
        showProbe(QStringLiteral("A"));
        runAsHandler([] {
            Forms::unload(Forms::find(QStringLiteral("A")));
            // Joins both hard cases: no form is loaded and the box is the last window to close.
            askRealQuestion();
            showProbe(QStringLiteral("B"));
        });
        break;
    case Scenario::RefusedClose:
        // An ignored close leaves the form loaded, so the program goes on.
        showProbe(QStringLiteral("A"))->onClose = [](QCloseEvent *event) { event->ignore(); };
        runAsHandler([] { Forms::find(QStringLiteral("A"))->close(); });
        break;
    }
}

int runChild(const QByteArray &scenario, int argc, char **argv);

} // namespace

// Lets Scenario be a column type for QFETCH. The macro has to stand in the global namespace, hence
// its place after the anonymous one.
Q_DECLARE_METATYPE(Scenario)

class TestForms : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function and after every data row.
    void cleanup();

    void showLoadsOnceAndBringsToFront();
    void showAfterUnloadLoadsAfresh();
    void unloadRunsTheClosingPath();
    void closeRefusedKeepsTheFormLoaded();
    void kindsByClass();
    void loadHandlerRunsWhileLoaded();
    void formUnloadedDuringItsLoadIsNotShown();

    void endRule_data();
    void endRule();

    void programEnd_data();
    void programEnd();
};

void TestForms::cleanup()
{
    // Drops any prepared answer or count, so that none reaches the next test.
    runtime::MessageBoxSeam::clear();
    // Deleting goes round closeEvent, so a form whose handler refuses to close, as in
    // RefusedClose, still goes.
    while (QWidget *form = Forms::find(QStringLiteral("A")))
        delete form;
    // The class kinds cover the forms shown by type. Where no form of a kind is loaded, deleting
    // the null pointer does nothing.
    for (const QString &kind : {QStringLiteral("B"), QStringLiteral("loading"), Forms::kindOf<ProbeForm>(),
                                Forms::kindOf<OtherForm>()})
        delete Forms::find(kind);
    QCOMPARE(Forms::loadedCount(), 0);
    QCoreApplication::processEvents();
    // processEvents can leave deferred deletions waiting. Sending them here destroys closed forms
    // now and not in the middle of the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestForms::showLoadsOnceAndBringsToFront()
{
    const int createdBefore = ProbeForm::s_created;
    ProbeForm *first = showProbe(QStringLiteral("A"));
    // Stands for what a user has typed; finding it again later proves that the form was kept and
    // not rebuilt.
    auto *edit = new QLineEdit(first);
    edit->setText(QStringLiteral("كتبه المستخدم"));
    QVERIFY(first->isVisible());
    // Showing the form again must also restore it from the minimised state.
    first->showMinimized();
    QVERIFY(first->isMinimized());

    ProbeForm *again = showProbe(QStringLiteral("A"));

    QCOMPARE(again, first);
    QCOMPARE(ProbeForm::s_created, createdBefore + 1);
    QCOMPARE(Forms::loadedCount(), 1);
    QVERIFY(!again->isMinimized());
    QVERIFY(again->isVisible());
    QCOMPARE(edit->text(), QStringLiteral("كتبه المستخدم"));
    QVERIFY(again->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(!again->isModal() && again->windowModality() == Qt::NonModal);
}

void TestForms::showAfterUnloadLoadsAfresh()
{
    // Becomes null when the widget is destroyed, which a plain pointer could not show.
    QPointer<ProbeForm> first = showProbe(QStringLiteral("A"));
    QVERIFY(Forms::unload(first));
    // Unloaded at once, though Qt deletes the widget later.
    QVERIFY(!Forms::isLoaded(QStringLiteral("A")));
    QCOMPARE(Forms::find(QStringLiteral("A")), nullptr);

    ProbeForm *second = showProbe(QStringLiteral("A"));

    QVERIFY(second != first.data());
    QCOMPARE(second->closeEvents, 0);
    QCOMPARE(Forms::find(QStringLiteral("A")), second);
    QTRY_VERIFY(first.isNull());
    // The late deletion of the first form must not remove the entry of the second, which has the
    // same kind.
    QCOMPARE(Forms::find(QStringLiteral("A")), second);
}

void TestForms::unloadRunsTheClosingPath()
{
    ProbeForm *form = showProbe(QStringLiteral("A"));
    // Kept outside the form, because the last check runs after the form has been destroyed.
    int closeEvents = 0;
    form->onClose = [&closeEvents](QCloseEvent *) {
        ++closeEvents;
        // Prepared before the call: nothing in this test clicks a button, so the box must be
        // answered without waiting.
        runtime::MessageBoxSeam::setNextAnswer(runtime::MessageBoxAnswer::Ok);
        runtime::messageBox(QStringLiteral(" notice  "), runtime::MessageBoxStyle::Question, QStringLiteral("   t"));
    };
    const QPointer<ProbeForm> watched(form);

    QVERIFY(Forms::unload(form));

    QCOMPARE(closeEvents, 1);
    QCOMPARE(runtime::MessageBoxSeam::shownCount(), 1);
    // The prompt arrives with its blanks, one before and two after, not trimmed.
    QCOMPARE(runtime::MessageBoxSeam::lastPrompt(), QStringLiteral(" notice  "));
    QTRY_VERIFY(watched.isNull()); // destroyed, and with no second close event
    QCOMPARE(closeEvents, 1);
}

void TestForms::closeRefusedKeepsTheFormLoaded()
{
    ProbeForm *form = showProbe(QStringLiteral("A"));
    form->onClose = [](QCloseEvent *event) { event->ignore(); };

    // Both ways of closing report the refusal, and each sends one close event, which makes the two
    // counted below.
    QVERIFY(!Forms::unload(form));
    QVERIFY(!form->close());

    QCOMPARE(form->closeEvents, 2);
    QCOMPARE(Forms::find(QStringLiteral("A")), form);
    QVERIFY(form->isVisible());
}

void TestForms::kindsByClass()
{
    ProbeForm *probe = Forms::show<ProbeForm>();
    OtherForm *other = Forms::show<OtherForm>();

    // OtherForm derives from ProbeForm, yet each class has its own form; a search for the base
    // class must not return the derived one.
    QVERIFY(static_cast<ProbeForm *>(other) != probe);
    QCOMPARE(Forms::find<ProbeForm>(), probe);
    QCOMPARE(Forms::find<OtherForm>(), other);
    QCOMPARE(Forms::show<OtherForm>(), other);
    QCOMPARE(Forms::loadedCount(), 2);

    other->close(); // the close button's path, not Forms::unload
    // Closing unloads the form at once, as Forms::unload does, and leaves the other kind alone.
    QVERIFY(!Forms::isLoaded<OtherForm>());
    QVERIFY(Forms::isLoaded<ProbeForm>());
}

void TestForms::loadHandlerRunsWhileLoaded()
{
    // No event loop runs between this call and the checks, so the load handler has run inside
    // show().
    auto *form = static_cast<LoadingForm *>(Forms::show(QStringLiteral("loading"), [] { return new LoadingForm; }));

    QVERIFY(form);
    QVERIFY(form->loadedDuringLoad);
    QVERIFY(form->visibleAfterLoad);
    QVERIFY(form->isVisible());
}

void TestForms::formUnloadedDuringItsLoadIsNotShown()
{
    QSignalSpy ending(runtime::Application::instance(), &runtime::Application::ending);
    bool loaded = false;
    // The close leaves no form loaded, so the ending is due once this handler has returned; only
    // then can it be counted.
    runAsHandler([&] {
        QWidget *form = Forms::show(QStringLiteral("loading"), [] {
            auto *loading = new LoadingForm;
            loading->onLoad = [](LoadingForm *self) { self->close(); }; // the user closes it while it opens
            return loading;
        });
        // show() gives null if the form was unloaded during its own load, so a caller must test
        // the result before using it.
        loaded = form != nullptr;
    });

    QVERIFY(!loaded);
    QVERIFY(!Forms::isLoaded(QStringLiteral("loading")));
    QCOMPARE(ending.count(), 1);
}

void TestForms::endRule_data()
{
    QTest::addColumn<Scenario>("scenario");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<int>("formsLeft");

    // In all these rows the program ends exactly when no form is left.
    QTest::newRow("closing the last form ends") << Scenario::CloseLast << true << 0;
    QTest::newRow("deleting the last form, hidden, ends") << Scenario::DeleteHiddenLast << true << 0;
    QTest::newRow("closing the last form after its question ends") << Scenario::CloseLastAfterQuestion << true << 0;
    QTest::newRow("closing one of two goes on") << Scenario::CloseOneOfTwo << false << 1;
    QTest::newRow("unloading the only form and loading another in one handler goes on")
        << Scenario::UnloadThenLoad << false << 1;
    QTest::newRow("an event pump between the unload and the load goes on")
        << Scenario::UnloadPumpThenLoad << false << 1;
    QTest::newRow("a message box closing with no window visible goes on")
        << Scenario::QuestionWithNothingVisible << false << 1;
    QTest::newRow("a message box between the unload and the load goes on")
        << Scenario::QuestionBetweenUnloadAndLoad << false << 1;
    QTest::newRow("a refused close goes on") << Scenario::RefusedClose << false << 1;
}

void TestForms::endRule()
{
    QFETCH(Scenario, scenario);
    QFETCH(bool, ends);
    QFETCH(int, formsLeft);
    // Set up before the scenario runs, or an ending during it would be missed.
    QSignalSpy ending(runtime::Application::instance(), &runtime::Application::ending);

    play(scenario);
    // A timeout in runAsHandler leaves only that helper, so the test has to stop here itself.
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(ending.count(), ends ? 1 : 0);
    QCOMPARE(Forms::loadedCount(), formsLeft);
    // Nested pumps and message boxes must leave the handler count balanced.
    QCOMPARE(runtime::Application::instance()->handlerDepth(), 0);
}

namespace {

// Starts this same executable again; main() recognises the two arguments and runs the scenario
// instead of the tests. The caller owns the process object.
QProcess *startChild(const QString &scenario)
{
    auto *child = new QProcess;
    // Keeps warnings on the error channel out of the output that is compared.
    child->setProcessChannelMode(QProcess::SeparateChannels);
    child->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), scenario});
    return child;
}

} // namespace

// The program's end in a child process running the real event loop. The
// event loop returns once the last form has closed, and not before: Qt's own
// rule would end the second and third runs with a form still loaded, before
// the form that stays is closed a little later. Ending at once runs no
// closeEvent and nothing after the call; neither does an untrapped error,
// once its box is answered.
void TestForms::programEnd_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QByteArray>("output");

    // One close event and then a normal return. If a form were still loaded at the end, runChild
    // would print a further line and the comparison would fail.
    const QByteArray closedLast("closeEvent\nevent loop returned 0\n");
    QTest::newRow("the last form closes") << QStringLiteral("close-last") << closedLast;
    QTest::newRow("a message box closing with no window visible") << QStringLiteral("box-nothing-visible")
                                                                  << closedLast;
    QTest::newRow("unload, event pump, load") << QStringLiteral("unload-pump-load") << closedLast;
    // Two forms are open in this run, yet no closeEvent line may appear.
    QTest::newRow("ending at once") << QStringLiteral("end-now") << QByteArray("ending now\n");
    QTest::newRow("an untrapped error") << QStringLiteral("untrapped-error")
                                        << QByteArray("box: Run-time error '6':\n\nOverflow\n");
}

void TestForms::programEnd()
{
    QFETCH(QString, scenario);
    QFETCH(QByteArray, output);
    // Destroying a QProcess that still runs kills it, so a timeout leaves no child behind.
    std::unique_ptr<QProcess> child(startChild(scenario));
    QVERIFY(child->waitForFinished(30000));

    QCOMPARE(child->exitStatus(), QProcess::NormalExit);
    // Ending at once and the untrapped error must also exit with 0.
    QCOMPARE(child->exitCode(), 0);
    QCOMPARE(child->readAllStandardOutput(), output);
}

namespace {

void say(const char *line)
{
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    // Written out at once, because the process may end right after the call, as in end-now.
    std::fflush(stdout);
}

ProbeForm *showSayingForm(const QString &kind)
{
    ProbeForm *form = showProbe(kind);
    form->onClose = [](QCloseEvent *) { say("closeEvent"); };
    return form;
}

// The child's program: real forms and app.exec(), like the program itself.
int runChild(const QByteArray &scenario, int argc, char **argv)
{
    // Qt needs the application object before the first widget is made.
    runtime::Application app(argc, argv);
    if (scenario == "close-last") {
        ProbeForm *form = showSayingForm(QStringLiteral("A"));
        // Fires only once app.exec() is running. With the form as context, the timer lapses if the
        // form is destroyed first.
        QTimer::singleShot(0, form, [form] { form->close(); });
    } else if (scenario == "box-nothing-visible") {
        ProbeForm *form = showSayingForm(QStringLiteral("A"));
        form->hide();
        QTimer::singleShot(0, form, [] { askRealQuestion(); });
        // Well after the box has been answered. If its closing ended the loop, this close would
        // not happen and its line would be absent from the output.
        QTimer::singleShot(300, form, [form] { form->close(); });
    } else if (scenario == "unload-pump-load") {
        // This form prints nothing when it closes, so the single closeEvent line must come from
        // the second form.
        ProbeForm *first = showProbe(QStringLiteral("A"));
        QTimer::singleShot(0, first, [first] {
            Forms::unload(first);
            runtime::doEvents();
            ProbeForm *second = showSayingForm(QStringLiteral("B"));
            QTimer::singleShot(300, second, [second] { second->close(); });
        });
    } else if (scenario == "untrapped-error") {
        showSayingForm(QStringLiteral("A"));
        QTimer::singleShot(0, qApp, [] {
            // Set before the error is raised, because the handler then stands still; this timer
            // runs in the event loop of the error box.
            QTimer::singleShot(0, qApp, [] {
                if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                    say(qPrintable(QStringLiteral("box: ") + box->text()));
                    box->button(QMessageBox::Ok)->click();
                }
            });
            runtime::raise(runtime::ErrorCode::Overflow);
            // Appears only if raise() returns here, and the expected output has no such line.
            say("the handler went on");
        });
    } else if (scenario == "end-now") {
        showSayingForm(QStringLiteral("A"));
        ProbeForm *other = showSayingForm(QStringLiteral("B"));
        QTimer::singleShot(0, other, [] {
            say("ending now");
            runtime::endNow();
        });
    } else {
        // An unknown scenario gives exit code 2, which programEnd rejects.
        return 2;
    }
    const int status = app.exec();
    if (Forms::loadedCount() != 0)
        std::printf("forms still loaded: %d\n", Forms::loadedCount());
    std::printf("event loop returned %d\n", status);
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    // Decided before an Application is made here: runChild makes its own, and a process can have
    // only one.
    if (argc == 3 && qstrcmp(argv[1], "--child") == 0)
        return runChild(argv[2], argc, argv);
    runtime::Application app(argc, argv);
    TestForms test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_forms.moc"
