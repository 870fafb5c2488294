/*
 * Asks the shell for the taskbar's rectangle and hands it to TaskbarPositionFrom, which tells a
 * top taskbar from every other placement.
 */
#include "platform/windows/taskbar_win.h"

#include <windows.h>
#include <shellapi.h>

namespace platform {

namespace detail {

TTaskbarPosition TaskbarPositionFrom(bool gotRect, long left, long top, long right, int screenWidth) {
    const auto within10 = [](long value, long target) { return value >= target - 10 && value <= target + 10; };
    // On a 1920-wide screen, a rectangle from 0,0 to 1920,40 gives ttpTop. A bar at the bottom
    // (top 1040) or a failed query gives ttpBottomOrSide.
    return gotRect && within10(left, 0) && within10(right, screenWidth) && within10(top, 0) ? ttpTop : ttpBottomOrSide;
}

}  // namespace detail

TTaskbarPosition DetectTaskbarPosition() {
    APPBARDATA data{};
    data.cbSize = sizeof data;
    const bool gotRect = SHAppBarMessage(ABM_GETTASKBARPOS, &data) == 1;
    return detail::TaskbarPositionFrom(gotRect, data.rc.left, data.rc.top, data.rc.right,
                                       GetSystemMetrics(SM_CXSCREEN));
}

void KeepOffTaskbar(WindowHandle) {}

}  // namespace platform
