// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/main_menu.h"

#include "shell/author.h"
#include "shell/opening_animation_window.h"
#include "shell/sheet_opener.h"
#include "shell/shell_accessibility.h"
#include "shell/window_placement.h"

#include "runtime/command_button.h"
#include "runtime/fonts.h"
#include "runtime/images.h"
#include "runtime/message_box.h"
#include "runtime/units.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace shell {

namespace {

constexpr int ClientWidthTwips = 4155;
constexpr int ClientHeightTwips = 2640;
// The frame the window was designed with (4 px at the sides and the bottom,
// 30 px of title bar); it stands in until the window manager gives its own.
const QMargins DesignFrame(4, 30, 4, 4);

QString spaces(int count)
{
    return QString(count, QLatin1Char(' '));
}

QString ornament()
{
    return QStringLiteral("•·.·´¯`·.·•");
}

QFont boldFont(const QString &family, double points)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

QFont frameFont()
{
    return boldFont(runtime::sansSerifFamily, 9.75);
}

QFont scaleButtonFont()
{
    return boldFont(runtime::arialFamily, 20.25);
}

QFont versionFont()
{
    return boldFont(runtime::tahomaFamily, 8.25);
}

QFont ornamentFont()
{
    return boldFont(runtime::tahomaFamily, 9.75);
}

QFont titleFont()
{
    return boldFont(runtime::arialFamily, 12);
}

QString frameCaption()
{
    return QStringLiteral("اختر نوع المعدل : ");
}

QString versionText()
{
    return QStringLiteral("Tarakumi, Version 3 , Build 2/7/2007");
}

QString titleText()
{
    return QStringLiteral(" برنامج المعدل التراكمي");
}

QRect twips(int left, int top, int width, int height)
{
    return runtime::twipsRect(left, top, width, height);
}

// Labels write from their top line down; text in the window's reading order
// starts at the right.
constexpr Qt::Alignment LeadingEdge = Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop;
constexpr Qt::Alignment Centred = Qt::AlignHCenter | Qt::AlignTop;

} // namespace

// Without CustomizeWindowHint the window manager adds its default buttons,
// the maximize button among them.
MainMenu::MainMenu(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setUpWindow();
    createControls();
    describeMainMenuForScreenReaders(*this);
}

void MainMenu::setUpWindow()
{
    setObjectName(QStringLiteral("main"));
    setWindowTitle(spaces(12) + QStringLiteral("القائمة الرئيسية") + spaces(10));
    setLayoutDirection(Qt::RightToLeft);
    setWindowIcon(runtime::sharedIcon({QStringLiteral(":/icons/main-32.png"), QStringLiteral(":/icons/main-16.png")}));
    resize(runtime::twipsToPixels(ClientWidthTwips), runtime::twipsToPixels(ClientHeightTwips));
}

void MainMenu::createControls()
{
    // Its font before its title, which it measures at once.
    m_Frame1 = new QGroupBox(this);
    m_Frame1->setObjectName(QStringLiteral("Frame1"));
    m_Frame1->setFont(frameFont());
    m_Frame1->setTitle(frameCaption());
    m_Frame1->setGeometry(twips(360, 600, 3615, 1695));

    // Made in the order of keyboard focus, "4" first, though "5" stands first
    // in the window's list of controls.
    m_Command1 = createScaleButton(QStringLiteral("Command1"), QStringLiteral("4"), twips(2040, 600, 495, 495));
    m_Command2 = createScaleButton(QStringLiteral("Command2"), QStringLiteral("5"), twips(960, 600, 495, 495));
    connect(m_Command1, &QPushButton::clicked, this, [] { openSheet(sheet::SheetKind::FourPoint); });
    connect(m_Command2, &QPushButton::clicked, this, [] { openSheet(sheet::SheetKind::FivePoint); });

    m_Label4 = createLabel(QStringLiteral("Label4"), versionText(), twips(600, 2760, 3255, 255), versionFont(),
                           Centred);
    m_Label3 = createLabel(QStringLiteral("Label3"), ornament(), twips(240, 120, 1095, 375), ornamentFont(),
                           LeadingEdge);
    m_Label2 = createLabel(QStringLiteral("Label2"), ornament(), twips(3120, 120, 1095, 375), ornamentFont(),
                           Centred);
    m_Label1 = createLabel(QStringLiteral("Label1"), titleText(), twips(1200, 120, 2055, 375), titleFont(),
                           LeadingEdge);
    // Harmattan keeps room above its letters for stacked marks, which the
    // title has none of, and its tails need room below: drawn three pixels
    // higher, the title's ink stands inside the designed box.
    m_Label1->move(m_Label1->x(), m_Label1->y() - 3);
}

QPushButton *MainMenu::createScaleButton(const QString &name, const QString &text, const QRect &twipsRect)
{
    auto *button = new runtime::CommandButton(text, m_Frame1);
    button->setObjectName(name);
    button->setGeometry(twipsRect);
    button->setFont(scaleButtonFont());
    return button;
}

QLabel *MainMenu::createLabel(const QString &name, const QString &text, const QRect &twipsRect, const QFont &font,
                              Qt::Alignment alignment)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(name);
    label->setGeometry(twipsRect);
    label->setFont(font);
    label->setAlignment(alignment);
    label->setWordWrap(true);
    return label;
}

QList<QWidget *> MainMenu::controls() const
{
    return {m_Frame1, m_Command2, m_Command1, m_Label4, m_Label3, m_Label2, m_Label1};
}

QList<std::pair<QFont, QString>> MainMenu::captionsWithFonts()
{
    return {{frameFont(), frameCaption()},
            {scaleButtonFont(), QStringLiteral("45")},
            {versionFont(), versionText()},
            {ornamentFont(), ornament()},
            {titleFont(), titleText()}};
}

QString MainMenu::contactNoticePrompt()
{
    return QLatin1Char(' ') + authorEmailAddress() + QStringLiteral(" :أي ملاحظة أو إستفسار يمكنك مراسلتي على  ");
}

QString MainMenu::contactNoticeTitle()
{
    return spaces(28) + ornament() + QLatin1Char(' ') + QStringLiteral("تنبيـه") + QLatin1Char(' ') + ornament()
           + spaces(10);
}

void MainMenu::formLoad()
{
    const QPointer<MainMenu> self(this);
    {
        WindowExplodeTarget target(*this, controls(), DesignFrame);
        explode(target);
    }
    // The controls were hidden when the window was first shown and activated,
    // so none took the focus then; the first in the order takes it now.
    if (self && self->isVisible() && !self->focusWidget())
        self->focusNextChild();
}

// The prompt is laid out for the eye: its first strong character is Latin,
// so it runs left to right, address first, and the eye reads the Arabic
// sentence from the right and then the address. A reader gets it in that
// order, without the colon it would speak as a word.
QString MainMenu::contactNoticeSpoken()
{
    return QStringLiteral("أي ملاحظة أو إستفسار يمكنك مراسلتي على ") + authorEmailAddress();
}

void MainMenu::showContactNotice()
{
    runtime::messageBox(contactNoticePrompt(), runtime::MessageBoxStyle::Question, contactNoticeTitle(),
                        contactNoticeSpoken());
}

// Every normal way of closing comes here; the notice never stops the close.
void MainMenu::closeEvent(QCloseEvent *event)
{
    showContactNotice();
    event->accept();
}

} // namespace shell
