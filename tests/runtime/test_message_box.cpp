// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes: what the program asks them to say, through the seam, and the
// real box once, with Qt's Arabic button texts.

#include "runtime/application.h"
#include "runtime/message_box.h"

#include "message_boxes.h"

#include <QAccessible>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>


using namespace runtime;

namespace {

// The leading spaces are part of the value. The tests compare prompts and titles whole, so padding
// trimmed on the way to the seam or the box makes them fail.
const QString ExitPrompt = QStringLiteral("           هل تريد انهاء البرنامج");
const QString ExitTitle = QString(32, QLatin1Char(' ')) + QStringLiteral("خروج");
const QString NoticeTitle = QString(28, QLatin1Char(' ')) + QStringLiteral("• تنبيـه •") + QString(10, QLatin1Char(' '));

// QAbstractButton::text() keeps the ampersand that marks the shortcut letter, so the expected
// texts carry it too. answerNextBox compares whole texts when it looks for the button to click.
const QString Yes = QStringLiteral("&نعم");
const QString No = QStringLiteral("&لا");
const QString Ok = QStringLiteral("حسنًا");

// What the real box showed, read from inside its own event loop.
struct SeenBox
{
    // Stays false when no box came up. Tests check it first, because some defaults below, such as
    // NoIcon, are also expected values in realBox.
    bool found = false;
    QString title;
    QString text;
    QString spokenText; // the accessible name of the text
    QStringList buttonsRightToLeft;
    QString defaultButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::WindowModality modality = Qt::NonModal;
    Qt::LayoutDirection direction = Qt::LeftToRight;
};

// Takes copies of everything, so the result can still be read after the box has closed.
SeenBox describe(QMessageBox *box)
{
    SeenBox seen;
    seen.found = true;
    seen.title = box->windowTitle();
    seen.text = box->text();
    // The label is found by the object name Qt gives it inside QMessageBox. If that name is not
    // found, spokenText stays empty and spokenPrompt fails on its comparison.
    if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
        seen.spokenText = QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
    seen.buttonsRightToLeft = boxtest::buttonTextsRightToLeft(box);
    seen.defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
    seen.icon = box->icon();
    seen.modality = box->windowModality();
    seen.direction = box->layoutDirection();
    return seen;
}

// Once the box is up: notes what it shows, then presses Enter or clicks the
// button with the given text.
void answerNextBox(SeenBox *seen, const QString &press, int attemptsLeft = 50)
{
    // messageBox() blocks in the box's own event loop, so this must be scheduled before that call;
    // the timer then fires inside the loop. The lambda copies the pointer, not the SeenBox, which
    // therefore has to outlive the call.
    QTimer::singleShot(0, qApp, [=] {
        QMessageBox *box = boxtest::visibleMessageBox();
        if (!box) {
            // Each retry is a new zero timer, so the box gets another pass of the event loop to
            // appear. With the default of 50 there are at most 51 looks, after which *seen is left
            // untouched.
            if (attemptsLeft > 0)
                answerNextBox(seen, press, attemptsLeft - 1);
            return;
        }
        *seen = describe(box);
        if (press.isEmpty()) {
            // The key goes to the box and not to a button, so it is the default button that
            // answers.
            QTest::keyClick(box, Qt::Key_Return);
            return;
        }
        for (QAbstractButton *button : box->buttons()) {
            if (button->text() == press)
                button->click();
        }
    });
}

} // namespace

// Each test takes one of two paths through messageBox(). After setNextAnswer() it returns that
// answer and shows nothing; otherwise a real box opens and blocks until answerNextBox(), called
// beforehand, has described and closed it.
class TestMessageBox : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this before every test and every data row, so no answer or count carries over and
    // shownCount() can be compared with exact numbers.
    void init() { MessageBoxSeam::clear(); }

    void seamAnswersAndRecords_data();
    void seamAnswersAndRecords();
    void seamAnswersOnlyTheNextBox();

    void realBox_data();
    void realBox();
    void spokenPrompt();
};

void TestMessageBox::seamAnswersAndRecords_data()
{
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("answer");

    QTest::newRow("exit question answered Yes") << ExitPrompt << 4 << ExitTitle << MessageBoxAnswer::Yes;
    QTest::newRow("exit question answered No") << ExitPrompt << 4 << ExitTitle << MessageBoxAnswer::No;
    QTest::newRow("contact notice") << QStringLiteral(" someone@example.org :أي ملاحظة  ") << 32 << NoticeTitle
                                    << MessageBoxAnswer::Ok;
    // QCOMPARE treats a null and an empty QString as equal, so this row asks only that empty texts
    // arrive empty.
    QTest::newRow("empty texts") << QString() << 0 << QString() << MessageBoxAnswer::Ok;
}

