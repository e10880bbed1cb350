// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/sheet_window.h"

#include "runtime/command_button.h"
#include "runtime/fonts.h"
#include "runtime/forms.h"
#include "runtime/images.h"
#include "runtime/keystroke.h"
#include "runtime/system_colours.h"
#include "runtime/units.h"
#include "runtime/window_centring.h"
#include "sheet/calculate.h"
#include "sheet/controls.h"
#include "sheet/grade_scale.h"
#include "sheet/row_editing.h"
#include "sheet/sheet_accessibility.h"
#include "sheet/sheet_captions.h"
#include "sheet/sheet_commands.h"
#include "sheet/sheet_profile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

namespace sheet {

namespace {

constexpr int clientHeightTwips = 5265;
constexpr int rowHeightTwips = 480;
constexpr int printTimerInterval = 1000;
const QColor navy(0, 0, 128);

const QString windowCaption =
    QStringLiteral("             :::::::: برنامج المعدل التراكمي لطلاب الجامعة ::::::::");

constexpr Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;
// Labels draw their caption from the top, centred across.
constexpr Qt::Alignment centredFromTop = Qt::AlignHCenter | Qt::AlignTop;
// Absolute: a right-to-left widget would otherwise take "right" as "leading".
constexpr Qt::Alignment rightAligned = Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter;

int rowTop(int row)
{
    return rowHeightTwips * row;
}

QRect pixels(const QRect &twips)
{
    return runtime::twipsRect(twips.x(), twips.y(), twips.width(), twips.height());
}

QLine pixels(const QLine &twips)
{
    return QLine(runtime::twipsToPixels(twips.x1()), runtime::twipsToPixels(twips.y1()),
                 runtime::twipsToPixels(twips.x2()), runtime::twipsToPixels(twips.y2()));
}

struct CheckDesign
{
    int top;
    int width;
    int height;
};

// The boxes differ in size, and two stand above their row's top.
constexpr std::array<CheckDesign, GradeSheet::rowCount> checkDesigns{{
    {480, 255, 375}, {960, 255, 375}, {1440, 495, 375}, {1920, 255, 375}, {2400, 375, 255},
    {2880, 255, 375}, {3240, 255, 495}, {3720, 255, 495}, {4320, 255, 255},
}};
constexpr int checkLeft = 6120;

struct LineDesign
{
    QStringView name;
    QLine twips;
    int width = 2;
};

const std::array<LineDesign, 17> lineDesigns{{
    {u"Line5", QLine(6600, 0, 0, 0), 3},
    {u"Line7", QLine(0, 0, 2520, 0)},
    {u"Line1", QLine(6600, 360, 0, 360)},
    {u"Line2", QLine(4560, 0, 4560, 5280)},
    {u"Line3", QLine(3480, 0, 3480, 5280)},
    {u"Line4", QLine(2520, 0, 2520, 5280)},
    {u"Line4", QLine(0, 0, 0, 5280)},
    {u"Line9", QLine(1680, 0, 1680, 5280)},
    {u"Line6", QLine(0, 2400, 1680, 2400)},
    {u"Line8", QLine(0, 2640, 1680, 2640)},
    {u"Line10", QLine(0, 3120, 1680, 3120)},
    {u"Line11", QLine(0, 3360, 1680, 3360)},
    {u"Line14", QLine(1680, 3840, 0, 3840)},
    {u"Line13", QLine(1680, 4080, 0, 4080)},
    {u"Line15", QLine(1680, 4560, 0, 4560)},
    {u"Line16", QLine(1680, 4800, 0, 4800)},
    {u"Line12", QLine(1680, 4800, 6600, 4800)},
}};

// Where each row family's control stands across its row; every one but the
// grade points starts at the row's top.
struct ColumnDesign
{
    int left;
    int width;
    int height;
};

constexpr std::array<ColumnDesign, FieldId::rowFamilies> columnDesigns{{
    {4680, 1335, 285}, // Name
    {3600, 855, 315},  // Grade
    {2640, 735, 285},  // Hours
    {2160, 330, 375},  // GradePoints
    {1800, 615, 255},  // Points
}};

QRect columnBox(FieldId::Kind family, int top)
{
    const ColumnDesign &design = columnDesigns[family];
    return QRect(design.left, top, design.width, design.height);
}

constexpr QRect previousAverageCaptionBox(840, 480, 735, 495);
constexpr QRect previousAverageBox(120, 480, 735, 375);
constexpr QRect previousHoursBox(120, 1200, 735, 375); // its caption's box is the profile's
constexpr QRect calculateButtonBox(240, 1800, 1095, 375);

} // namespace

enum class FontRole { Default, Header, Caption, Result, Value };

struct LabelDesign
{
    QStringView name;
    QRect twips;
    QStringView caption; // empty for a label that shows a field of the record
    FontRole font;
    Qt::Alignment alignment = centredFromTop;
    bool autoSize = false;
    bool wordWrap = false;
};

namespace {

constexpr LabelDesign columnTitleDesigns[] = {
    {u"Label1", QRect(5280, 120, 885, 240), captions::subjectName, FontRole::Header, centredFromTop, true},
    {u"Label4", QRect(3765, 120, 555, 240), captions::grade, FontRole::Header, centredFromTop, true},
    {u"Label5", QRect(2640, 120, 735, 240), captions::hours, FontRole::Header, centredFromTop, true},
    {u"Label9", QRect(1800, 120, 645, 240), captions::points, FontRole::Header, centredFromTop, true},
    {u"Label6", QRect(360, 120, 825, 240), captions::remarks, FontRole::Header, centredFromTop, true},
};

// Down the left strip, below the button: each result under its title.
constexpr LabelDesign resultDesigns[] = {
    {u"Label7", QRect(120, 2400, 1395, 240), captions::average, FontRole::Header, centredFromTop, true},
    {u"gpa", QRect(240, 2640, 1095, 615), u"", FontRole::Result},
    {u"Label10", QRect(240, 3120, 1215, 240), captions::semesterAverage, FontRole::Header, centredFromTop, true},
    {u"mid_gpa", QRect(120, 3360, 1335, 495), u"", FontRole::Result},
    {u"Label8", QRect(120, 3840, 1395, 240), captions::totalHours, FontRole::Header, centredFromTop, true},
    {u"hourss", QRect(240, 4080, 1095, 495), u"", FontRole::Result},
    {u"Label11", QRect(240, 4560, 1155, 240), captions::totalPoints, FontRole::Header, centredFromTop, true},
    {u"points_sum", QRect(240, 4800, 1215, 495), u"", FontRole::Result},
};

constexpr LabelDesign bottomStripDesigns[] = {
    {u"subjects_nu", QRect(4800, 4920, 1695, 240), u"", FontRole::Header, centredFromTop, true},
    {u"subjects_sum", QRect(3840, 4920, 1575, 375), u"", FontRole::Value},
    {u"hours", QRect(2640, 4920, 735, 375), u"", FontRole::Value},
    {u"points", QRect(1680, 4920, 855, 375), u"", FontRole::Value},
};

void applyFont(QWidget *widget, FontRole role)
{
    if (role == FontRole::Default) {
        widget->setLayoutDirection(Qt::LeftToRight);
        return;
    }
    const bool title = role == FontRole::Header || role == FontRole::Caption;
    QFont font(role == FontRole::Result ? runtime::arialFamily : runtime::sansSerifFamily);
    font.setPointSizeF(role == FontRole::Result ? 20.25 : role == FontRole::Caption ? 8.25 : 9.75);
    font.setBold(true);
    widget->setFont(font);
    widget->setLayoutDirection(title ? Qt::RightToLeft : Qt::LeftToRight);
    // The substituted face's ascent is a pixel taller than the classic one's:
    // drawn from the top, a title's descenders would reach the rule 16 px
    // below it. A pixel higher, they stay between the rules.
    if (role == FontRole::Header)
        widget->move(widget->x(), widget->y() - 1);
    if (!title) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, navy);
        widget->setPalette(palette);
    }
}

