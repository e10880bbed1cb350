// Start-up: the splash window and the event loop, nothing more; everything
// else is created when the splash hands over to the main menu.

#include "shell/sheet_windows.h"
#include "shell/splash_window.h"

#include "runtime/application.h"
#include "runtime/fonts.h"
#include "runtime/forms.h"
#include "runtime/message_box.h"
#include "sheet/sheet_profile.h"
#include "sheet/sheet_window.h"

int main(int argc, char **argv)
{
    runtime::Application app(argc, argv);
    runtime::installFontSubstitutions();
    runtime::installArabicTranslation(app);
    shell::setSheetFactory([](shell::SheetScale scale) {
        return new sheet::SheetWindow(sheet::SheetProfile::of(
            scale == shell::SheetScale::FourPoint ? sheet::SheetKind::FourPoint : sheet::SheetKind::FivePoint));
    });
    runtime::Forms::show<shell::SplashWindow>();
    return app.exec();
}
