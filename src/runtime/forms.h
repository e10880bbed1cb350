// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The loaded forms (top-level windows) of the program. Each kind of form
// exists at most once: show() creates a form afresh from its factory when it
// is not loaded and brings the loaded one to the front unchanged when it is.
// A form is loaded from its creation until it is unloaded (its close accepted,
// or the widget destroyed); the program's end rule counts loaded forms.
//
//   runtime::Forms::show<MainMenu>();           // the kind is the class
//   runtime::Forms::show("gpa", [] { return new GradeSheetWindow(fourPoint()); });
//   runtime::Forms::unload(this);               // runs closeEvent as usual

#include <QString>

#include <functional>
#include <typeinfo>

class QWidget;

namespace runtime {

// A form that has a Load handler: it runs once the form is registered as
// loaded and before show() shows it, so it may show the form itself and pump
// events; if the form is unloaded meanwhile, show() does not show it again.
class FormLoad
{
public:
    virtual ~FormLoad() = default;
    virtual void formLoad() = 0;
};

class Forms
{
public:
    using Factory = std::function<QWidget *()>;

    // Shows the form of this kind modeless: loads it from the factory if it
    // is not loaded, otherwise restores it if minimized and brings it to the
    // front. Gives the form, or nullptr if its Load handler unloaded it.
    static QWidget *show(const QString &kind, const Factory &factory);
    template <class T> static T *show();

    static QWidget *find(const QString &kind);
    template <class T> static T *find();

    static bool isLoaded(const QString &kind);
    template <class T> static bool isLoaded();

    // Unloads a form through its normal closing path (closeEvent may ask a
    // question, and may refuse). True when the form is unloaded.
    static bool unload(QWidget *form);

    static int loadedCount();

    // Takes a form off the list of loaded forms; the Application calls it
    // when a close is accepted. Does nothing for a widget that is not a
    // loaded form.
    static void forget(QWidget *form);

    template <class T> static QString kindOf() { return QString::fromLatin1(typeid(T).name()); }
};

template <class T> T *Forms::show()
{
    return static_cast<T *>(show(kindOf<T>(), [] { return new T; }));
}

template <class T> T *Forms::find()
{
    return static_cast<T *>(find(kindOf<T>()));
}

template <class T> bool Forms::isLoaded()
{
    return isLoaded(kindOf<T>());
}

} // namespace runtime