// An auto-sized caption grows to its text. The designed box already fits the
// designed face, so it only ever grows here, about its own centre.
void fitToText(QLabel *label)
{
    const QSize needed = label->sizeHint();
    QRect box = label->geometry();
    const QPoint centre = box.center();
    box.setWidth(std::max(box.width(), needed.width()));
    box.setHeight(std::max(box.height(), needed.height()));
    box.moveCenter(QPoint(centre.x(), box.center().y()));
    label->setGeometry(box);
}

} // namespace

SheetWindow::SheetWindow(const SheetProfile &profile, QWidget *parent)
    : QMainWindow(parent),
      m_profile(profile),
      m_record(new GradeSheet(profile, this)),
      m_client(new QWidget(this))
{
    setUpWindow();
    createMenus();
    createLines();
    createRows();
    createTitles();
    createLeftStrip();
    createBottomStrip();
    setTabOrder();
    showRecord();
    bindRecord();
    bindControls();
    describeForScreenReaders(*this, *m_record);
    connectCommands(*this);
    m_checks[0]->setFocus();
    // The sheet has no owner window to centre on.
    adjustSize();
    runtime::centreOnScreen(*this, runtime::ScreenArea::Available);
}

void SheetWindow::setUpWindow()
{
    setObjectName(m_profile.windowName.toString());
    setWindowTitle(windowCaption);
    setWindowIcon(runtime::sharedIcon({QStringLiteral(":/icons/sheet-32.png")}));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setLayoutDirection(Qt::RightToLeft);
    // The window's default font, for the boxes, lists, check boxes and row points.
    setFont(runtime::defaultFont());

    m_client->setObjectName(QStringLiteral("client"));
    m_client->setFixedSize(runtime::twipsToPixels(m_profile.clientWidthTwips),
                           runtime::twipsToPixels(clientHeightTwips));
    setBackColour(this, runtime::SystemColour::ButtonFace);
    setCentralWidget(m_client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    m_printTimer = new QTimer(this);
    m_printTimer->setObjectName(m_profile.printTimerName.toString());
    m_printTimer->setInterval(printTimerInterval);
}

void SheetWindow::createMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));
    QMenu *file = bar->addMenu(QStringLiteral("ملف "));
    file->setObjectName(QStringLiteral("file"));
    QAction *print = file->addAction(QStringLiteral("طباعة"));
    print->setObjectName(QStringLiteral("print"));
    QAction *exit = file->addAction(QStringLiteral("خروج"));
    exit->setObjectName(QStringLiteral("exit"));
    QMenu *help = bar->addMenu(QStringLiteral("تعليمات"));
    help->setObjectName(QStringLiteral("help"));
    QAction *about = help->addAction(QStringLiteral("حول"));
    about->setObjectName(QStringLiteral("about"));

    connect(print, &QAction::triggered, this, &SheetWindow::printRequested);
    connect(exit, &QAction::triggered, this, &SheetWindow::exitRequested);
    connect(about, &QAction::triggered, this, &SheetWindow::aboutRequested);
}

