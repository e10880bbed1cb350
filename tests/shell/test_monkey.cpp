// SPDX-License-Identifier: GPL-3.0-or-later
// The monkey: from the real start-up, thousands of random user actions on
// whatever windows are open, checking after each one, once the event queue is
// quiet, that every open sheet still keeps its rules: the grade rule and the
// row states, the window showing the record, the two previous-semester inputs
// numeric or empty, the colours back after a print's tick, every figure of a
// calculation as a plain recomputation gives it, and a wheel or a drop
// changing nothing it must not. It runs in a child process, so that a crash,
// an early end of the program or a hang shows in the parent as a failure.
//
//   TARAKUMI_MONKEY_SEED=12345 ./test_monkey      another run
//   TARAKUMI_MONKEY_ACTIONS=20000 ./test_monkey   a longer one
//   TARAKUMI_MONKEY_SECONDS=600                   its wall-clock guard (0: none)
//   TARAKUMI_MONKEY_STOP_ON_TIME=1                the guard ends the run without failing it

#include "program_driver.h"
#include "sheet_fixture.h"
#include "sheet_reference.h"

#include "app/startup.h"

#include "runtime/application.h"
#include "runtime/message_box.h"
#include "runtime/system_colours.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QHash>
#include <QKeyEvent>
#include <QMap>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QRandomGenerator>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <functional>
#include <limits>

using program_driver::say;
using sheet::FieldId;
using sheet::SheetWindow;

namespace {

constexpr quint32 DefaultSeed = 20070207;
constexpr int DefaultActions = 10000;
// A run that takes longer than this stops, and fails for the actions it did
// not do unless it was told to stop on time.
constexpr int DefaultGuardSeconds = 120;
// A print's timer ticks after a second; a user who waits up to this long sees
// the sheet's own colours again (the wait ends at the tick; the margin is for
// a loaded machine).
constexpr int PrintTickWaitMs = 5000;
// Rounds of the event loop after which the queue must be quiet.
constexpr int QuietRoundsLimit = 100000;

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
    Monkey(quint32 seed, int actions, int guardSeconds, bool stopOnTime)
        : m_random(seed)
        , m_actions(actions)
        , m_actionsLeft(actions)
        , m_guardMs(qint64{guardSeconds} * 1000)
        , m_stopOnTime(stopOnTime)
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
    void waitUntilQuiet();
    bool checkEverything();
    QString brokenSheetRule(SheetWindow *sheet);
    void watchCalculations(SheetWindow *sheet);
    void watchInputs(SheetWindow *sheet);
    bool eventFilter(QObject *watched, QEvent *event) override;
    QString unfilteredInput(QLineEdit *input) const;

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
    void enterNumber();
    void fillSheet();
    void typeOver(QLineEdit *box, const QString &text);
    void pressKeys();
    void tickRow();
    void chooseGradeWithArrows();
    void chooseGradeWithMouse();
    void doubleClickHours();
    void calculate();
    void command(const char *name);
    void print();
    void closeSomething();
    void reopenSheet();
    void wheel();
    void drop();

    void finish();

    QRandomGenerator m_random;
    const int m_actions;
    int m_actionsLeft;
    const qint64 m_guardMs; // 0: no guard
    const bool m_stopOnTime;
    int m_done = 0;
    int m_seenBoxes = 0;
    QString m_lastAction;
    QMap<QString, int> m_counts;
    QElapsedTimer m_clock;
    // What each calculation showed, taken as its click ended, judged at the
    // next check; a sheet's figures, once typed over, no longer tell.
    struct Calculation
    {
        QString sheet;
        reference::SheetInputs inputs;
        reference::SheetOutputs shown;
    };
    QList<Calculation> m_calculations;
    QList<QPointer<QPushButton>> m_watchedButtons;
    int m_calculationsWhole = 0;
    int m_calculationsStopped = 0;
    // Each previous-semester input at its last change, or at the last
    // Backspace that found nothing to delete: the text, and whether nothing
    // stood before the caret then.
    struct SettledInput
    {
        QString text;
        bool caretAtStart = false;
    };
    QHash<const QLineEdit *, SettledInput> m_settledInputs;
    // A rule that only the last action can break, judged after the quiet.
    std::function<QString()> m_actionRule;
};

int pick(QRandomGenerator &random, int bound)
{
    return static_cast<int>(random.bounded(static_cast<quint32>(bound)));
}

template <class T> T *controlOf(SheetWindow *sheet, FieldId field)
{
    return sheet->findChild<T *>(field.objectName());
}

