// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// SheetWindow is one grade sheet window, the 4-point or the 5-point one: its
// SheetProfile says which. The window is a thin view of its GradeSheet: the
// record's signals update the controls, and every edit in a control goes into
// the record at once. Row editing (row_editing.h) and the calculation
// (calculate.h) work on the record only.

#include "sheet/grade_sheet.h"

#include <QMainWindow>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

namespace sheet {

class LineControl;
class TextBox;
enum class SheetKind;
struct LabelDesign; // a row of sheet_window.cpp's label tables
struct SheetProfile;

class SheetWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit SheetWindow(const SheetProfile &profile, QWidget *parent = nullptr);

    GradeSheet &record() { return *m_record; }
    // The area below the menu bar that holds every control.
    QWidget *clientArea() const { return m_client; }
    QTimer *printTimer() const { return m_printTimer; }
    QCheckBox *checkBox(int row) const { return m_checks[row - 1]; }

Q_SIGNALS:
    // The menu commands; sheet_commands.h connects them.
    void printRequested();
    void exitRequested();
    void aboutRequested();

private:
    void setUpWindow();
    void createMenus();
    void createLines();
    void createRows();
    void createTitles();
    void createLeftStrip();
    void createBottomStrip();
    void setTabOrder();

    QCheckBox *createCheck(int row);
    TextBox *createTextBox(FieldId field, const QRect &twips, Qt::Alignment alignment,
                           Qt::LayoutDirection direction);
    QComboBox *createCombo(int row);
    QLabel *createLabel(const LabelDesign &design);
    LineControl *createLine(const QString &name, const QLine &twips, int width);

    void showRecord();
    void showText(FieldId field);
    void showCheck(int row);
    void showEditable(int row);
    void showLabel(FieldId::Kind label);
    void showLines();

    void bindRecord();
    void bindControls();
    void filterInput(FieldId field);
    void clearInputOnClick(FieldId::Kind input);
    void calculateSheet();

    QWidget *control(FieldId field) const { return m_fields[field.index()]; }
    QWidget *rowControl(FieldId::Kind family, int row) const
    {
        return control(FieldId::ofRow(family, row));
    }

    const SheetProfile &m_profile;
    GradeSheet *m_record;
    QWidget *m_client;
    std::array<QWidget *, FieldId::count> m_fields{};
    std::array<QCheckBox *, GradeSheet::rowCount> m_checks{};
    QPushButton *m_calculateButton = nullptr; // Command1
    QLabel *m_subjectCount = nullptr;         // subjects_sum
    LineControl *m_nameColumnLine = nullptr; // Line2, shortened by a calculation
    LineControl *m_bottomRule = nullptr;     // Line12, shown by a calculation
    QTimer *m_printTimer = nullptr;
};

// Shows the sheet of that scale: a fresh one if it is not open, otherwise the
// open one, brought to the front unchanged. A fresh one stands where `place`
// puts it before it is shown; without, where the window system puts it.
SheetWindow *showSheet(SheetKind kind, const std::function<void(QWidget &)> &place = {});

} // namespace sheet
