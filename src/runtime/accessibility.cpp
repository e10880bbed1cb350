// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTextLayout>
#include <QTimer>
#include <QWidget>

namespace runtime {

namespace {

// Which of our own interfaces a control takes, and a Figure label's title.
const char *const InterfaceProperty = "accessibleInterface";
const char *const FigureTitleProperty = "accessibleFigureTitle";
constexpr QLatin1StringView FigureInterface("figure");
constexpr QLatin1StringView NamedListInterface("namedList");
constexpr QLatin1StringView WindowInterface("window");
constexpr QLatin1StringView AnnouncerInterface("announcer");
constexpr QLatin1StringView CaptionInterface("caption");
constexpr QLatin1StringView TitleInterface("title");
constexpr QLatin1StringView LineEditInterface("lineEdit");
const char *const AnnouncementProperty = "accessibleAnnouncement";
const char *const AnnouncerName = "accessibleAnnouncer";

// The other ends of a control's label relations, held by the control as an
// unseen child object, so they go with it.
class LabelTies : public QObject
{
public:
    static constexpr QLatin1StringView LabelsName{"accessibleLabels"};
    static constexpr QLatin1StringView LabelledName{"accessibleLabelled"};

    LabelTies(QWidget &owner, QLatin1StringView name)
        : QObject(&owner)
    {
        setObjectName(name);
    }

    static LabelTies *of(const QObject &owner, QLatin1StringView name)
    {
        for (QObject *child : owner.children()) {
            if (child->objectName() == name) {
                if (auto *ties = dynamic_cast<LabelTies *>(child))
                    return ties;
            }
        }
        return nullptr;
    }

    static LabelTies &ensure(QWidget &owner, QLatin1StringView name)
    {
        LabelTies *ties = of(owner, name);
        return ties ? *ties : *new LabelTies(owner, name);
    }

    QList<QPointer<QWidget>> others;
};

using Relations = QList<QPair<QAccessibleInterface *, QAccessible::Relation>>;

void appendTies(Relations &relations, const QObject &object, QLatin1StringView name,
                QAccessible::Relation relation)
{
    const LabelTies *ties = LabelTies::of(object, name);
    if (!ties)
        return;
    for (const QPointer<QWidget> &other : ties->others) {
        if (other) {
            if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(other.data()))
                relations.append({iface, relation});
        }
    }
}

// Adds the label relations tied by relateLabel to those the base reports.
template <class Base> class Related : public Base
{
public:
    using Base::Base;

    Relations relations(QAccessible::Relation match) const override
    {
        Relations relations = Base::relations(match);
        if (match & QAccessible::Label)
            appendTies(relations, *this->object(), LabelTies::LabelsName, QAccessible::Label);
        if (match & QAccessible::Labelled)
            appendTies(relations, *this->object(), LabelTies::LabelledName, QAccessible::Labelled);
        return relations;
    }
};

// An action offered by offerAction, held by its control.
class OfferedAction : public QObject
{
public:
    static constexpr QLatin1StringView ObjectName{"accessibleOfferedAction"};

    OfferedAction(QWidget &owner, const QString &actionName, std::function<void()> run)
        : QObject(&owner), name(actionName), action(std::move(run))
    {
        setObjectName(ObjectName);
    }

    static OfferedAction *of(const QObject &owner)
    {
        for (QObject *child : owner.children()) {
            if (child->objectName() == ObjectName) {
                if (auto *offered = dynamic_cast<OfferedAction *>(child))
                    return offered;
            }
        }
        return nullptr;
    }