void Monkey::step()
{
    if (m_done > 0 && !checkEverything()) {
        std::exit(1);
    }
    if (m_actionsLeft == 0 || (m_guardMs > 0 && m_clock.elapsed() > m_guardMs))
        finish();
    // Every box answers itself; Exit's question gets No, so nothing ends.
    if (!runtime::MessageBoxSeam::hasNextAnswer())
        runtime::MessageBoxSeam::setNextAnswer(runtime::MessageBoxAnswer::No);
    --m_actionsLeft;
    ++m_done;
    m_actionRule = {};
    act();
    waitUntilQuiet();
    QTimer::singleShot(0, this, &Monkey::step);
}

void Monkey::finish()
{
    QStringList counts;
    for (auto it = m_counts.cbegin(); it != m_counts.cend(); ++it)
        counts.append(QStringLiteral("%1 %2").arg(it.value()).arg(it.key()));
    say(QStringLiteral("monkey: %1").arg(counts.join(QStringLiteral(", "))));
    say(QStringLiteral("monkey: %1 calculations judged, %2 of them whole, %3 stopped by a failure")
            .arg(m_calculationsWhole + m_calculationsStopped).arg(m_calculationsWhole).arg(m_calculationsStopped));
    const QString seconds = QString::number(static_cast<double>(m_clock.elapsed()) / 1000.0, 'f', 1);
    say(QStringLiteral("monkey: %1 of %2 actions run in %3 s").arg(m_done).arg(m_actions).arg(seconds));
    if (m_actionsLeft > 0) {
        say(QStringLiteral("monkey: the wall-clock guard of %1 s (TARAKUMI_MONKEY_SECONDS) stopped the run")
                .arg(m_guardMs / 1000));
        if (!m_stopOnTime) {
            say(QStringLiteral("monkey: FAIL: %1 actions were asked for; TARAKUMI_MONKEY_STOP_ON_TIME=1 accepts a "
                               "run that the guard ends").arg(m_actions));
            std::fflush(nullptr);
            std::_Exit(1);
        }
    }
    say(QStringLiteral("monkey: every check held"));
    std::fflush(nullptr);
    std::_Exit(0);
}

// The two previous-semester inputs correct themselves by posted keys, one
// character at a time: they are judged once nothing changes them any more.
void Monkey::waitUntilQuiet()
{
    auto inputs = [this] {
        QStringList texts;
        for (SheetWindow *sheet : openSheets())
            for (FieldId::Kind input : {FieldId::PreviousAverage, FieldId::PreviousHours})
                texts.append(sheet->findChild<QLineEdit *>(FieldId::of(input).objectName())->text());
        return texts;
    };
    QStringList last = inputs();
    for (int round = 0, unchanged = 0; unchanged < 3; ++round) {
        if (round == QuietRoundsLimit) {
            say(QStringLiteral("monkey: after action %1 (%2) the inputs never came to rest").arg(m_done).arg(m_lastAction));
            std::exit(1);
        }
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const QStringList now = inputs();
        unchanged = now == last ? unchanged + 1 : 0;
        last = now;
    }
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
        {"number", 8, [](Monkey &m) { m.enterNumber(); }},
        {"fill a sheet", 3, [](Monkey &m) { m.fillSheet(); }},
        {"keys", 8, [](Monkey &m) { m.pressKeys(); }},
        {"tick", 14, [](Monkey &m) { m.tickRow(); }},
        {"grade by arrows", 8, [](Monkey &m) { m.chooseGradeWithArrows(); }},
        {"grade by mouse", 6, [](Monkey &m) { m.chooseGradeWithMouse(); }},
        {"fill down", 4, [](Monkey &m) { m.doubleClickHours(); }},
        {"calculate", 7, [](Monkey &m) { m.calculate(); }},
        {"print", 2, [](Monkey &m) { m.print(); }},
        {"about", 3, [](Monkey &m) { m.command("about"); }},
        {"close", 3, [](Monkey &m) { m.closeSomething(); }},
        {"open a sheet", 5, [](Monkey &m) { m.reopenSheet(); }},
        {"wheel", 5, [](Monkey &m) { m.wheel(); }},
        {"drop", 5, [](Monkey &m) { m.drop(); }},
    };
    int totalWeight = 0;
    for (const Action &action : actions)
        totalWeight += action.weight;
    int roll = pick(m_random, totalWeight);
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

// The desktop's click to focus: a window takes the keyboard when the user
// clicks into it, so the window becomes the active one before the click lands.
void activate(QWidget *window)
{
    if (QApplication::activeWindow() == window)
        return;
    window->activateWindow();
    QCoreApplication::processEvents();
}