void TestMessageBox::seamAnswersAndRecords()
{
    QFETCH(QString, prompt);
    QFETCH(int, style);
    QFETCH(QString, title);
    QFETCH(int, answer);

    MessageBoxSeam::setNextAnswer(answer);
    const int given = messageBox(prompt, style, title);

    QCOMPARE(given, answer);
    QCOMPARE(MessageBoxSeam::shownCount(), 1);
    QCOMPARE(MessageBoxSeam::lastPrompt(), prompt);
    QCOMPARE(MessageBoxSeam::lastStyle(), style);
    QCOMPARE(MessageBoxSeam::lastTitle(), title);
    // The answer came from the seam alone: no box was put on the screen.
    QVERIFY(boxtest::visibleMessageBox() == nullptr);
}

void TestMessageBox::seamAnswersOnlyTheNextBox()
{
    MessageBoxSeam::setNextAnswer(MessageBoxAnswer::No);
    QCOMPARE(messageBox(ExitPrompt, 4, ExitTitle), MessageBoxAnswer::No);
    // One call uses the answer up. Were it kept, the next messageBox() would return No without
    // opening a box.
    QVERIFY(!MessageBoxSeam::hasNextAnswer());

    // The next one is real again.
    SeenBox seen;
    answerNextBox(&seen, Yes);
    QCOMPARE(messageBox(QStringLiteral("ثانية"), 4, QStringLiteral("t")), MessageBoxAnswer::Yes);
    QVERIFY(seen.found);
    // The count covers both kinds: one box answered by the seam and one real one.
    QCOMPARE(MessageBoxSeam::shownCount(), 2);
    QCOMPARE(MessageBoxSeam::lastPrompt(), QStringLiteral("ثانية"));
}

void TestMessageBox::realBox_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("press"); // empty: the Enter key
    QTest::addColumn<QStringList>("buttonsRightToLeft");
    QTest::addColumn<QString>("defaultButton");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("answer");

    // The icon column holds int and QTest checks the type of each value streamed into a row, so
    // the enumerators are converted first.
    const int noIcon = QMessageBox::NoIcon;
    const int question = QMessageBox::Question;
    // The answers are plain numbers here, 6 for Yes, 7 for No and 1 for OK, so the values behind
    // the MessageBoxAnswer names are pinned as well.
    QTest::newRow("Yes/No, Enter answers Yes") << 4 << QString() << QStringList{Yes, No} << Yes << noIcon << 6;
    QTest::newRow("Yes/No, No clicked") << 4 << No << QStringList{Yes, No} << Yes << noIcon << 7;
    QTest::newRow("question icon and OK") << 32 << Ok << QStringList{Ok} << Ok << question << 1;
    QTest::newRow("question icon and OK, Enter") << 32 << QString() << QStringList{Ok} << Ok << question << 1;
    QTest::newRow("critical and OK, Enter") << 16 << QString() << QStringList{Ok} << Ok
                                           << int(QMessageBox::Critical) << 1;
}

void TestMessageBox::realBox()
{
    QFETCH(int, style);
    QFETCH(QString, press);
    QFETCH(QStringList, buttonsRightToLeft);
    QFETCH(QString, defaultButton);
    QFETCH(int, icon);
    QFETCH(int, answer);

    SeenBox seen;
    answerNextBox(&seen, press);
    const int given = messageBox(ExitPrompt, style, ExitTitle);

    QVERIFY(seen.found);
    QCOMPARE(given, answer);
    QCOMPARE(seen.title, ExitTitle);
    QCOMPARE(seen.text, ExitPrompt);
    QCOMPARE(seen.buttonsRightToLeft, buttonsRightToLeft);
    QCOMPARE(seen.defaultButton, defaultButton);
    QCOMPARE(int(seen.icon), icon);
    QCOMPARE(seen.modality, Qt::ApplicationModal);
    QCOMPARE(seen.direction, Qt::RightToLeft);
    // Retries while events are processed, so a box that needs another pass of the event loop to
    // disappear does not fail the test.
    QTRY_VERIFY(boxtest::visibleMessageBox() == nullptr);
}

// A prompt laid out for the eye reaches a screen reader in reading order.
void TestMessageBox::spokenPrompt()
{
    const QString shown = QStringLiteral(" a@example.com :راسلني على  ");
    const QString spoken = QStringLiteral("راسلني على a@example.com");
    SeenBox seen;
    answerNextBox(&seen, QString());
    messageBox(shown, 0, ExitTitle, spoken);
    QVERIFY(seen.found);
    QCOMPARE(seen.text, shown);
    QCOMPARE(seen.spokenText, spoken);

    // Without a fourth argument the accessible name is the shown text, spaces included. The
    // SeenBox is reused, but it still holds the different spoken text from the first box, so a
    // stale value could not pass.
    answerNextBox(&seen, QString());
    messageBox(shown, 0, ExitTitle);
    QCOMPARE(seen.spokenText, shown);
    QTRY_VERIFY(boxtest::visibleMessageBox() == nullptr);
}

int main(int argc, char **argv)
{
    Application app(argc, argv);
    // The button texts expected above come from this translation. Without it the program stops
    // with exit code 1 before any test runs.
    if (!installArabicTranslation(app)) {
        qCritical("Qt's Arabic translation (qtbase_ar.qm) is missing");
        return 1;
    }
    TestMessageBox test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_message_box.moc"