    QString name;
    std::function<void()> action;
};

// A Figure label's accessibleName stays empty on purpose: QLabel then tells
// screen readers of a new name on every setText, so a figure written by a
// calculation is announced, not left stale.
class FigureLabelAccessible : public Related<QAccessibleWidget>
{
public:
    explicit FigureLabelAccessible(QLabel *label)
        : Related(label, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        const auto *label = static_cast<const QLabel *>(widget());
        switch (t) {
        case QAccessible::Name:
            return figureName(label->property(FigureTitleProperty).toString(), label->text());
        case QAccessible::Value:
            return label->text();
        default:
            return QAccessibleWidget::text(t);
        }
    }
};

// Qt's own label interface names a label by its text when it has no
// accessible name; a caption says nothing, its figure says it all.
class CaptionAccessible : public Related<QAccessibleWidget>
{
public:
    explicit CaptionAccessible(QLabel *label)
        : Related(label, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? QString() : QAccessibleWidget::text(t);
    }
};

// A title over fields: named as given, and their label.
class TitleAccessible : public Related<QAccessibleWidget>
{
public:
    explicit TitleAccessible(QLabel *label)
        : Related(label, QAccessible::StaticText)
    {
    }
};

// Qt's own line edit interface answers the attribute runs of its text with
// empty runs at each offset, and a reader that joins the runs into the line
// (as Orca does, to find the language of each part) drops its last
// character. This one reports the whole text as one run; the rest is what a
// line edit tells of its text and caret.
class LineEditAccessible : public Related<QAccessibleWidget>,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface
{
public:
    explicit LineEditAccessible(QLineEdit *lineEdit)
        : Related(lineEdit, QAccessible::EditableText)
    {
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return shownText();
        return QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t == QAccessible::Value && !lineEdit()->isReadOnly())
            lineEdit()->setText(text);
        else
            QAccessibleWidget::setText(t, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = lineEdit()->isReadOnly();
        state.editable = !state.readOnly;
        state.selectableText = true;
        state.passwordEdit = lineEdit()->echoMode() != QLineEdit::Normal;
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (const OfferedAction *offered = OfferedAction::of(*object()))
            names.prepend(offered->name);
        return names;
    }

    QString localizedActionName(const QString &name) const override
    {
        return isOffered(name) ? name : QAccessibleWidget::localizedActionName(name);
    }

    QString localizedActionDescription(const QString &name) const override
    {
        return isOffered(name) ? name : QAccessibleWidget::localizedActionDescription(name);
    }

    void doAction(const QString &name) override
    {
        if (isOffered(name)) {
            // Run from the event loop: the reader's call returns first.
            QPointer<QObject> control = object();
            QTimer::singleShot(0, object(), [control] {
                if (control)
                    if (const OfferedAction *offered = OfferedAction::of(*control))
                        offered->action();
            });
            return;
        }
        QAccessibleWidget::doAction(name);
    }

    // Text.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !lineEdit()->hasSelectedText())
            return;
        *startOffset = lineEdit()->selectionStart();
        *endOffset = *startOffset + int(lineEdit()->selectedText().size());
    }
    int selectionCount() const override { return lineEdit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            lineEdit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            lineEdit()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return lineEdit()->cursorPosition(); }
    void setCursorPosition(int position) override { lineEdit()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        if (startOffset > endOffset)
            return QString();
        return shownText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(shownText().size()); }
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        lineEdit()->setCursorPosition(endIndex);
        lineEdit()->setCursorPosition(startIndex);
    }
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        // One run over the whole text: the field has one font and colour.
        Q_UNUSED(offset);
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

    // Editable text.
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        if (lineEdit()->isReadOnly() || startOffset > endOffset)
            return;
        lineEdit()->setText(lineEdit()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    QLineEdit *lineEdit() const { return static_cast<QLineEdit *>(widget()); }

    // A password field tells no more than it shows.
    QString shownText() const
    {
        return lineEdit()->echoMode() == QLineEdit::Normal ? lineEdit()->text() : QString();
    }

    bool isOffered(const QString &name) const
    {
        const OfferedAction *offered = OfferedAction::of(*object());
        return offered && offered->name == name;
    }

    // The line as the field lays it out, for the places of its characters.
    struct Layout
    {
        QTextLayout layout;
        QTextLine line;
        QPoint origin; // of the line in the field, in its pixels
    };
    void layOut(Layout &result) const;
};

void LineEditAccessible::layOut(Layout &result) const
{
    const QLineEdit *edit = lineEdit();
    result.layout.setText(shownText());
    result.layout.setFont(edit->font());
    QTextOption option;
    option.setTextDirection(edit->layoutDirection());
    result.layout.setTextOption(option);
    result.layout.beginLayout();
    result.line = result.layout.createLine();
    result.layout.endLayout();
    // The caret rectangle of the current position ties the layout to the
    // field's scrolling and alignment without Qt's private state.
    const QRect caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const qreal caretX = result.line.cursorToX(edit->cursorPosition());
    result.origin = QPoint(caret.center().x() - int(caretX), caret.top());
}