void click(QWidget *control, QPoint at)
{
    activate(control->window());
    QTest::mouseClick(control, Qt::LeftButton, {}, at);
}

// Moves the focus to the control as Tab would: in its window, made active.
void tabTo(QWidget *control)
{
    activate(control->window());
    control->setFocus(Qt::TabFocusReason);
}

// A keyboard sends its keys to the control that has the focus, whichever the
// user had in mind.
void keyClick(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    if (QWidget *focus = QApplication::focusWidget())
        QTest::keyClick(focus, key, modifiers);
}

// The two previous-semester inputs shed a rejected text one character at a
// time, each step a change of the whole text: a text of thousands of
// characters would take minutes to shed, so they get shorter ones.
qsizetype lengthFor(const QWidget *field)
{
    constexpr qsizetype filteredLength = 300;
    for (const QWidget *w = field; w; w = w->parentWidget())
        if (w->objectName() == QLatin1String("Text19") || w->objectName() == QLatin1String("Text20"))
            return filteredLength;
    return std::numeric_limits<qsizetype>::max();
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
        click(control, pointIn(control));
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
    click(field, pointIn(field));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        if (QWidget *focus = QApplication::focusWidget())
            typeCharacter(focus, text.mid(i, length));
        i += length - 1;
        QCoreApplication::processEvents();
    }
}

// A plausible figure typed over the hours of a row or a previous-semester
// input, so that many calculations run to their end.
void Monkey::enterNumber()
{
    static const QString numbers[] = {
        QStringLiteral("3"),   QStringLiteral("4"),    QStringLiteral("2"),  QStringLiteral("1.5"),
        QStringLiteral("0"),   QStringLiteral("60"),   QStringLiteral("3.2"), QStringLiteral("٣"),
        QStringLiteral("2٫5"), QStringLiteral("0.1"),  QStringLiteral("4.75"), QStringLiteral("-8"),
    };
    SheetWindow *sheet = anySheet();
    if (!sheet)
        return;
    const int choice = pick(m_random, sheet::GradeSheet::rowCount + 2);
    const FieldId field = choice < sheet::GradeSheet::rowCount
                              ? FieldId::ofRow(FieldId::Hours, choice + 1)
                              : FieldId::of(choice == sheet::GradeSheet::rowCount ? FieldId::PreviousAverage
                                                                                   : FieldId::PreviousHours);
    auto *box = sheet->findChild<QLineEdit *>(field.objectName());
    const QString text = numbers[pick(m_random, static_cast<int>(std::size(numbers)))];
    m_lastAction = QStringLiteral("enter %1 into %2 in %3").arg(text, field.objectName(), sheet->objectName());
    typeOver(box, text);
}

// Clicks into a box, selects all and types the text a key at a time.
void Monkey::typeOver(QLineEdit *box, const QString &text)
{
    click(box, pointIn(box));
    keyClick(Qt::Key_A, Qt::ControlModifier);
    for (const QChar character : text) {
        if (QWidget *focus = QApplication::focusWidget())
            typeCharacter(focus, character);
        QCoreApplication::processEvents();
    }
}

// A student filling a whole sheet: rows ticked, grades chosen from the lists,
// hours and the previous figures typed, then a click on the calculate
// button. Such calculations run to their end, and the figures chosen end in
// a half of the last decimal shown often enough to judge its rounding.
void Monkey::fillSheet()
{
    static const QString hours[] = {
        QStringLiteral("3"), QStringLiteral("4"),     QStringLiteral("2"),   QStringLiteral("1"),
        QStringLiteral("1.5"), QStringLiteral("0.125"), QStringLiteral("2٫5"), QStringLiteral("٣"),
        QStringLiteral("0.1"), QStringLiteral("4.75"),
    };
    static const QString averages[] = {
        QStringLiteral("3.2"), QStringLiteral("2.0005"), QStringLiteral("3.0625"), QStringLiteral("0"),
        QStringLiteral("2٫75"), QStringLiteral("1.5"),
    };
    static const QString previousHours[] = {
        QStringLiteral("60"), QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("16"),
        QStringLiteral("0"),  QStringLiteral("3"),
    };
    SheetWindow *sheet = anySheet();
    if (!sheet)
        return;
    const int rows = 1 + pick(m_random, sheet::GradeSheet::rowCount);
    m_lastAction = QStringLiteral("fill %1 rows of %2 and calculate").arg(rows).arg(sheet->objectName());
    for (int row = 2; row <= sheet::GradeSheet::rowCount; ++row)
        if (QCheckBox *box = sheet->checkBox(row); box->isChecked() != (row <= rows))
            click(box, box->rect().center());
    for (int row = 1; row <= rows; ++row) {
        auto *combo = controlOf<QComboBox>(sheet, FieldId::ofRow(FieldId::Grade, row));
        tabTo(combo);
        for (int n = pick(m_random, sheet::GradeScale::size); n > 0; --n)
            keyClick(Qt::Key_Down);
        typeOver(controlOf<QLineEdit>(sheet, FieldId::ofRow(FieldId::Hours, row)),
                 hours[pick(m_random, static_cast<int>(std::size(hours)))]);
    }
    typeOver(controlOf<QLineEdit>(sheet, FieldId::of(FieldId::PreviousAverage)),
             averages[pick(m_random, static_cast<int>(std::size(averages)))]);
    typeOver(controlOf<QLineEdit>(sheet, FieldId::of(FieldId::PreviousHours)),
             previousHours[pick(m_random, static_cast<int>(std::size(previousHours)))]);
    auto *button = sheet->findChild<QPushButton *>(QStringLiteral("Command1"));
    click(button, button->rect().center());
}

