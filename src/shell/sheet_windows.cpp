#include "shell/sheet_windows.h"

#include "runtime/forms.h"

#include <QString>

#include <utility>

namespace shell {

namespace {

SheetFactory &registeredFactory()
{
    static SheetFactory factory;
    return factory;
}

// The sheets' window names, which also name them in the forms registry.
QString formKind(SheetScale scale)
{
    return scale == SheetScale::FourPoint ? QStringLiteral("gpa") : QStringLiteral("GPA2");
}

} // namespace

void setSheetFactory(SheetFactory factory)
{
    registeredFactory() = std::move(factory);
}

void showSheet(SheetScale scale)
{
    const SheetFactory &factory = registeredFactory();
    if (!factory)
        return;
    runtime::Forms::show(formKind(scale), [&factory, scale] { return factory(scale); });
}

} // namespace shell