QRect LineEditAccessible::characterRect(int offset) const
{
    if (offset < 0 || offset >= characterCount())
        return QRect();
    Layout laid;
    layOut(laid);
    const int x1 = int(laid.line.cursorToX(offset));
    const int x2 = int(laid.line.cursorToX(offset + 1));
    const QRect local(QPoint(qMin(x1, x2), 0) + laid.origin,
                      QSize(qAbs(x2 - x1), int(laid.line.height())));
    return QRect(lineEdit()->mapToGlobal(local.topLeft()), local.size());
}

int LineEditAccessible::offsetAtPoint(const QPoint &point) const
{
    Layout laid;
    layOut(laid);
    const QPoint local = lineEdit()->mapFromGlobal(point) - laid.origin;
    if (!lineEdit()->rect().contains(lineEdit()->mapFromGlobal(point)))
        return -1;
    return laid.line.xToCursor(local.x());
}

// Qt's own combo box interface on Linux reports the current text as the name
// and leaves the name to a label that names the box as its buddy; a grade
// list has no such label of its own, so this one reports its name as given,
// followed by the text it shows (a review of the window reads names only),
// and its text as the value.
class NamedListAccessible : public Related<QAccessibleWidget>
{
public:
    explicit NamedListAccessible(QComboBox *combo)
        : Related(combo, QAccessible::ComboBox)
    {
        addControllingSignal(QStringLiteral("currentIndexChanged(int)"));
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return figureName(QAccessibleWidget::text(t), combo()->currentText());
        if (t == QAccessible::Value)
            return combo()->currentText();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = combo()->isEditable();
        state.expandable = true;
        state.expanded = combo()->view()->isVisible();
        return state;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == showMenuAction())
            combo()->showPopup();
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    QComboBox *combo() const { return static_cast<QComboBox *>(widget()); }
};

// Qt takes a plain QWidget for a pane even when it is a window of its own,
// and a reader would not announce it as a window.
class WindowAccessible : public QAccessibleWidget
{
public:
    explicit WindowAccessible(QWidget *window)
        : QAccessibleWidget(window, QAccessible::Window)
    {
    }
};

// A window's announcer: a plain object, never a widget, so nothing is drawn
// and nothing takes the focus; it is not among the window's children either,
// so a review of the window does not meet it. It exists for a screen reader
// only at the moment it reports itself shown.
class AnnouncerAccessible : public QAccessibleObject
{
public:
    explicit AnnouncerAccessible(QObject *announcer)
        : QAccessibleObject(announcer)
    {
    }

    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(object()->parent());
    }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? object()->property(AnnouncementProperty).toString() : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
};

QAccessibleInterface *ownInterfaceFactory(const QString &className, QObject *object)
{
    const QString kind = object->property(InterfaceProperty).toString();
    if (className == u"QLineEdit" && kind == LineEditInterface)
        return new LineEditAccessible(static_cast<QLineEdit *>(object));
    if (className == u"QLabel" && kind == TitleInterface)
        return new TitleAccessible(static_cast<QLabel *>(object));
    if (className == u"QLabel" && kind == FigureInterface)
        return new FigureLabelAccessible(static_cast<QLabel *>(object));
    if (className == u"QLabel" && kind == CaptionInterface)
        return new CaptionAccessible(static_cast<QLabel *>(object));
    if (className == u"QComboBox" && kind == NamedListInterface)
        return new NamedListAccessible(static_cast<QComboBox *>(object));
    if (className == u"QWidget" && kind == WindowInterface)
        return new WindowAccessible(static_cast<QWidget *>(object));
    if (className == u"QObject" && kind == AnnouncerInterface)
        return new AnnouncerAccessible(object);
    return nullptr;
}

// While a screen reader listens to the keyboard, Qt's accessibility bridge
// holds each key event back, asks the reader, and sends it again to the
// window. The menu bar meets a lone Alt twice then: the first release
// selects the first menu and the sent-again press and release let it go at
// once, so Alt never reaches the menus. The press sent again still reaches
// the controls; only its shortcut check, which arms the menu bar, is dropped.
class RepeatedAltFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            // A press sent again comes to the window itself, not from the system.
            m_repeatedAlt = isAlt(event) && !event->spontaneous() && watched->isWindowType();
            return false;
        case QEvent::ShortcutOverride:
            return m_repeatedAlt && isAlt(event);
        case QEvent::KeyRelease:
            m_repeatedAlt = false;
            return false;
        default:
            return false;
        }
    }