void Monkey::pasteInto()
{
    QWidget *window = anyWindow();
    QWidget *field = window ? anyOf<QLineEdit>(window) : nullptr;
    if (!field)
        return;
    click(field, pointIn(field));
    // The paste goes where the focus is, which a click on a locked field
    // leaves elsewhere.
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return;
    const QString text = randomText().left(lengthFor(focus));
    m_lastAction = QStringLiteral("paste %1 characters into %2 (focus on %3)")
                       .arg(text.size())
                       .arg(field->objectName(), focus->objectName());
    QGuiApplication::clipboard()->setText(text);
    QTest::keySequence(focus, QKeySequence::Paste);
}

void Monkey::pressKeys()
{
    static const Qt::Key keys[] = {Qt::Key_Tab,    Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape,
                                   Qt::Key_Space,  Qt::Key_Up,      Qt::Key_Down,   Qt::Key_Left,  Qt::Key_Right,
                                   Qt::Key_Home,   Qt::Key_End,     Qt::Key_Delete, Qt::Key_Backspace,
                                   Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Z,     Qt::Key_A,     Qt::Key_X};
    static const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier,
                                                      Qt::ControlModifier};
    // Now and then the keys go to another control first clicked.
    if (!QApplication::focusWidget() || pick(m_random, 3) == 0) {
        if (QWidget *window = anyWindow()) {
            QWidget *control = anyControl(window);
            click(control, pointIn(control));
        }
    }
    const QWidget *target = QApplication::focusWidget();
    if (!target)
        return;
    m_lastAction = QStringLiteral("keys on %1").arg(target->objectName());
    for (int n = 1 + pick(m_random, 4); n > 0; --n) {
        keyClick(keys[pick(m_random, static_cast<int>(std::size(keys)))],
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
    if (pick(m_random, 2) == 0) {
        click(box, box->rect().center());
    } else {
        tabTo(box);
        keyClick(Qt::Key_Space);
    }
}

void Monkey::chooseGradeWithArrows()
{
    QWidget *window = anyWindow();
    auto *combo = window ? anyOf<QComboBox>(window) : nullptr;
    if (!combo)
        return;
    m_lastAction = QStringLiteral("arrows in %1").arg(combo->objectName());
    tabTo(combo);
    for (int n = 1 + pick(m_random, 5); n > 0; --n)
        keyClick(pick(m_random, 2) == 0 ? Qt::Key_Down : Qt::Key_Up);
}

void Monkey::chooseGradeWithMouse()
{
    QWidget *window = anyWindow();
    auto *combo = window ? anyOf<QComboBox>(window) : nullptr;
    if (!combo)
        return;
    m_lastAction = QStringLiteral("choose from the list of %1").arg(combo->objectName());
    click(combo, combo->rect().center());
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
    activate(sheet);
    QTest::mouseDClick(field, Qt::LeftButton, {}, field->rect().center());
}

void Monkey::calculate()
{
    SheetWindow *sheet = anySheet();
    if (!sheet)
        return;
    auto *button = sheet->findChild<QPushButton *>(QStringLiteral("Command1"));
    m_lastAction = QStringLiteral("calculate in %1").arg(sheet->objectName());
    click(button, button->rect().center());
}

void Monkey::command(const char *name)
{
    SheetWindow *sheet = anySheet();
    if (!sheet)
        return;
    m_lastAction = QStringLiteral("%1 in %2").arg(QLatin1String(name), sheet->objectName());
    program_driver::chooseMenuCommand(sheet, name);
}

// Print, and now and then wait for the print's tick, as a user who looks at
// the sheet again after it: its own colours must be back.
void Monkey::print()
{
    SheetWindow *sheet = anySheet();
    if (!sheet)
        return;
    m_lastAction = QStringLiteral("print in %1").arg(sheet->objectName());
    program_driver::chooseMenuCommand(sheet, "print");
    if (pick(m_random, 12) != 0)
        return;
    m_lastAction += QStringLiteral(", then wait");
    const QPointer<SheetWindow> printed(sheet);
    QElapsedTimer waited;
    waited.start();
    while (printed && printed->printTimer()->isActive() && waited.elapsed() < PrintTickWaitMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    m_actionRule = [printed] {
        return printed && printed->printTimer()->isActive()
                   ? QStringLiteral("the print timer has not ticked %1 ms after the print").arg(PrintTickWaitMs)
                   : QString();
    };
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
    click(button, button->rect().center());
}

// Every text field of a sheet, rows first.
QList<FieldId> allFields()
{
    QList<FieldId> fields;
    for (int row = 1; row <= sheet::GradeSheet::rowCount; ++row)
        for (int family = FieldId::Name; family < FieldId::rowFamilies; ++family)
            fields.append(FieldId::ofRow(static_cast<FieldId::Kind>(family), row));
    for (int field = FieldId::PreviousAverage; field <= FieldId::SubjectCaption; ++field)
        fields.append(FieldId::of(static_cast<FieldId::Kind>(field)));
    return fields;
}

QStringList recordTexts(SheetWindow *sheet)
{
    QStringList texts;
    for (FieldId field : allFields())
        texts.append(sheet->record().text(field));
    return texts;
}

// The fields that changed between two snapshots of the record, other than
// those an action may change.
QString unexpectedChanges(const QStringList &before, const QStringList &after, const QList<FieldId> &mayChange)
{
    const QList<FieldId> fields = allFields();
    for (qsizetype i = 0; i < fields.size(); ++i)
        if (before[i] != after[i] && !mayChange.contains(fields[i]))
            return QStringLiteral("%1 changed from \"%2\" to \"%3\"")
                .arg(fields[i].objectName(), before[i].left(40), after[i].left(40));
    return {};
}

reference::Scale scaleOf(const SheetWindow *sheet)
{
    return sheet->objectName() == QLatin1String("GPA2") ? reference::Scale::FivePoint : reference::Scale::FourPoint;
}

// The grade list whose field lies at that point of the sheet, if any.
QComboBox *comboAt(SheetWindow *sheet, QPoint at)
{
    for (QWidget *w = sheet->childAt(at); w && w != sheet; w = w->parentWidget())
        if (auto *combo = qobject_cast<QComboBox *>(w))
            return combo;
    return nullptr;
}

bool hasFocusWithin(const QWidget *widget)
{
    const QWidget *focus = QApplication::focusWidget();
    return focus && (focus == widget || widget->isAncestorOf(focus));
}

// The record's fields of a control: a grade list brings its grade points too.
QList<FieldId> fieldsOf(const QWidget *control)
{
    for (const QWidget *w = control; w; w = w->parentWidget()) {
        if (const std::optional<FieldId> field = FieldId::fromObjectName(w->objectName())) {
            if (field->kind == FieldId::Grade)
                return {*field, FieldId::ofRow(FieldId::GradePoints, field->row)};
            return {*field};
        }
    }
    return {};
}

// What a sheet shows as its calculate button's click ends.
// What the user sees on a sheet before its calculation: the grade points are
// those the reference's own table gives for the grade each row shows.
reference::SheetInputs shownInputs(SheetWindow *sheet)
{
    reference::SheetInputs in;
    in.scale = scaleOf(sheet);
    for (int row = 1; row <= sheet::GradeSheet::rowCount; ++row) {
        in.hours[row - 1] = controlOf<QLineEdit>(sheet, FieldId::ofRow(FieldId::Hours, row))->text();
        const QString grade = controlOf<QComboBox>(sheet, FieldId::ofRow(FieldId::Grade, row))->currentText();
        in.gradePoints[row - 1] = reference::gradePoints(in.scale, grade).value_or(QString());
        in.ticked[row - 1] = sheet->checkBox(row)->isChecked();
    }
    in.previousAverage = controlOf<QLineEdit>(sheet, FieldId::of(FieldId::PreviousAverage))->text();
    in.previousHours = controlOf<QLineEdit>(sheet, FieldId::of(FieldId::PreviousHours))->text();
    return in;
}

// Every text a calculation writes, as the sheet's labels show it.
reference::SheetOutputs shownOutputs(SheetWindow *sheet)
{
    reference::SheetOutputs out;
    auto label = [sheet](FieldId field) { return controlOf<QLabel>(sheet, field); };
    for (int row = 1; row <= sheet::GradeSheet::rowCount; ++row)
        out.rowPoints[row - 1] = label(FieldId::ofRow(FieldId::Points, row))->text();
    out.average = label(FieldId::of(FieldId::Average))->text();
    out.semesterAverage = label(FieldId::of(FieldId::SemesterAverage))->text();
    out.semesterHours = label(FieldId::of(FieldId::SemesterHours))->text();
    out.semesterPoints = label(FieldId::of(FieldId::SemesterPoints))->text();
    out.totalHours = label(FieldId::of(FieldId::TotalHours))->text();
    out.totalPoints = label(FieldId::of(FieldId::TotalPoints))->text();
    out.subjectCount = label(FieldId::of(FieldId::SubjectCount))->text();
    out.semesterHoursToolTip = label(FieldId::of(FieldId::SemesterHours))->toolTip();
    out.semesterPointsToolTip = label(FieldId::of(FieldId::SemesterPoints))->toolTip();
    out.subjectCountToolTip = label(FieldId::of(FieldId::SubjectCount))->toolTip();
    return out;
}

// The window shows where the count ended, not how it got there.
QString figuresDisagree(const reference::SheetInputs &inputs, const reference::SheetOutputs &shown)
{
    reference::SheetOutputs expected = reference::calculate(inputs);
    expected.countedUpTo = shown.countedUpTo;
    return reference::firstDifference(expected, shown);
}

// The window shows the record: every box, list and figure its field's text.
QString notShowingRecord(SheetWindow *sheet)
{
    for (FieldId field : allFields()) {
        const QString &text = sheet->record().text(field);
        QString shown;
        if (auto *combo = controlOf<QComboBox>(sheet, field))
            shown = combo->currentText();
        else if (auto *box = controlOf<QLineEdit>(sheet, field))
            shown = box->text();
        else if (auto *label = controlOf<QLabel>(sheet, field))
            shown = label->text();
        else
            continue; // the hidden grade points
        if (shown != text)
            return QStringLiteral("%1 shows \"%2\", the record holds \"%3\"")
                .arg(field.objectName(), shown.left(40), text.left(40));
    }
    return {};
}

// Out of a print, the sheet's ground and its check boxes are the button face.
QString colourNotBack(SheetWindow *sheet)
{
    if (sheet->printTimer()->isActive())
        return {};
    const QColor face = runtime::systemColour(runtime::SystemColour::ButtonFace);
    if (sheet->clientArea()->palette().color(QPalette::Window) != face)
        return QStringLiteral("the ground is %1 with no print running").arg(sheet->clientArea()->palette().color(QPalette::Window).name());
    for (int row = 1; row <= sheet::GradeSheet::rowCount; ++row)
        if (sheet->checkBox(row)->palette().color(QPalette::Window) != face)
            return QStringLiteral("Check%1 is %2 with no print running").arg(row).arg(sheet->checkBox(row)->palette().color(QPalette::Window).name());
    return {};
}

QString brokenRowRule(SheetWindow *sheet, int row)
{
    const sheet::GradeSheet &record = sheet->record();
    const QString &grade = record.rowText(FieldId::Grade, row);
    if (record.rowText(FieldId::GradePoints, row) != reference::gradePoints(scaleOf(sheet), grade).value_or(QString()))
        return QStringLiteral("grade points \"%1\" for grade \"%2\"").arg(record.rowText(FieldId::GradePoints, row), grade);
    if (sheet->checkBox(row)->isChecked() != (record.check(row) == 1))
        return QStringLiteral("the check box does not show the record");
    if (row == 1)
        return {};
    const bool ticked = record.check(row) == 1;
    if (record.isEditable(row) != ticked)
        return QStringLiteral("editable %1 but ticked %2").arg(record.isEditable(row)).arg(ticked);
    for (FieldId::Kind family : {FieldId::Name, FieldId::Grade, FieldId::Hours})
        if (controlOf<QWidget>(sheet, FieldId::ofRow(family, row))->isEnabled() != ticked)
            return QStringLiteral("controls enabled other than the record says");
    if (!ticked && !record.rowText(FieldId::Hours, row).isEmpty())
        return QStringLiteral("unticked with hours \"%1\"").arg(record.rowText(FieldId::Hours, row));
    return {};
}

QString Monkey::brokenSheetRule(SheetWindow *sheet)
{
    for (int row = 1; row <= sheet::GradeSheet::rowCount; ++row)
        if (const QString broken = brokenRowRule(sheet, row); !broken.isEmpty())
            return QStringLiteral("row %1: %2").arg(row).arg(broken);
    if (const QString broken = notShowingRecord(sheet); !broken.isEmpty())
        return broken;
    for (FieldId::Kind input : {FieldId::PreviousAverage, FieldId::PreviousHours})
        if (const QString broken = unfilteredInput(controlOf<QLineEdit>(sheet, FieldId::of(input))); !broken.isEmpty())
            return broken;
    return colourNotBack(sheet);
}

// Every click of a sheet's calculate button, however it came (a click, a key),
// leaves what the sheet then shows to be judged.
void Monkey::watchCalculations(SheetWindow *sheet)
{
    auto *button = sheet->findChild<QPushButton *>(QStringLiteral("Command1"));
    m_watchedButtons.removeAll(nullptr);
    if (m_watchedButtons.contains(button))
        return;
    m_watchedButtons.append(button);
    connect(button, &QPushButton::clicked, this,
            [this, sheet] { m_calculations.append({sheet->objectName(), shownInputs(sheet), shownOutputs(sheet)}); });
    watchInputs(sheet);
}

namespace {

bool caretAtStart(const QLineEdit *input)
{
    return input->cursorPosition() == 0 && !input->hasSelectedText();
}

} // namespace

// The filter of the previous-semester inputs takes back the character before
// the caret for as long as the text is not numeric. So it stops at a numeric
// text, or where nothing is left before the caret: typing "3.", Home, Delete
// leaves "." for good. A text that is not numeric may stand only if nothing
// stood before the caret when it came, or when a Backspace (the filter's)
// reached it there.
void Monkey::watchInputs(SheetWindow *sheet)
{
    for (FieldId::Kind kind : {FieldId::PreviousAverage, FieldId::PreviousHours}) {
        QLineEdit *input = controlOf<QLineEdit>(sheet, FieldId::of(kind));
        if (m_settledInputs.contains(input))
            continue;
        m_settledInputs.insert(input, {input->text(), input->cursorPosition() == 0});
        connect(input, &QObject::destroyed, this, [this, input] { m_settledInputs.remove(input); });
        connect(input, &QLineEdit::textChanged, this, [this, input] {
            m_settledInputs[input] = {input->text(), caretAtStart(input)};
            // Code that sets the text (the click that clears the field) puts
            // the caret at the start only after the change: the filter, which
            // judges the field when its turn comes, then has nothing before
            // the caret to take back.
            QMetaObject::invokeMethod(
                this,
                [this, input = QPointer<QLineEdit>(input), text = input->text()] {
                    if (input && input->text() == text && caretAtStart(input))
                        m_settledInputs[input].caretAtStart = true;
                },
                Qt::QueuedConnection);
        });
        input->installEventFilter(this);
    }
}

bool Monkey::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Backspace) {
        auto *input = static_cast<QLineEdit *>(watched);
        if (caretAtStart(input))
            m_settledInputs[input] = {input->text(), true};
    }
    return false;
}

