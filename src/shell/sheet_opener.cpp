// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/sheet_opener.h"

#include <utility>

namespace shell {

namespace {

SheetOpener &registeredOpener()
{
    // Built on the first call, so setting and opening may come in either order.
    static SheetOpener opener;
    return opener;
}

} // namespace

void setSheetOpener(SheetOpener opener)
{
    registeredOpener() = std::move(opener);
}

void openSheet(sheet::SheetKind kind)
{
    // With no opener set, the request is silently dropped.
    if (const SheetOpener &opener = registeredOpener())
        opener(kind);
}

} // namespace shell
