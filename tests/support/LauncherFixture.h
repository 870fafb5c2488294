#pragma once
// The launcher window's tests: a settings folder of their own, and the
// widgets that show the buttons.

#include "launcher/ButtonGrid.h"
#include "launcher/Main.h"

#include "SettingsFolderFixture.h"

#include <QToolButton>

class MainWindowTest : public SettingsFolderTest {};

// The widget that shows the button at a list index; null while it has none.
inline QToolButton* ButtonOf(const TfrmMain& main, size_t index) { return main.ButtonWidget(int(index)); }
inline QRect Geometry(const TfrmMain& main, size_t index) { return ButtonOf(main, index)->geometry(); }
// What the launcher shows of its buttons: their widgets, icons and columns.
inline TButtonGrid* Grid(const TfrmMain& main) { return main.findChild<TButtonGrid*>(); }
