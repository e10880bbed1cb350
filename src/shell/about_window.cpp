// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/about_window.h"

#include "shell/author.h"
#include "shell/shell_accessibility.h"
#include "shell/window_system.h"

#include "runtime/forms.h"
#include "runtime/images.h"
#include "runtime/units.h"
#include "runtime/window_centring.h"

#include <QTextEdit>
#include <QTextOption>

namespace shell {

namespace {
constexpr int ClientWidthTwips = 2580;
constexpr int ClientHeightTwips = 1275;
} // namespace

AboutWindow::AboutWindow(QWidget *parent)
    // The hints leave only the close button; a tool window has no minimize
    // button where the window manager goes by the window's kind.
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setUpWindow();
    createText();
    describeAboutForScreenReaders(*this);
    // The sheets that show it name no owner, so the screen stands in.
    runtime::centreOnScreen(*this, runtime::ScreenArea::Whole);
    // Not every taskbar leaves a tool window out by itself.
    keepOutOfTaskbar(*this);
}

QString AboutWindow::designedText()
{
    const QString newLine = QStringLiteral("\r\n");
    return QStringLiteral("برنامج المعدل التراكمي ") + newLine + QStringLiteral("الإصدار الثالث ") + newLine
           + QStringLiteral("برمجة : Tarvolen ") + newLine + authorEmailAddress() + newLine;
}

void AboutWindow::setUpWindow()
{
    setObjectName(QStringLiteral("aboutus"));
    setWindowTitle(QStringLiteral("عن البرنامج"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowIcon(runtime::sharedIcon({QStringLiteral(":/icons/about-32.png")}));
    setFixedSize(runtime::twipsToPixels(ClientWidthTwips), runtime::twipsToPixels(ClientHeightTwips));
}

void AboutWindow::createText()
{
    m_Text1 = new QTextEdit(this);
    m_Text1->setObjectName(QStringLiteral("Text1"));
    m_Text1->setGeometry(runtime::twipsRect(120, 120, 2295, 975));
    m_Text1->setAcceptRichText(false);
    m_Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A line too long for the box, as the address is, breaks where it must
    // rather than running out of sight.
    m_Text1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // The document's default option centres what the user types as well.
    QTextOption option = m_Text1->document()->defaultTextOption();
    option.setAlignment(Qt::AlignHCenter);
    option.setTextDirection(Qt::RightToLeft);
    m_Text1->document()->setDefaultTextOption(option);
    // A CR LF pair is one line break in the box, not a break and a stray CR.
    m_Text1->setPlainText(designedText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_Text1->setFocus();
}

void showAboutWindow()
{
    runtime::Forms::show<AboutWindow>();
}

} // namespace shell
