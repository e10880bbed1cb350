// The monkey: from the real start-up, thousands of random user actions on
// whatever windows are open, checking after each one that every open sheet
// still keeps its rules. It runs in a child process, so that a crash, an
// early end of the program or a hang shows in the parent as a failure.
//
//   TARAKUMI_MONKEY_SEED=12345 ./test_monkey      another run
//   TARAKUMI_MONKEY_ACTIONS=20000 ./test_monkey   a longer one

#include "program_driver.h"

#include "shell/startup.h"

#include "runtime/application.h"
#include "runtime/message_box.h"
#include "sheet/grade_scale.h"
#include "sheet/grade_sheet.h"
#include "sheet/sheet_profile.h"
#include "sheet/sheet_window.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMap>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <cstdlib>

using program_driver::say;
using sheet::FieldId;
using sheet::SheetWindow;

namespace {

constexpr quint32 DefaultSeed = 20070207;
constexpr int DefaultActions = 10000;
// The run stops early, without failing, when it has taken this long: a slow
// machine or a sanitized build still ends within about a minute.
constexpr qint64 WallClockGuardMs = 50000;

int environmentNumber(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

const QString ExitPrompt = QStringLiteral("           هل تريد انهاء البرنامج");

class Monkey : public QObject
{
public:
    Monkey(quint32 seed, int actions)
        : m_random(seed)
        , m_actionsLeft(actions)
    {
    }

    void start()
    {
        m_clock.start();
        QTimer::singleShot(0, this, &Monkey::step);
    }

private:
    friend struct Action;
    void step();
    void act();
    bool checkEverything();

    QList<QWidget *> openWindows() const;
    QList<SheetWindow *> openSheets() const;
    QWidget *anyWindow();
    SheetWindow *anySheet();
    QWidget *anyControl(QWidget *window);
    template <class T> T *anyOf(QWidget *window);
    QString randomText();
    QPoint pointIn(const QWidget *widget);

    void clickAnywhere();
    void typeInto();
    void pasteInto();
    void pressKeys();
    void tickRow();
    void chooseGradeWithArrows();
    void chooseGradeWithMouse();
    void doubleClickHours();
    void calculate();
    void command(const char *name);
    void closeSomething();
    void reopenSheet();

    QRandomGenerator m_random;
    int m_actionsLeft;
    int m_done = 0;
    int m_seenBoxes = 0;
    QString m_lastAction;
    QMap<QString, int> m_counts;
    QElapsedTimer m_clock;
};

int pick(QRandomGenerator &random, int bound)
{
    return static_cast<int>(random.bounded(static_cast<quint32>(bound)));
}

void Monkey::step()
{
    if (m_done > 0 && !checkEverything()) {
        std::exit(1);
    }
    if (m_actionsLeft == 0 || m_clock.elapsed() > WallClockGuardMs) {
        if (m_actionsLeft > 0)
            say(QStringLiteral("monkey: the wall-clock guard stopped the run after %1 actions").arg(m_done));
        QStringList counts;
        for (auto it = m_counts.cbegin(); it != m_counts.cend(); ++it)
            counts.append(QStringLiteral("%1 %2").arg(it.value()).arg(it.key()));
        say(QStringLiteral("monkey: %1").arg(counts.join(QStringLiteral(", "))));
        say(QStringLiteral("monkey: %1 actions in %2 s, every check held").arg(m_done).arg(static_cast<double>(m_clock.elapsed()) / 1000.0, 0, 'f', 1));
        std::fflush(nullptr);
        std::_Exit(0);
    }
    // Every box answers itself; Exit's question gets No, so nothing ends.
    if (!runtime::MessageBoxSeam::hasNextAnswer())
        runtime::MessageBoxSeam::setNextAnswer(runtime::MessageBoxAnswer::No);
    --m_actionsLeft;
    ++m_done;
    act();
    QTimer::singleShot(0, this, &Monkey::step);
}

struct Action
{
    const char *name;
    int weight;
    void (*perform)(Monkey &);
};

void Monkey::act()
{
    static const Action actions[] = {
        {"click", 22, [](Monkey &m) { m.clickAnywhere(); }},
        {"type", 12, [](Monkey &m) { m.typeInto(); }},
        {"paste", 6, [](Monkey &m) { m.pasteInto(); }},
        {"keys", 8, [](Monkey &m) { m.pressKeys(); }},
        {"tick", 14, [](Monkey &m) { m.tickRow(); }},
        {"grade by arrows", 8, [](Monkey &m) { m.chooseGradeWithArrows(); }},
        {"grade by mouse", 6, [](Monkey &m) { m.chooseGradeWithMouse(); }},
        {"fill down", 4, [](Monkey &m) { m.doubleClickHours(); }},
        {"calculate", 7, [](Monkey &m) { m.calculate(); }},
        {"print", 2, [](Monkey &m) { m.command("print"); }},
        {"about", 3, [](Monkey &m) { m.command("about"); }},
        {"close", 3, [](Monkey &m) { m.closeSomething(); }},
        {"open a sheet", 5, [](Monkey &m) { m.reopenSheet(); }},
    };
    int roll = pick(m_random, 100);
    for (const Action &action : actions) {
        roll -= action.weight;
        if (roll < 0) {
            ++m_counts[QLatin1String(action.name)];
            action.perform(*this);
            return;
        }
    }
}

QList<QWidget *> Monkey::openWindows() const
{
    QList<QWidget *> windows;
    for (const char *name : {"main", "gpa", "GPA2", "aboutus"})
        if (QWidget *w = program_driver::window(name))
            windows.append(w);
    return windows;
}

QList<SheetWindow *> Monkey::openSheets() const
{
    QList<SheetWindow *> sheets;
    for (QWidget *w : openWindows())
        if (auto *s = qobject_cast<SheetWindow *>(w))
            sheets.append(s);
    return sheets;
}

QWidget *Monkey::anyWindow()
{
    const QList<QWidget *> windows = openWindows();
    return windows.isEmpty() ? nullptr : windows[pick(m_random, static_cast<int>(windows.size()))];
}

SheetWindow *Monkey::anySheet()
{
    const QList<SheetWindow *> sheets = openSheets();
    return sheets.isEmpty() ? nullptr : sheets[pick(m_random, static_cast<int>(sheets.size()))];
}

QWidget *Monkey::anyControl(QWidget *window)
{
    QList<QWidget *> controls = window->findChildren<QWidget *>();
    controls.removeIf([](const QWidget *w) { return !w->isVisible() || w->isWindow(); });
    if (controls.isEmpty())
        return window;
    return controls[pick(m_random, static_cast<int>(controls.size()))];
}

template <class T> T *Monkey::anyOf(QWidget *window)
{
    QList<T *> found = window->findChildren<T *>();
    found.removeIf([](const T *w) { return !w->isVisible(); });
    return found.isEmpty() ? nullptr : found[pick(m_random, static_cast<int>(found.size()))];
}

// Arabic, digits, Latin, the characters of numbers, control characters, and
// now and then something very long.
QString Monkey::randomText()
{
    static const QString pieces[] = {
        QStringLiteral("رياضيات"), QStringLiteral("الدرجة"), QStringLiteral("٣٫٥"), QStringLiteral("A+"),
        QStringLiteral("a+"), QStringLiteral(" B"), QStringLiteral("C+"), QStringLiteral("F"),
        QStringLiteral("3"), QStringLiteral("3.5"), QStringLiteral("-"), QStringLiteral("."),
        QStringLiteral("1e308"), QStringLiteral("99999999999999999999"), QStringLiteral("0"),
        QStringLiteral("\t"), QStringLiteral("\n"), QStringLiteral("\r"), QString(QChar(0x01)),
        QString(QChar(0x7f)), QString(QChar(0x200f)), QStringLiteral("ﷺ"), QStringLiteral("😀"),
        QStringLiteral("abc"), QStringLiteral("%1%s%n"),
    };
    constexpr int pieceCount = static_cast<int>(std::size(pieces));
    if (pick(m_random, 20) == 0) {
        QString longText;
        const int length = 2000 + pick(m_random, 20000);
        while (longText.size() < length)
            longText += pieces[pick(m_random, pieceCount)];
        return longText;
    }
    QString text;
    for (int n = 1 + pick(m_random, 6); n > 0; --n)
        text += pieces[pick(m_random, pieceCount)];
    return text;
}

// One key with its text, as a keyboard of that language sends it; Qt Test's
// own typing knows only Latin-1 letters.
void typeCharacter(QWidget *field, const QString &character)
{
    Qt::Key key = Qt::Key_unknown;
    switch (character.at(0).unicode()) {
    case u'\t':
        key = Qt::Key_Tab;
        break;
    case u'\n':
    case u'\r':
        key = Qt::Key_Return;
        break;
    case 0x7f:
        key = Qt::Key_Delete;
        break;
    default:
        break;
    }
    QTest::sendKeyEvent(QTest::Click, field, key, character, Qt::NoModifier);
}

QPoint Monkey::pointIn(const QWidget *widget)
{
    return {pick(m_random, qMax(1, widget->width())), pick(m_random, qMax(1, widget->height()))};
}

void Monkey::clickAnywhere()
{
    if (QWidget *window = anyWindow()) {
        QWidget *control = anyControl(window);
        m_lastAction = QStringLiteral("click on %1 in %2").arg(control->objectName(), window->objectName());
        QTest::mouseClick(control, Qt::LeftButton, {}, pointIn(control));
    }
}

void Monkey::typeInto()
{
    QWidget *window = anyWindow();
    if (!window)
        return;
    QWidget *field = anyOf<QLineEdit>(window);
    if (auto *about = anyOf<QTextEdit>(window); about && pick(m_random, 2) == 0)
        field = about;
    if (!field)
        return;
    QString text = randomText().left(60); // typed one key at a time; long texts are pasted
    m_lastAction = QStringLiteral("type %1 characters into %2").arg(text.size()).arg(field->objectName());
    QTest::mouseClick(field, Qt::LeftButton, {}, pointIn(field));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        typeCharacter(field, text.mid(i, length));
        i += length - 1;
        QCoreApplication::processEvents();
    }
}

void Monkey::pasteInto()
{
    QWidget *window = anyWindow();
    QWidget *field = window ? anyOf<QLineEdit>(window) : nullptr;
    if (!field)
        return;
    const QString text = randomText();
    m_lastAction = QStringLiteral("paste %1 characters into %2").arg(text.size()).arg(field->objectName());
    QGuiApplication::clipboard()->setText(text);
    QTest::mouseClick(field, Qt::LeftButton, {}, pointIn(field));
    QTest::keySequence(field, QKeySequence::Paste);
}

void Monkey::pressKeys()
{
    static const Qt::Key keys[] = {Qt::Key_Tab,    Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape,
                                   Qt::Key_Space,  Qt::Key_Up,      Qt::Key_Down,   Qt::Key_Left,  Qt::Key_Right,
                                   Qt::Key_Home,   Qt::Key_End,     Qt::Key_Delete, Qt::Key_Backspace,
                                   Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Z,     Qt::Key_A,     Qt::Key_X};
    static const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier,
                                                      Qt::ControlModifier};
    QWidget *target = QApplication::focusWidget();
    if (!target || pick(m_random, 3) == 0) {
        QWidget *window = anyWindow();
        target = window ? anyControl(window) : nullptr;
    }
    if (!target)
        return;
    m_lastAction = QStringLiteral("keys on %1").arg(target->objectName());
    for (int n = 1 + pick(m_random, 4); n > 0; --n) {
        QTest::keyClick(target, keys[pick(m_random, static_cast<int>(std::size(keys)))],
                        modifiers[pick(m_random, static_cast<int>(std::size(modifiers)))]);
        QCoreApplication::processEvents();
    }
}

