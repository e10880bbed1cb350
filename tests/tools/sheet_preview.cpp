// Shows one grade sheet, fresh or filled in and calculated, and saves a
// picture of the whole screen once the window stands. For looking at the
// sheets under a virtual display; not part of the program.
//
//   sheet_preview gpa|GPA2 OUT.png [--calculated]

#include "runtime/fonts.h"
#include "sheet/grade_sheet.h"
#include "sheet/row_editing.h"
#include "sheet/sheet_profile.h"
#include "sheet/sheet_window.h"

#include <QApplication>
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

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3 || (args[1] != u"gpa" && args[1] != u"GPA2")) {
        std::fputs("usage: sheet_preview gpa|GPA2 OUT.png [--calculated]\n", stderr);
        return 2;
    }
    runtime::installFontSubstitutions();
    const auto kind = args[1] == u"gpa" ? sheet::SheetKind::FourPoint : sheet::SheetKind::FivePoint;
    sheet::SheetWindow *window = sheet::showSheet(kind);
    if (args.contains(QStringLiteral("--calculated")))
        fillWorkedSheet(*window);

    const QString out = args[2];
    // Time for the window manager to frame and activate the window.
    QTimer::singleShot(1500, &app, [out] {
        const bool saved = QGuiApplication::primaryScreen()->grabWindow(0).save(out);
        QCoreApplication::exit(saved ? 0 : 1);
    });
    return app.exec();
}
