#pragma once
// Widgets that draw themselves say nothing to a screen reader. This gives
// one a role (a button, a link) and a press action, which a screen reader
// (AT-SPI on Linux, UI Automation on Windows) uses in place of a click.

#include <QAccessible>
#include <functional>

class QWidget;

// Call before the widget shows and before its accessible name is set: the
// interface is made when first asked for and then kept.
void SetAccessiblePress(QWidget* widget, QAccessible::Role role, std::function<void()> press);