QString Monkey::unfilteredInput(QLineEdit *input) const
{
    const QString text = input->text();
    if (reference::isNumeric(text))
        return {};
    const auto settled = m_settledInputs.constFind(input);
    if (settled != m_settledInputs.cend() && settled->text == text && settled->caretAtStart)
        return {};
    return QStringLiteral("%1 shows \"%2\", not a number, yet its filter met something before the caret")
        .arg(input->objectName(), text.left(40));
}

// A wheel step over the sheet, mostly over a grade list. Only the grade list
// that has the focus may take it; over anything else nothing changes.
void Monkey::wheel()
{
    SheetWindow *sheet = anySheet();
    if (!sheet || !sheet->windowHandle())
        return;
    QWidget *over = pick(m_random, 4) > 0 ? anyOf<QComboBox>(sheet) : anyControl(sheet);
    if (!over)
        return;
    const QPoint point = pointIn(over);
    QComboBox *combo = comboAt(sheet, over->mapTo(sheet, point));
    const bool focused = combo && hasFocusWithin(combo);
    const QString name = combo ? combo->objectName() : over->objectName();
    m_lastAction = QStringLiteral("wheel over %1 (%2) in %3")
                       .arg(name, focused ? QStringLiteral("focused") : QStringLiteral("not focused"), sheet->objectName());
    const QStringList before = recordTexts(sheet);
    // As from the platform: only then does a wheel over a list's field climb to the list.
    sheettest::wheelOver(over, pick(m_random, 2) ? 1 : -1, point);
    const QList<FieldId> mayChange = focused ? fieldsOf(combo) : QList<FieldId>();
    m_actionRule = [sheet = QPointer<SheetWindow>(sheet), before, mayChange] {
        return sheet ? unexpectedChanges(before, recordTexts(sheet), mayChange) : QString();
    };
}

