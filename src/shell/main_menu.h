// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// "main", the main menu: the user chooses the 4-point or the 5-point sheet.
// It opens with the growing animation (opening_animation.h) and, when it closes, shows
// a notice inviting the user to write to the author.

#include "runtime/forms.h"

#include <QFont>
#include <QList>
#include <QWidget>

#include <utility>

class QGroupBox;
class QLabel;
class QPushButton;

namespace shell {

class MainMenu : public QWidget, public runtime::FormLoad
{
    Q_OBJECT

public:
    explicit MainMenu(QWidget *parent = nullptr);

    // The controls in the order the window holds them.
    QList<QWidget *> controls() const;

    // Each caption with the font it is drawn in.
    static QList<std::pair<QFont, QString>> captionsWithFonts();

    static QString contactNoticePrompt();
    static QString contactNoticeSpoken();
    static QString contactNoticeTitle();

    void formLoad() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setUpWindow();
    void createControls();
    QLabel *createLabel(const QString &name, const QString &text, const QRect &twips, const QFont &font,
                        Qt::Alignment alignment);
    QPushButton *createScaleButton(const QString &name, const QString &text, const QRect &twips);
    void showContactNotice();

    QGroupBox *m_Frame1 = nullptr;
    QPushButton *m_Command2 = nullptr;
    QPushButton *m_Command1 = nullptr;
    QLabel *m_Label4 = nullptr;
    QLabel *m_Label3 = nullptr;
    QLabel *m_Label2 = nullptr;
    QLabel *m_Label1 = nullptr;
};

} // namespace shell
