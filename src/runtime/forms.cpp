// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/forms.h"

#include "runtime/application.h"

#include <QList>
#include <QWidget>

#include <algorithm>

namespace runtime {

namespace {

// Keeps one list of the loaded top-level windows, each under its kind, and opens, raises and
// closes windows through it. A show raises the window already listed, or runs the factory, lists
// the result and lets its Load handler run before showing it. An accepted close and a destroyed
// widget both end in forget, which asks the Application to judge the end when the list becomes
// empty.
struct LoadedForm
{
    QString kind;
    QWidget *widget;
};

// Raw pointers: an entry leaves the list when the close is accepted or the
// widget is destroyed, whichever comes first.
QList<LoadedForm> &loadedForms()
{
    static QList<LoadedForm> forms;
    return forms;
}

QWidget *findLoaded(const QString &kind)
{
    for (const LoadedForm &form : loadedForms()) {
        if (form.kind == kind)
            return form.widget;
    }
    return nullptr;
}

bool isLoadedWidget(const QWidget *widget)
{
    const auto &forms = loadedForms();
    return std::any_of(forms.begin(), forms.end(),
                       [widget](const LoadedForm &form) { return form.widget == widget; });
}

void bringToFront(QWidget *form)
{
    if (form->isMinimized())
        form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
    form->show();
    form->raise();
    form->activateWindow();
}

QWidget *load(const QString &kind, const Forms::Factory &factory)
{
    QWidget *form = factory();
    form->setAttribute(Qt::WA_DeleteOnClose);
    loadedForms().append({kind, form});
    // By the time this signal comes the widget part is already gone, so forget may compare the
    // address but must not use it.
    QObject::connect(form, &QObject::destroyed, [form] { Forms::forget(form); });
    if (auto *withLoad = dynamic_cast<FormLoad *>(form)) {
        withLoad->formLoad();
        // The Load handler may have unloaded the form, so it is looked up by address before
        // anything touches it.
        if (!isLoadedWidget(form))
            return nullptr;
    }
    return form;
}

} // namespace

QWidget *Forms::show(const QString &kind, const Factory &factory)
{
    if (QWidget *loaded = findLoaded(kind)) {
        bringToFront(loaded);
        return loaded;
    }
    QWidget *form = load(kind, factory);
    if (form) {
        form->show();
        // A window the user just asked for takes the keyboard, whatever the
        // window manager's habit with tool windows.
        form->activateWindow();
    }
    return form;
}

QWidget *Forms::find(const QString &kind)
{
    return findLoaded(kind);
}

bool Forms::isLoaded(const QString &kind)
{
    return findLoaded(kind) != nullptr;
}

bool Forms::unload(QWidget *form)
{
    if (!form || !isLoadedWidget(form))
        return true;
    if (!form->close())
        return false;
    // Under a running Application the accepted close has already removed the entry and this finds
    // nothing; under a plain QApplication this removes it.
    forget(form);
    return true;
}

int Forms::loadedCount()
{
    return static_cast<int>(loadedForms().size());
}

void Forms::forget(QWidget *form)
{
    auto &forms = loadedForms();
    const auto removed = forms.removeIf([form](const LoadedForm &entry) { return entry.widget == form; });
    // A repeated call removes nothing and stops here. With two forms loaded, the first to go
    // leaves one and asks nothing; the second asks for the judgement.
    if (removed == 0 || !forms.isEmpty())
        return;
    if (Application *app = Application::instance())
        app->judgeEndSoon();
}

} // namespace runtime