// Text dragged from elsewhere and dropped onto a field of a sheet, delivered
// through the window as the desktop would. At most the field it lands on
// changes (and its filter, if it has one, still holds).
void Monkey::drop()
{
    SheetWindow *sheet = anySheet();
    if (!sheet || !sheet->windowHandle())
        return;
    QLineEdit *field = anyOf<QLineEdit>(sheet);
    if (!field)
        return;
    const QPoint at = field->mapTo(sheet, pointIn(field));
    QWidget *target = sheet->childAt(at);
    QMimeData data;
    data.setText(randomText().left(lengthFor(target)));
    m_lastAction = QStringLiteral("drop %1 characters onto %2 in %3")
                       .arg(data.text().size())
                       .arg(target ? target->objectName() : QString(), sheet->objectName());
    const QStringList before = recordTexts(sheet);
    QWindow *window = sheet->windowHandle();
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    bool accepted = enter.isAccepted();
    if (accepted) {
        QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &move);
        accepted = move.isAccepted();
    }
    if (accepted) {
        QDropEvent dropped(QPointF(at), actions, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &dropped);
    } else {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(window, &leave);
    }
    const QList<FieldId> mayChange = target ? fieldsOf(target) : QList<FieldId>();
    m_actionRule = [sheet = QPointer<SheetWindow>(sheet), before, mayChange] {
        return sheet ? unexpectedChanges(before, recordTexts(sheet), mayChange) : QString();
    };
}

