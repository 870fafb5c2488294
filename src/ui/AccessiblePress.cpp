/*
 * Keeps a process-wide map from each registered widget to its role and press action. It installs
 * an accessibility factory that builds, for a registered widget, an interface offering a single
 * press action. The factory is installed once, on the first registration, and a widget's entry is
 * removed when the widget is destroyed.
 */
#include "ui/AccessiblePress.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QWidget>

namespace {

struct TPress {
    QAccessible::Role Role;
    std::function<void()> Action;
};

QHash<QObject*, TPress>& Presses() {
    static QHash<QObject*, TPress> presses;
    return presses;
}

class TPressableAccessible : public QAccessibleWidget {
public:
    TPressableAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& name) override {
        // As a click: only on a widget that shows and takes input.
        if (name != pressAction() || !widget()->isVisible() || !widget()->isEnabled()) return;
        const auto found = Presses().constFind(object());
        // The action is looked up at press time, so re-registering a widget changes what a press
        // does.
        if (found != Presses().constEnd()) found->Action();
    }
};

// Returns null for an unregistered object, leaving it to Qt's other factories or its default
// interface.
QAccessibleInterface* Factory(const QString&, QObject* object) {
    const auto found = Presses().constFind(object);
    if (found == Presses().constEnd()) return nullptr;
    // The cast holds because only widgets are ever registered.
    return new TPressableAccessible(static_cast<QWidget*>(object), found->Role);
}

}  // namespace

void SetAccessiblePress(QWidget* widget, QAccessible::Role role, std::function<void()> press) {
    // The function-local static installs the factory exactly once, on the first call.
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    Q_UNUSED(installed);
    // Registering the same widget again replaces its role and action.
    Presses().insert(widget, {role, std::move(press)});
    QObject::connect(widget, &QObject::destroyed, [](QObject* gone) { Presses().remove(gone); });
}
