#include "layout/MonitorChange.h"

// Same monitor with only the work area changed gives Refit alone; a new dpi gives Rescale without
// Refit; PlaceTab follows identity or geometry.
TMonitorResponse RespondToMonitorChange(const TMonitorView& before, const TMonitorView& after) {
    TMonitorResponse response;
    const bool other = before.Identity != after.Identity;
    response.PlaceTab = other || before.Geometry != after.Geometry;
    response.Rescale = before.PixelsPerInch != after.PixelsPerInch;
    // A new scale lays everything out anyway.
    response.Refit = !response.Rescale && (other || before.WorkArea != after.WorkArea);
    return response;
}