bool Monkey::checkEverything()
{
    auto fail = [this](const QString &what) {
        say(QStringLiteral("monkey: after action %1 (%2): %3").arg(m_done).arg(m_lastAction, what));
        return false;
    };
    const int boxes = runtime::MessageBoxSeam::shownCount();
    if (boxes != m_seenBoxes) {
        m_seenBoxes = boxes;
        if (runtime::MessageBoxSeam::lastPrompt() != ExitPrompt)
            return fail(QStringLiteral("an unexpected message box: %1").arg(runtime::MessageBoxSeam::lastPrompt()));
    }
    for (const Calculation &calculation : std::as_const(m_calculations)) {
        if (const QString wrong = figuresDisagree(calculation.inputs, calculation.shown); !wrong.isEmpty())
            return fail(QStringLiteral("calculation in %1: %2").arg(calculation.sheet, wrong));
        ++(calculation.shown.subjectCount.isEmpty() ? m_calculationsStopped : m_calculationsWhole);
    }
    m_calculations.clear();
    if (m_actionRule)
        if (const QString broken = m_actionRule(); !broken.isEmpty())
            return fail(broken);
    for (SheetWindow *sheet : openSheets()) {
        watchCalculations(sheet);
        if (const QString broken = brokenSheetRule(sheet); !broken.isEmpty())
            return fail(QStringLiteral("%1 %2").arg(sheet->objectName(), broken));
    }
    return true;
}