private:
    static bool isAlt(const QEvent *event)
    {
        const int key = static_cast<const QKeyEvent *>(event)->key();
        return key == Qt::Key_Alt || key == Qt::Key_Meta;
    }

    bool m_repeatedAlt = false;
};

void installOwnInterfaceFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(ownInterfaceFactory);
        if (QCoreApplication *app = QCoreApplication::instance())
            app->installEventFilter(new RepeatedAltFilter(app));
        return true;
    }();
    Q_UNUSED(installed);
}

template <class Interface> void useOwnInterface(QWidget &widget, QLatin1StringView kind)
{
    widget.setProperty(InterfaceProperty, QString(kind));
    // The control may have been asked for before it was marked, by Qt itself
    // while building it or by a screen reader; that answer is dropped.
    QAccessibleInterface *cached = QAccessible::queryAccessibleInterface(&widget);
    if (cached && !dynamic_cast<Interface *>(cached))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));
}

// The list's name carries its text; readers keep a name they have read
// until told it changed.
void tellNameWithText(QComboBox &combo)
{
    QObject::connect(&combo, &QComboBox::editTextChanged, &combo, [list = &combo] {
        QAccessibleEvent changed(list, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    });
}

// An opened list takes the focus with its current item already current, so
// Qt reports no item then, and a reader says nothing of where the arrows
// start. The item is reported as focused once the list has the focus.
class OpenedListFocus : public QObject
{
public:
    explicit OpenedListFocus(QAbstractItemView &view)
        : QObject(&view)
    {
        view.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            QPointer<QAbstractItemView> view = static_cast<QAbstractItemView *>(watched);
            QTimer::singleShot(0, this, [view] {
                if (view && view->hasFocus())
                    reportCurrentItem(*view);
            });
        }
        return false;
    }

private:
    static void reportCurrentItem(QAbstractItemView &view)
    {
        const QModelIndex current = view.currentIndex();
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(&view);
        QAccessibleTableInterface *table = list ? list->tableInterface() : nullptr;
        if (!current.isValid() || !table)
            return;
        const int child = list->indexOfChild(table->cellAt(current.row(), current.column()));
        if (child < 0)
            return;
        QAccessibleEvent focused(&view, QAccessible::Focus);
        focused.setChild(child);
        QAccessible::updateAccessibility(&focused);
    }
};

void announceCurrentItemOnOpening(QComboBox &combo)
{
    new OpenedListFocus(*combo.view());
}

// Every line edit of the window, the lists' fields too, reports its text whole.
void useOwnLineEdits(QWidget &window)
{
    for (QLineEdit *lineEdit : window.findChildren<QLineEdit *>())
        useOwnInterface<LineEditAccessible>(*lineEdit, LineEditInterface);
}

// Figures and captions are labels; anything else is a mistake in the table.
bool isLabel(const QWidget &widget)
{
    if (qobject_cast<const QLabel *>(&widget))
        return true;
    qWarning("accessibility: %s is not a label", qPrintable(widget.objectName()));
    return false;
}

void makeFigure(QWidget &widget, const QString &title)
{
    if (!isLabel(widget))
        return;
    widget.setProperty(FigureTitleProperty, title);
    useOwnInterface<FigureLabelAccessible>(widget, FigureInterface);
}

void makeCaption(QWidget &widget)
{
    if (!isLabel(widget))
        return;
    useOwnInterface<CaptionAccessible>(widget, CaptionInterface);
}

void nameControl(QWidget &widget, const AccessibleControl &entry)
{
    widget.setAccessibleName(entry.name);
    if (widget.isWindow()) {
        const QAccessibleInterface *current = QAccessible::queryAccessibleInterface(&widget);
        if (current && current->role() == QAccessible::Client)
            useOwnInterface<WindowAccessible>(widget, WindowInterface);
    }
    if (!entry.description.isEmpty())
        widget.setAccessibleDescription(entry.description);
    if (auto *combo = qobject_cast<QComboBox *>(&widget)) {
        useOwnInterface<NamedListAccessible>(widget, NamedListInterface);
        // An editable list's text field is a child of its own; a reader that
        // steps into it hears the list's name.
        if (combo->lineEdit())
            combo->lineEdit()->setAccessibleName(entry.name);
        tellNameWithText(*combo);
        announceCurrentItemOnOpening(*combo);
    }
}

