#pragma once
// What the launcher, its tab and the welcome balloon do when the monitor
// they stand on changes: the pointer went to another monitor, or monitors
// were added, removed, replaced or resized.

#include <QRect>

// The monitor under the pointer as the launcher saw it last.
struct TMonitorView {
    // The monitor itself, only compared; null: none.
    const void* Identity = nullptr;
    QRect Geometry;
    QRect WorkArea;
    int PixelsPerInch = 96;
    bool operator==(const TMonitorView&) const = default;
};

struct TMonitorResponse {
    // The tab goes to its place on the monitor again; the balloon, which
    // points at the tab's old place, goes.
    bool PlaceTab = false;
    // The launcher is sized again to the work area.
    bool Refit = false;
    // Another dpi: everything is scaled and laid out afresh.
    bool Rescale = false;
    bool Any() const { return PlaceTab || Refit || Rescale; }
};

TMonitorResponse RespondToMonitorChange(const TMonitorView& before, const TMonitorView& after);