int runMonkey(int argc, char **argv)
{
    runtime::Application app(argc, argv);
    const auto seed = static_cast<quint32>(environmentNumber("TARAKUMI_MONKEY_SEED", static_cast<int>(DefaultSeed)));
    const int actions = environmentNumber("TARAKUMI_MONKEY_ACTIONS", DefaultActions);
    const int guardSeconds = environmentNumber("TARAKUMI_MONKEY_SECONDS", DefaultGuardSeconds);
    const bool stopOnTime = environmentNumber("TARAKUMI_MONKEY_STOP_ON_TIME", 0) != 0;
    say(QStringLiteral("monkey: seed %1 (TARAKUMI_MONKEY_SEED), %2 actions (TARAKUMI_MONKEY_ACTIONS), "
                       "guard %3 s (TARAKUMI_MONKEY_SECONDS)%4")
            .arg(seed).arg(actions).arg(guardSeconds)
            .arg(stopOnTime ? QStringLiteral(", stops on time") : QString()));
    Monkey monkey(seed, actions, guardSeconds, stopOnTime);
    app::startProgram();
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
    // The child's own guard ends it first; past that it hangs.
    const int guardSeconds = environmentNumber("TARAKUMI_MONKEY_SECONDS", DefaultGuardSeconds);
    const int timeoutMs = guardSeconds > 0 ? (guardSeconds + 40) * 1000 : std::numeric_limits<int>::max();
    const program_driver::ChildRun run = program_driver::runChild({QStringLiteral("--monkey")}, timeoutMs, environment);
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