void Monkey::tickRow()
{
    SheetWindow *sheet = anySheet();
    if (!sheet)
        return;
    QCheckBox *box = sheet->checkBox(1 + pick(m_random, sheet::GradeSheet::rowCount));
    m_lastAction = QStringLiteral("tick %1 in %2").arg(box->objectName(), sheet->objectName());
    if (pick(m_random, 2) == 0)
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    else
        QTest::keyClick(box, Qt::Key_Space);
}

void Monkey::chooseGradeWithArrows()
{
    QWidget *window = anyWindow();
    auto *combo = window ? anyOf<QComboBox>(window) : nullptr;
    if (!combo)
        return;
    m_lastAction = QStringLiteral("arrows in %1").arg(combo->objectName());
    for (int n = 1 + pick(m_random, 5); n > 0; --n)
        QTest::keyClick(combo, pick(m_random, 2) == 0 ? Qt::Key_Down : Qt::Key_Up);
}

void Monkey::chooseGradeWithMouse()
{
    QWidget *window = anyWindow();
    auto *combo = window ? anyOf<QComboBox>(window) : nullptr;
    if (!combo)
        return;
    m_lastAction = QStringLiteral("choose from the list of %1").arg(combo->objectName());
    QTest::mouseClick(combo, Qt::LeftButton, {}, combo->rect().center());
    QCoreApplication::processEvents();
    QAbstractItemView *list = combo->view();
    if (!list->isVisible())
        return;
    const QModelIndex item = list->model()->index(pick(m_random, combo->count()), 0);
    const QPoint at = list->visualRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    if (list->isVisible())
        combo->hidePopup();
}

