// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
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
const char *const AnnouncementProperty = "accessibleAnnouncement";
const char *const AnnouncerName = "accessibleAnnouncer";

// A Figure label's accessibleName stays empty on purpose: QLabel then tells
// screen readers of a new name on every setText, so a figure written by a
// calculation is announced, not left stale.
class FigureLabelAccessible : public QAccessibleWidget
{
public:
    explicit FigureLabelAccessible(QLabel *label)
        : QAccessibleWidget(label, QAccessible::StaticText)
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
class CaptionAccessible : public QAccessibleWidget
{
public:
    explicit CaptionAccessible(QLabel *label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? QString() : QAccessibleWidget::text(t);
    }
};

// Qt's own combo box interface on Linux reports the current text as the name
// and leaves the name to a label that names the box as its buddy; a grade
// list has no such label of its own, so this one reports its name as given
// and its text as the value.
class NamedListAccessible : public QAccessibleWidget
{
public:
    explicit NamedListAccessible(QComboBox *combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox)
    {
        addControllingSignal(QStringLiteral("currentIndexChanged(int)"));
    }

    QString text(QAccessible::Text t) const override
    {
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

void installOwnInterfaceFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(ownInterfaceFactory);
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
    return figure.isEmpty() ? title : title + QStringLiteral("، ") + figure;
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
