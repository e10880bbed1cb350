// SPDX-License-Identifier: GPL-3.0-or-later
// The outcome of a calculation as a screen reader receives it: a listener on
// the AT-SPI bus, as Orca listens, hears one shown notification per
// calculation, carrying the figures (or what is missing), and none for
// anything else the user does. Runs on Xvfb in a private D-Bus session with
// its own accessibility bus (with-display.sh --atspi).

#include "sheet_fixture.h"

#include "runtime/accessibility.h"
#include "sheet/grade_sheet.h"
#include "sheet/row_editing.h"
#include "sheet/sheet_profile.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

using namespace sheet;
using namespace sheettest;

Q_DECLARE_METATYPE(sheet::SheetKind)

namespace {

// How long a listener is given to hear an event that may still be on its
// way; the bus answers within milliseconds.
constexpr int quietMs = 1000;

class Listener
{
public:
    bool start()
    {
        m_process.setProgram(QStringLiteral(TARAKUMI_SYSTEM_PYTHON));
        m_process.setArguments({QStringLiteral(TARAKUMI_ATSPI_LISTENER)});
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        return m_process.waitForStarted() && waitFor([this] { return m_ready; }, 10000);
    }

    void stop()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
    }

    // The names of the notifications heard since the last take.
    QStringList take()
    {
        read();
        return std::exchange(m_heard, {});
    }

    // Waits until at least one is heard, then a moment more, so a second
    // one sent by mistake is heard too.
    QStringList takeAfterOne()
    {
        waitFor([this] { return !m_heard.isEmpty(); }, 10000);
        QTest::qWait(quietMs);
        return take();
    }

    template <class Condition> bool waitFor(Condition done, int ms)
    {
        QDeadlineTimer deadline(ms);
        while (!done() && !deadline.hasExpired()) {
            QTest::qWait(20);
            read();
        }
        return done();
    }

private:
    void read()
    {
        while (m_process.canReadLine()) {
            const QString line = QString::fromUtf8(m_process.readLine()).chopped(1);
            if (line == u"ready")
                m_ready = true;
            else if (line.startsWith(u"shown\t"))
                m_heard.append(line.mid(6));
        }
    }

    QProcess m_process;
    bool m_ready = false;
    QStringList m_heard;
};

void press(QPushButton *button)
{
    button->click();
    settle();
}

} // namespace

class TestSheetAnnouncement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void outcomeOfACalculation_data();
    void outcomeOfACalculation();
    void failedCalculationNamesWhatIsMissing();
    void editingAnnouncesNothing();

private:
    Listener m_listener;
};

// Qt reports to the bus only events that some listener asked for, and learns
// of a new listener a moment later: the handshake repeats one announcement
// until it is heard.
void TestSheetAnnouncement::initTestCase()
{
    QVERIFY2(m_listener.start(), "the AT-SPI listener did not start");
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString probe = QStringLiteral("probe");
    const bool heard = m_listener.waitFor(
        [&] {
            runtime::announce(window, probe);
            QTest::qWait(200);
            return m_listener.take().contains(probe);
        },
        20000);
    QVERIFY2(heard, "no announcement reached the AT-SPI bus");
    QTest::qWait(quietMs);
    m_listener.take();
}

void TestSheetAnnouncement::cleanupTestCase()
{
    m_listener.stop();
}

void TestSheetAnnouncement::init()
{
    m_listener.take();
}

void TestSheetAnnouncement::outcomeOfACalculation_data()
{
    QTest::addColumn<SheetKind>("kind");
    QTest::addColumn<QString>("outcome");
    // 3 + 3 + 2 hours at A+, B, C+ after 60 hours at 3.2 (192 points).
    QTest::newRow("4-point: 26 points this semester")
        << SheetKind::FourPoint
        << QStringLiteral("المعدل التراكمي 3.206، المعدل الفصلي 3.25، مجموع الساعات 68، مجموع النقاط 218");
    QTest::newRow("5-point: 34 points this semester")
        << SheetKind::FivePoint
        << QStringLiteral("المعدل التراكمي 3.324، المعدل الفصلي 4.25، مجموع الساعات 68، مجموع النقاط 226");
}

// Once per press, also when the figures are the same as last time: the press
// is the question, and the user hears its answer; the focus stays put.
void TestSheetAnnouncement::outcomeOfACalculation()
{
    QFETCH(SheetKind, kind);
    QFETCH(QString, outcome);
    auto window = openSheet(kind);
    auto *calculateButton = child<QPushButton>(window.get(), "Command1");
    calculateButton->setFocus();

    fillWorkedSheet(*window);
    QCOMPARE(m_listener.takeAfterOne(), QStringList{outcome});
    QCOMPARE(QApplication::focusWidget(), calculateButton);

    press(calculateButton);
    QCOMPARE(m_listener.takeAfterOne(), QStringList{outcome});
}

// No hours this semester: the cumulative average still comes from the
// previous semesters, the rest of the run fails at the semester average.
void TestSheetAnnouncement::failedCalculationNamesWhatIsMissing()
{
    auto window = openSheet(SheetKind::FourPoint);
    GradeSheet &record = window->record();
    record.setText(FieldId::PreviousAverage, QStringLiteral("3.1"));
    record.setText(FieldId::PreviousHours, QStringLiteral("30"));
    press(child<QPushButton>(window.get(), "Command1"));
    QCOMPARE(m_listener.takeAfterOne(),
             QStringList{QStringLiteral(
                 "المعدل التراكمي 3.1، لم يحسب المعدل الفصلي، مجموع الساعات، مجموع النقاط")});

    record.setText(FieldId::PreviousAverage, QString());
    record.setText(FieldId::PreviousHours, QString());
    press(child<QPushButton>(window.get(), "Command1"));
    QCOMPARE(m_listener.takeAfterOne(),
             QStringList{QStringLiteral(
                 "لم يحسب المعدل التراكمي، المعدل الفصلي، مجموع الساعات، مجموع النقاط")});
}

// Typing, choosing grades by arrows and ticking rows change figures and
// names on the sheet, but only a calculation is announced.
void TestSheetAnnouncement::editingAnnouncesNothing()
{
    auto window = openSheet(SheetKind::FivePoint);
    fillWorkedSheet(*window);
    m_listener.takeAfterOne();

    auto *grade = child<QComboBox>(window.get(), "Combo2");
    grade->setFocus();
    QTest::keyClick(grade, Qt::Key_Down);
    QTest::keyClick(grade, Qt::Key_Down);
    auto *hours = child<QLineEdit>(window.get(), "Text11");
    hours->setFocus();
    typeKeys(hours, QStringLiteral("4"));
    switchRow(window->record(), 4, true);
    typeKeys(child<QLineEdit>(window.get(), "Text19"), QStringLiteral("5"));
    QTest::qWait(quietMs);
    QCOMPARE(m_listener.take(), QStringList{});
}

QTEST_MAIN(TestSheetAnnouncement)
#include "test_sheet_announcement.moc"
