// Shows one window of the program, a sheet fresh or filled in and calculated,
// and saves a picture of it with its frame once it stands. For looking at the
// windows under a virtual display, at any scale; not part of the program.
//
//   window_preview splash|main|about|gpa|GPA2 OUT.png [--calculated]

#include "runtime/fonts.h"
#include "runtime/forms.h"
#include "shell/about_window.h"
#include "shell/main_menu.h"
#include "shell/splash_window.h"
#include "sheet/grade_sheet.h"
#include "sheet/row_editing.h"
#include "sheet/sheet_profile.h"
#include "sheet/sheet_window.h"

#include <QApplication>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace {

void fillWorkedSheet(sheet::SheetWindow &window)
{
    using sheet::FieldId;
    sheet::GradeSheet &record = window.record();
    const struct
    {
        const char16_t *name;
        const char16_t *grade;
        const char16_t *hours;
    } rows[] = {{u"رياضيات", u"A+", u"3"}, {u"فيزياء", u"B", u"3"}, {u"كيمياء عامة", u"C+", u"2"}};
    int row = 1;
    for (const auto &subject : rows) {
        sheet::switchRow(record, row, true);
        record.setRowText(FieldId::Name, row, QString::fromUtf16(subject.name));
        sheet::setGrade(record, row, QString::fromUtf16(subject.grade));
        record.setRowText(FieldId::Hours, row, QString::fromUtf16(subject.hours));
        ++row;
    }
    record.setText(FieldId::PreviousAverage, QStringLiteral("3.2"));
    record.setText(FieldId::PreviousHours, QStringLiteral("60"));
    window.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
}

QWidget *showWindow(const QString &name, bool calculated)
{
    if (name == u"splash")
        return runtime::Forms::show<shell::SplashWindow>();
    if (name == u"main")
        return runtime::Forms::show<shell::MainMenu>();
    if (name == u"about")
        return runtime::Forms::show<shell::AboutWindow>();
    if (name != u"gpa" && name != u"GPA2")
        return nullptr;
    sheet::SheetWindow *window =
        sheet::showSheet(name == u"gpa" ? sheet::SheetKind::FourPoint : sheet::SheetKind::FivePoint);
    if (calculated)
        fillWorkedSheet(*window);
    return window;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    runtime::installFontSubstitutions();
    QWidget *window = args.size() >= 3 ? showWindow(args[1], args.contains(QStringLiteral("--calculated"))) : nullptr;
    if (!window) {
        std::fputs("usage: window_preview splash|main|about|gpa|GPA2 OUT.png [--calculated]\n", stderr);
        return 2;
    }
    const QString out = args[2];
    // Time for the window manager to frame and activate the window; the
    // splash is taken before it hands over to the main menu.
    const int wait = args[1] == u"splash" ? shell::SplashWindow::HandOverDelayMs / 2 : 1500;
    QTimer::singleShot(wait, &app, [out, window] {
        const QRect frame = window->frameGeometry();
        const QPixmap picture = window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
        QCoreApplication::exit(picture.save(out) ? 0 : 1);
    });
    return app.exec();
}
