#pragma once
// The launcher window's tests: a settings folder of their own, and the
// widgets that show the buttons.

#include "launcher/ButtonGrid.h"
#include "launcher/Main.h"

#include "SettingsFolderFixture.h"

#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

class MainWindowTest : public SettingsFolderTest {};

// The widget that shows the button at a list index; null while it has none.
inline QToolButton* ButtonOf(const TfrmMain& main, size_t index) { return main.ButtonWidget(int(index)); }
inline QRect Geometry(const TfrmMain& main, size_t index) { return ButtonOf(main, index)->geometry(); }
// What the launcher shows of its buttons: their widgets, icons and columns.
inline TButtonGrid* Grid(const TfrmMain& main) { return main.findChild<TButtonGrid*>(); }

// The start-up tick comes 100 ms after the window is made: it hides the
// launcher, ends a move and lets the next change wait for a full layout.
// A test that lays out and shows the launcher itself stops it first, or on
// a slow machine the tick would come in the middle of the test.
inline void StopStartupTick(TfrmMain& main) {
    auto* tick = main.findChild<QTimer*>(QStringLiteral("tmrStartup"));
    ASSERT_NE(tick, nullptr);
    tick->stop();
}
