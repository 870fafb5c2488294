#include "edgepanel/EdgePanelPlacement.h"

#include <algorithm>

QSize EdgePanelSize(int width, int height, const QSize& monitor) {
    return QSize(std::clamp(width, 2, std::max(2, monitor.width())),
                 std::clamp(height, 2, std::max(2, monitor.height())));
}

int EdgePanelLeft(const QRect& monitor, int panelWidth, int offset) {
    // The ratio is held in single precision and the product is not: 2260 ×
    // 0.7f must give 1581.99997…, truncated to 1581.
    const float ratio = float(std::clamp(offset, 0, 100)) / 100.0f;
    const int x = int(double(monitor.width() - panelWidth) * double(ratio));
    return monitor.left() + x;
}

int EdgePanelTop(const QRect& monitor, int panelHeight, platform::TTaskbarPosition taskbar) {
    return taskbar == platform::ttpTop ? monitor.top() + monitor.height() - panelHeight : monitor.top();
}