void SheetWindow::createLines()
{
    int line4Element = 0;
    for (const LineDesign &design : lineDesigns) {
        LineControl *line = createLine(design.name.toString(), design.twips, design.width);
        // Line4 is one control with two elements, as a control array.
        if (design.name == u"Line4")
            line->setProperty("index", line4Element++);
        if (design.name == u"Line2")
            m_nameColumnLine = line;
        if (design.name == u"Line12")
            m_bottomRule = line;
    }
}

LineControl *SheetWindow::createLine(const QString &name, const QLine &twips, int width)
{
    auto *line = new LineControl(pixels(twips), width, m_client);
    line->setObjectName(name);
    // Lines are drawn on the window itself, beneath every control.
    line->lower();
    return line;
}

void SheetWindow::createRows()
{
    for (int row = 1; row <= GradeSheet::rowCount; ++row) {
        m_checks[row - 1] = createCheck(row);
        const int top = rowTop(row);
        auto *name = createTextBox(FieldId::ofRow(FieldId::Name, row), columnBox(FieldId::Name, top),
                                   centred, Qt::RightToLeft);
        name->setToolTip(QStringLiteral("أدخل اسم المادة"));
        createCombo(row);
        auto *hours = createTextBox(FieldId::ofRow(FieldId::Hours, row), columnBox(FieldId::Hours, top),
                                    centred, Qt::LeftToRight);
        hours->setToolTip(row == 1 ? QStringLiteral("نقرتين متتاليتين لملء بقية المواد")
                                   : QStringLiteral("أدخل عدد ساعات المادة"));
        // Row 1's box stands below its row, where the sheet's design put it.
        // It is never shown, so no user sees it; it keeps the design's place
        // so that the window's geometry is the design's, box for box.
        const int hiddenTop = row == 1 ? 600 : top;
        auto *gradePoints = createTextBox(FieldId::ofRow(FieldId::GradePoints, row),
                                          columnBox(FieldId::GradePoints, hiddenTop), rightAligned,
                                          Qt::LeftToRight);
        gradePoints->hide();

        const QString pointsName = FieldId::ofRow(FieldId::Points, row).objectName();
        auto *points = createLabel({pointsName, columnBox(FieldId::Points, top), u"", FontRole::Default,
                                    centred});
        points->setFrameStyle(QFrame::Box | QFrame::Plain);
        points->setLineWidth(1);
        setBackColour(points, runtime::SystemColour::HighlightText);
    }
}

