// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Message boxes as the program asks for them: a prompt, a style made of flags
// (buttons and icon; the first button is the default) and a title, answered
// with the number of the button pressed. Boxes are application-modal and read right to left;
// their button texts come from Qt's own Arabic translation.

#include <QString>

class QCoreApplication;

namespace runtime {

// The styles the program's boxes use: a button set and an icon, added.
namespace MessageBoxStyle {
inline constexpr int OkOnly = 0;
inline constexpr int YesNo = 4;
inline constexpr int Critical = 16;
inline constexpr int Question = 32;
} // namespace MessageBoxStyle

namespace MessageBoxAnswer {
inline constexpr int Ok = 1;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
} // namespace MessageBoxAnswer

// Shows the box and waits for the answer. The title is used exactly as
// given, leading blanks included. A screen reader hears the spoken prompt,
// where one is given, instead of the prompt shown.
int messageBox(const QString &prompt, int style = MessageBoxStyle::OkOnly, const QString &title = {},
               const QString &spokenPrompt = {});

// Loads Qt's Arabic translation of its own texts (button captions and the
// like) and installs it; true when it was found. Call once at start.
bool installArabicTranslation(QCoreApplication &app);

// For tests: lets the next box answer itself without being shown, and keeps
// what the last box (answered or shown) was asked to say.
class MessageBoxSeam
{
public:
    static void setNextAnswer(int answer);
    static bool hasNextAnswer();
    static void clear();

    static int shownCount();
    static QString lastPrompt();
    static int lastStyle();
    static QString lastTitle();
};

} // namespace runtime