void Monkey::doubleClickHours()
{
    SheetWindow *sheet = anySheet();
    if (!sheet)
        return;
    const FieldId hours = FieldId::ofRow(FieldId::Hours, 1 + pick(m_random, 4));
    auto *field = sheet->findChild<QLineEdit *>(hours.objectName());
    m_lastAction = QStringLiteral("double click on %1 in %2").arg(hours.objectName(), sheet->objectName());
    QTest::mouseDClick(field, Qt::LeftButton, {}, field->rect().center());
}

void Monkey::calculate()
{
    SheetWindow *sheet = anySheet();
    if (!sheet)
        return;
    auto *button = sheet->findChild<QPushButton *>(QStringLiteral("Command1"));
    m_lastAction = QStringLiteral("calculate in %1").arg(sheet->objectName());
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

void Monkey::command(const char *name)
{
    SheetWindow *sheet = anySheet();
    if (!sheet)
        return;
    m_lastAction = QStringLiteral("%1 in %2").arg(QLatin1String(name), sheet->objectName());
    program_driver::chooseMenuCommand(sheet, name);
}

// Any window but the main menu, which must stay to open the sheets again.
void Monkey::closeSomething()
{
    QList<QWidget *> windows = openWindows();
    windows.removeIf([](const QWidget *w) { return w->objectName() == QLatin1String("main"); });
    if (windows.isEmpty())
        return;
    QWidget *window = windows[pick(m_random, static_cast<int>(windows.size()))];
    m_lastAction = QStringLiteral("close %1").arg(window->objectName());
    window->close();
}

void Monkey::reopenSheet()
{
    QWidget *menu = program_driver::window("main");
    if (!menu)
        return;
    const QString name = pick(m_random, 2) == 0 ? QStringLiteral("Command1") : QStringLiteral("Command2");
    auto *button = menu->findChild<QPushButton *>(name);
    m_lastAction = QStringLiteral("main menu %1").arg(button->text());
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

QString brokenRule(SheetWindow *sheet)
{
    const sheet::GradeSheet &record = sheet->record();
    const sheet::GradeScale &scale = record.profile().scale;
    for (int row = 1; row <= sheet::GradeSheet::rowCount; ++row) {
        const QString where = QStringLiteral("%1 row %2: ").arg(sheet->objectName()).arg(row);
        const QString &grade = record.rowText(FieldId::Grade, row);
        const std::optional<QStringView> points = scale.lookup(grade);
        if (record.rowText(FieldId::GradePoints, row) != (points ? points->toString() : QString()))
            return where + QStringLiteral("grade points \"%1\" for grade \"%2\"")
                               .arg(record.rowText(FieldId::GradePoints, row), grade);
        const auto *combo = sheet->findChild<QComboBox *>(FieldId::ofRow(FieldId::Grade, row).objectName());
        const auto *hours = sheet->findChild<QLineEdit *>(FieldId::ofRow(FieldId::Hours, row).objectName());
        const auto *name = sheet->findChild<QLineEdit *>(FieldId::ofRow(FieldId::Name, row).objectName());
        if (combo->currentText() != grade || hours->text() != record.rowText(FieldId::Hours, row))
            return where + QStringLiteral("the window does not show the record");
        if (sheet->checkBox(row)->isChecked() != (record.check(row) == 1))
            return where + QStringLiteral("the check box does not show the record");
        if (row == 1)
            continue;
        const bool ticked = record.check(row) == 1;
        if (record.isEditable(row) != ticked)
            return where + QStringLiteral("editable %1 but ticked %2").arg(record.isEditable(row)).arg(ticked);
        if (name->isEnabled() != ticked || combo->isEnabled() != ticked || hours->isEnabled() != ticked)
            return where + QStringLiteral("controls enabled other than the record says");
        if (!ticked && !record.rowText(FieldId::Hours, row).isEmpty())
            return where + QStringLiteral("unticked with hours \"%1\"").arg(record.rowText(FieldId::Hours, row));
    }
    return {};
}

bool Monkey::checkEverything()
{
    const int boxes = runtime::MessageBoxSeam::shownCount();
    if (boxes != m_seenBoxes) {
        m_seenBoxes = boxes;
        if (runtime::MessageBoxSeam::lastPrompt() != ExitPrompt) {
            say(QStringLiteral("monkey: after action %1 (%2) an unexpected message box: %3")
                    .arg(m_done).arg(m_lastAction, runtime::MessageBoxSeam::lastPrompt()));
            return false;
        }
    }
    for (SheetWindow *sheet : openSheets()) {
        const QString broken = brokenRule(sheet);
        if (!broken.isEmpty()) {
            say(QStringLiteral("monkey: after action %1 (%2): %3").arg(m_done).arg(m_lastAction, broken));
            return false;
        }
    }
    return true;
}

int runMonkey(int argc, char **argv)
{
    runtime::Application app(argc, argv);
    const auto seed = static_cast<quint32>(environmentNumber("TARAKUMI_MONKEY_SEED", static_cast<int>(DefaultSeed)));
    const int actions = environmentNumber("TARAKUMI_MONKEY_ACTIONS", DefaultActions);
    say(QStringLiteral("monkey: seed %1 (TARAKUMI_MONKEY_SEED), %2 actions (TARAKUMI_MONKEY_ACTIONS)")
            .arg(seed).arg(actions));
    Monkey monkey(seed, actions);
    shell::startProgram();
    program_driver::whenMainMenuStands([&monkey] { monkey.start(); });
    app.exec();
    say(QStringLiteral("monkey: the program ended"));
    return 1;
}

} // namespace

class TestMonkey : public QObject
{
    Q_OBJECT

private slots:
    void randomUserActionsKeepEverySheetSound();
};

void TestMonkey::randomUserActionsKeepEverySheetSound()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Print has no printer: nothing answers at that socket.
    environment.insert(QStringLiteral("CUPS_SERVER"), QStringLiteral("/nonexistent/tarakumi-monkey.sock"));
    const program_driver::ChildRun run = program_driver::runChild({QStringLiteral("--monkey")}, 150000, environment);
    qInfo().noquote() << run.output.trimmed();
    QVERIFY2(run.finished, "the monkey hung");
    QVERIFY2(!run.crashed && run.exitCode == 0, run.errors.right(4000).constData());
    QVERIFY(run.output.contains("every check held"));
}

int main(int argc, char **argv)
{
    if (argc == 2 && qstrcmp(argv[1], "--monkey") == 0)
        return runMonkey(argc, argv);
    QCoreApplication app(argc, argv);
    TestMonkey test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_monkey.moc"