QCheckBox *SheetWindow::createCheck(int row)
{
    const CheckDesign &design = checkDesigns[row - 1];
    auto *check = new CheckBox(m_client);
    check->setObjectName(QStringLiteral("Check%1").arg(row));
    check->setGeometry(pixels(QRect(checkLeft, design.top, design.width, design.height)));
    check->setLayoutDirection(Qt::LeftToRight);
    setBackColour(check, runtime::SystemColour::ButtonFace);
    return check;
}

TextBox *SheetWindow::createTextBox(FieldId field, const QRect &twips, Qt::Alignment alignment,
                                    Qt::LayoutDirection direction)
{
    auto *box = new TextBox(m_client);
    box->setObjectName(field.objectName());
    box->setGeometry(pixels(twips));
    box->setAlignment(alignment);
    box->setLayoutDirection(direction);
    m_fields[field.index()] = box;
    return box;
}

QComboBox *SheetWindow::createCombo(int row)
{
    const FieldId field = FieldId::ofRow(FieldId::Grade, row);
    auto *combo = new GradeList(m_client);
    combo->setObjectName(field.objectName());
    combo->setGeometry(pixels(columnBox(FieldId::Grade, rowTop(row))));
    combo->setLayoutDirection(Qt::LeftToRight);
    // The list neither completes what is typed nor takes it in as a new item.
    combo->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
    for (const GradeScale::Entry &entry : m_profile.scale.entries())
        combo->addItem(entry.letter.toString());
    // No item is current, so the first Down arrow chooses the first letter.
    combo->setCurrentIndex(-1);
    combo->setToolTip(row == 1 ? m_profile.firstGradeToolTip.toString()
                               : QStringLiteral("اختر الدرجة"));
    m_fields[field.index()] = combo;
    return combo;
}

void SheetWindow::createTitles()
{
    for (const LabelDesign &design : columnTitleDesigns)
        createLabel(design);
}

void SheetWindow::createLeftStrip()
{
    createLabel({u"Label2", previousAverageCaptionBox, captions::previousAverage, FontRole::Caption,
                 centredFromTop, false, true});
    createTextBox(FieldId::of(FieldId::PreviousAverage), previousAverageBox, centred, Qt::LeftToRight);
    createLabel({u"Label3", m_profile.previousHoursCaptionTwips, m_profile.previousHoursCaption,
                 FontRole::Caption, Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop, false, true});
    createTextBox(FieldId::of(FieldId::PreviousHours), previousHoursBox, centred, Qt::LeftToRight);

    m_calculateButton = new runtime::CommandButton(captions::calculate.toString(), m_client);
    m_calculateButton->setObjectName(QStringLiteral("Command1"));
    m_calculateButton->setGeometry(pixels(calculateButtonBox));
    m_calculateButton->setToolTip(QStringLiteral("اضغط هنا لحساب المعدل"));
    QFont buttonFont(runtime::tahomaFamily);
    buttonFont.setPointSize(12);
    buttonFont.setBold(true);
    m_calculateButton->setFont(buttonFont);

    for (const LabelDesign &design : resultDesigns)
        createLabel(design);
}