void apply(QWidget &widget, const AccessibleControl &entry)
{
    switch (entry.kind) {
    case AccessibleControl::Control:
        nameControl(widget, entry);
        break;
    case AccessibleControl::Figure:
        makeFigure(widget, entry.name);
        break;
    case AccessibleControl::Caption:
        makeCaption(widget);
        break;
    case AccessibleControl::NeverShown:
        // Hidden already; without focus it is not offered as a field either.
        // Tab skips it as before.
        widget.setFocusPolicy(Qt::NoFocus);
        break;
    }
}

// A fresh announcer for each announcement: readers keep the name they read
// of an object until told it changed, and Qt tells only the readers that
// asked for name changes. The previous one goes, so a window holds one.
QObject &newAnnouncer(QWidget &window)
{
    const QString name = QLatin1StringView(AnnouncerName);
    if (QObject *previous = window.findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        delete previous;
    auto *announcer = new QObject(&window);
    announcer->setObjectName(name);
    announcer->setProperty(InterfaceProperty, QString(AnnouncerInterface));
    return *announcer;
}

} // namespace

QString withoutOrnaments(const QString &text)
{
    static const QRegularExpression ornament(QStringLiteral("[\\p{P}\\p{S}]{2,}|\u0640"));
    return QString(text).remove(ornament);
}

QString figureName(const QString &title, const QString &figure)
{
    return figure.isEmpty() ? title : title + QStringLiteral("، ") + spokenFigure(figure);
}

void applyAccessibility(QWidget &window, const QList<AccessibleControl> &table)
{
    installOwnInterfaceFactory();
    for (const AccessibleControl &entry : table) {
        // A window may share its objectName with a control of its own.
        const QList<QWidget *> widgets = entry.objectName.isEmpty()
                                             ? QList<QWidget *>{&window}
                                             : window.findChildren<QWidget *>(entry.objectName);
        if (widgets.isEmpty())
            qWarning("accessibility: no control named %s", qPrintable(entry.objectName));
        for (QWidget *widget : widgets)
            apply(*widget, entry);
    }
    useOwnLineEdits(window);
}

void relateLabel(QWidget &label, const QList<QWidget *> &controls, LabelRelation relation)
{
    installOwnInterfaceFactory();
    if (!isLabel(label))
        return;
    if (label.property(InterfaceProperty).toString().isEmpty())
        useOwnInterface<TitleAccessible>(label, TitleInterface);
    LabelTies &labelled = LabelTies::ensure(label, LabelTies::LabelledName);
    for (QWidget *control : controls) {
        labelled.others.append(control);
        if (relation == LabelRelation::Both)
            LabelTies::ensure(*control, LabelTies::LabelsName).others.append(&label);
    }
}

void offerAction(QWidget &control, const QString &actionName, std::function<void()> action)
{
    delete OfferedAction::of(control);
    new OfferedAction(control, actionName, std::move(action));
}

QString spokenFigure(const QString &text)
{
    static const QRegularExpression decimals(QStringLiteral("(?<=[0-9])\\.([0-9]+)"));
    QString spoken;
    qsizetype done = 0;
    for (const QRegularExpressionMatch &match : decimals.globalMatch(text)) {
        spoken += QStringView(text).mid(done, match.capturedStart() - done);
        spoken += QStringLiteral(" فاصل");
        for (const QChar digit : match.capturedView(1))
            spoken += QLatin1Char(' ') + digit;
        done = match.capturedEnd();
    }
    spoken += QStringView(text).mid(done);
    return spoken;
}

void announce(QWidget &window, const QString &text)
{
    if (text.isEmpty())
        return;
    installOwnInterfaceFactory();
    QObject &announcer = newAnnouncer(window);
    announcer.setProperty(AnnouncementProperty, text);
    QAccessibleEvent shown(&announcer, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace runtime
