// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace shell {

// Where the about window and the main menu's parting notice send the user.
inline QString authorEmailAddress()
{
    return QStringLiteral("tarvolen@example.com");
}

} // namespace shell