void SheetWindow::createBottomStrip()
{
    for (const LabelDesign &design : bottomStripDesigns)
        createLabel(design);
    m_subjectCount = static_cast<QLabel *>(control(FieldId::of(FieldId::SubjectCount)));
}

QLabel *SheetWindow::createLabel(const LabelDesign &design)
{
    const std::optional<FieldId> field = FieldId::fromObjectName(design.name);
    // Every label that shows a field of the record shows a figure, but for the
    // caption of the subject count.
    const bool figure = field && field->kind != FieldId::SubjectCaption;
    auto *label = figure ? new FigureLabel(m_client) : new QLabel(m_client);
    label->setObjectName(design.name.toString());
    // A label's text takes the role that suits the ground behind it unless
    // told; the captions are WindowText (or navy) on any ground.
    label->setForegroundRole(QPalette::WindowText);
    label->setGeometry(pixels(design.twips));
    label->setAlignment(design.alignment);
    label->setWordWrap(design.wordWrap);
    applyFont(label, design.font);
    if (field) {
        m_fields[field->index()] = label;
        if (auto *figureLabel = qobject_cast<FigureLabel *>(label))
            figureLabel->keepDesign();
        showText(*field);
    } else {
        label->setText(design.caption.toString());
    }
    if (design.autoSize)
        fitToText(label);
    return label;
}

// The order the sheet's controls have always had for Tab, odd as it is: the
// rows' check boxes and names (rows 1 to 5 in two runs), the grades from row
// 2, the hours, the previous figures, the calculate button, and row 1's grade
// last. Students who move by Tab, screen reader users above all, know this
// order, so it stays; the hidden grade points in it are never reached.
void SheetWindow::setTabOrder()
{
    QList<QWidget *> order;
    auto add = [&order, this](FieldId::Kind family, int first, int last) {
        for (int row = first; row <= last; ++row)
            order.append(rowControl(family, row));
    };
    auto addCheck = [&order, this](int row) { order.append(m_checks[row - 1]); };
    for (int row = 1; row <= 5; ++row)
        addCheck(row);
    add(FieldId::Name, 1, 5);
    for (int row = 6; row <= 9; ++row) {
        addCheck(row);
        add(FieldId::Name, row, row);
    }
    add(FieldId::Grade, 2, 9);
    add(FieldId::Hours, 1, 9);
    order.append(control(FieldId::of(FieldId::PreviousAverage)));
    order.append(control(FieldId::of(FieldId::PreviousHours)));
    order.append(m_calculateButton);
    add(FieldId::GradePoints, 1, 9);
    add(FieldId::Grade, 1, 1);
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void SheetWindow::showRecord()
{
    for (int row = 1; row <= GradeSheet::rowCount; ++row) {
        for (int family = FieldId::Name; family <= FieldId::Points; ++family)
            showText(FieldId::ofRow(static_cast<FieldId::Kind>(family), row));
        showCheck(row);
        showEditable(row);
    }
    for (int field = FieldId::PreviousAverage; field <= FieldId::SubjectCaption; ++field)
        showText(FieldId::of(static_cast<FieldId::Kind>(field)));
    for (int label = FieldId::Average; label <= FieldId::SubjectCaption; ++label)
        showLabel(static_cast<FieldId::Kind>(label));
    showLines();
}

void SheetWindow::showText(FieldId field)
{
    QWidget *widget = control(field);
    const QString &text = m_record->text(field);
    if (auto *box = qobject_cast<QLineEdit *>(widget)) {
        if (box->text() != text)
            box->setText(text);
    } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        if (combo->currentText() != text)
            combo->setEditText(text);
    } else if (auto *figure = qobject_cast<FigureLabel *>(widget)) {
        figure->showFigure(text);
    } else if (auto *label = qobject_cast<QLabel *>(widget)) {
        label->setText(text);
    }
}

void SheetWindow::showCheck(int row)
{
    m_checks[row - 1]->setChecked(m_record->check(row) != 0);
}

