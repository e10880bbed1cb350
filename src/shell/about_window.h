// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// "aboutus": the program's name, version, author and contact address in one
// editable text box. One instance; closing it discards what the user typed.

#include <QWidget>

class QTextEdit;

namespace shell {

class AboutWindow : public QWidget
{
    Q_OBJECT

public:
    explicit AboutWindow(QWidget *parent = nullptr);

    // The text as designed, lines ended by CR LF, the last one too.
    static QString designedText();

private:
    void setUpWindow();
    void createText();

    QTextEdit *m_Text1 = nullptr;
};

// Shows the about window modeless, or brings the open one to the front.
void showAboutWindow();

} // namespace shell
