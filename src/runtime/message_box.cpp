// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/message_box.h"

#include "runtime/accessibility.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHash>
#include <QLibraryInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include <optional>

namespace runtime {

namespace {

// Asks the user through a modal, right-to-left message box and gives the answer as a number,
// noting every request in one shared state. A request is noted first, then answered either by an
// answer set beforehand, which is used up, or by a real box. The MessageBoxSeam functions set that
// answer and read or clear the notes, which are the same whichever way the answer came. Qt's own
// Arabic texts are installed separately.
struct SeamState
{
    std::optional<int> nextAnswer;
    int shownCount = 0;
    QString prompt;
    int style = 0;
    QString title;
};

SeamState &seam()
{
    static SeamState state;
    return state;
}

struct ButtonChoice
{
    QMessageBox::StandardButton button;
    int answer;
};

QList<ButtonChoice> buttonsFor(int style)
{
    // The low four bits choose the buttons, and whatever is not YesNo gets OK alone. The order
    // matters to showBox: the first choice is the default button, the last is the answer when no
    // button was clicked.
    if ((style & 0x0F) == MessageBoxStyle::YesNo)
        return {{QMessageBox::Yes, MessageBoxAnswer::Yes}, {QMessageBox::No, MessageBoxAnswer::No}};
    return {{QMessageBox::Ok, MessageBoxAnswer::Ok}};
}

QMessageBox::Icon iconFor(int style)
{
    // These bits lie apart from the buttons' four, so one style number carries both choices.
    switch (style & 0x70) {
    case MessageBoxStyle::Critical:
        return QMessageBox::Critical;
    case MessageBoxStyle::Question:
        return QMessageBox::Question;
    default:
        return QMessageBox::NoIcon;
    }
}

void remember(const QString &prompt, int style, const QString &title)
{
    SeamState &state = seam();
    ++state.shownCount;
    state.prompt = prompt;
    state.style = style;
    state.title = title;
}

int showBox(const QString &prompt, int style, const QString &title, const QString &spokenPrompt)
{
    // NoButton leaves the box empty, so its buttons are just those added below, each paired with
    // its answer.
    QMessageBox box(iconFor(style), title, prompt, QMessageBox::NoButton, QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.setLayoutDirection(Qt::RightToLeft);
    // The title bar keeps its ornaments; a screen reader hears the words.
    if (const QString spoken = withoutOrnaments(title); spoken != title)
        box.setAccessibleName(spoken);
    if (!spokenPrompt.isEmpty()) {
        if (auto *text = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
            text->setAccessibleName(spokenPrompt);
    }

    // Centred buttons with text only, as message boxes look on the desktop
    // the program comes from; some Qt themes add icons to them.
    if (auto *buttonBox = box.findChild<QDialogButtonBox *>())
        buttonBox->setCenterButtons(true);
    const QList<ButtonChoice> choices = buttonsFor(style);
    QHash<QAbstractButton *, int> answers;
    for (const ButtonChoice &choice : choices) {
        QPushButton *button = box.addButton(choice.button);
        button->setIcon(QIcon());
        answers.insert(button, choice.answer);
    }
    box.setDefaultButton(choices.constFirst().button);

    // This runs an event loop of its own, so timers and posted events are still handled before the
    // call returns.
    box.exec();
    // Closed without a button (only possible where an Escape button exists).
    return answers.value(box.clickedButton(), choices.constLast().answer);
}

} // namespace

int messageBox(const QString &prompt, int style, const QString &title, const QString &spokenPrompt)
{
    remember(prompt, style, title);
    SeamState &state = seam();
    if (state.nextAnswer) {
        // The answer is taken out before it is returned and serves one call; the next shows a real
        // box unless another is set.
        const int answer = *state.nextAnswer;
        state.nextAnswer.reset();
        return answer;
    }
    return showBox(prompt, style, title, spokenPrompt);
}

bool installArabicTranslation(QCoreApplication &app)
{
    auto *translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_ar"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // The application owns the translator, so without this a failed load would keep it until
        // the application ends.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

void MessageBoxSeam::setNextAnswer(int answer)
{
    // A second call before the next box replaces the first answer. The number is returned as
    // given, not checked against the buttons of the style.
    seam().nextAnswer = answer;
}

bool MessageBoxSeam::hasNextAnswer()
{
    return seam().nextAnswer.has_value();
}

void MessageBoxSeam::clear()
{
    // An answer still waiting is dropped too, and the count starts again at 0.
    seam() = SeamState{};
}

int MessageBoxSeam::shownCount()
{
    return seam().shownCount;
}

QString MessageBoxSeam::lastPrompt()
{
    return seam().prompt;
}

int MessageBoxSeam::lastStyle()
{
    return seam().style;
}

QString MessageBoxSeam::lastTitle()
{
    return seam().title;
}

} // namespace runtime