void SheetWindow::showEditable(int row)
{
    const bool editable = m_record->isEditable(row);
    for (FieldId::Kind family : {FieldId::Name, FieldId::Hours, FieldId::Grade})
        rowControl(family, row)->setEnabled(editable);
}

void SheetWindow::showLabel(FieldId::Kind label)
{
    QWidget *widget = control(FieldId::of(label));
    widget->setVisible(m_record->isShown(label));
    widget->setToolTip(m_record->toolTip(label));
}

void SheetWindow::showLines()
{
    m_bottomRule->setVisible(m_record->isBottomRuleShown());
    QLine ends = m_nameColumnLine->ends();
    ends.setP2(QPoint(ends.x2(), m_record->nameColumnLineBottom()));
    m_nameColumnLine->setEnds(ends);
}

void SheetWindow::bindRecord()
{
    connect(m_record, &GradeSheet::textChanged, this, [this](FieldId field) {
        showText(field);
        if (field.kind == FieldId::PreviousAverage || field.kind == FieldId::PreviousHours)
            filterInput(field);
    });
    connect(m_record, &GradeSheet::checkChanged, this, &SheetWindow::showCheck);
    connect(m_record, &GradeSheet::editableChanged, this, &SheetWindow::showEditable);
    connect(m_record, &GradeSheet::labelChanged, this, &SheetWindow::showLabel);
    connect(m_record, &GradeSheet::linesChanged, this, &SheetWindow::showLines);
}

void SheetWindow::bindControls()
{
    for (QWidget *widget : m_fields) {
        auto *box = qobject_cast<TextBox *>(widget);
        if (!box)
            continue;
        const FieldId field = *FieldId::fromObjectName(box->objectName());
        connect(box, &QLineEdit::textChanged, this,
                [this, field](const QString &text) { m_record->setText(field, text); });
    }
    for (int row = 1; row <= GradeSheet::rowCount; ++row) {
        connect(m_checks[row - 1], &QCheckBox::clicked, this,
                [this, row](bool ticked) { switchRow(*m_record, row, ticked); });
        auto *combo = static_cast<QComboBox *>(rowControl(FieldId::Grade, row));
        connect(combo, &QComboBox::editTextChanged, this,
                [this, row](const QString &text) { setGrade(*m_record, row, text); });
    }
    for (int row = 1; row <= 3; ++row) {
        auto *hours = static_cast<TextBox *>(rowControl(FieldId::Hours, row));
        connect(hours, &TextBox::doubleClicked, this, [this, row] { fillDown(*m_record, row); });
    }
    for (FieldId::Kind input : {FieldId::PreviousAverage, FieldId::PreviousHours}) {
        auto *box = static_cast<TextBox *>(control(FieldId::of(input)));
        connect(box, &TextBox::clicked, this, [this, input] { clearInputOnClick(input); });
    }
    connect(m_calculateButton, &QPushButton::clicked, this, &SheetWindow::calculateSheet);
}

// The Backspaces go to the field judged, which is the focused control while
// the user types there. Sent to the focused control whatever it is, they would
// eat characters of another field when this one changed without the focus,
// and not sending them then would leave this one unfiltered. They arrive as
// one change that ends where one Backspace at a time would.
void SheetWindow::filterInput(FieldId field)
{
    if (inputRejected(m_record->text(field)))
        runtime::sendBackspaces(static_cast<QLineEdit *>(control(field)), &charactersTakenBack);
}

void SheetWindow::clearInputOnClick(FieldId::Kind input)
{
    clearInput(*m_record, input);
    static_cast<QLineEdit *>(control(FieldId::of(input)))->setCursorPosition(0);
}

void SheetWindow::calculateSheet()
{
    calculate(*m_record, [this](std::int16_t) { m_subjectCount->repaint(); });
    announceCalculation(*this, *m_record);
}

SheetWindow *showSheet(SheetKind kind, const std::function<void(QWidget &)> &place)
{
    const SheetProfile &profile = SheetProfile::of(kind);
    return static_cast<SheetWindow *>(runtime::Forms::show(profile.windowName.toString(), [&profile, &place] {
        auto *window = new SheetWindow(profile);
        if (place)
            place(*window);
        return window;
    }));
}

} // namespace sheet
