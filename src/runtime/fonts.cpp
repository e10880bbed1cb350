#include "runtime/fonts.h"

#include <QFont>

namespace runtime {

QStringList designFontFamilies()
{
    return {QStringLiteral("MS Sans Serif"), QStringLiteral("Tahoma"), QStringLiteral("Arial")};
}

void installFontSubstitutions()
{
    const QStringList faces{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    for (const QString &family : designFontFamilies())
        QFont::insertSubstitutions(family, faces);
}

} // namespace runtime
