#include "layout/VisibleCells.h"

#include <algorithm>

std::vector<size_t> CellsInArea(const std::vector<QPoint>& places, const QSize& cell, const QRect& area) {
    std::vector<size_t> cells;
    if (cell.isEmpty() || area.isEmpty()) return cells;
    // 64 bits: a hand-edited size can put the places near the int's end.
    const qint64 areaTop = area.top(), areaEnd = qint64(area.top()) + area.height();
    const qint64 areaLeft = area.left(), areaRight = qint64(area.left()) + area.width();
    // The first cell whose bottom edge lies below the area's top, and the
    // first whose top is at or past the area's end.
    const auto first = std::partition_point(places.begin(), places.end(), [&](const QPoint& p) {
        return qint64(p.y()) + cell.height() <= areaTop;
    });
    const auto last = std::partition_point(first, places.end(), [&](const QPoint& p) { return p.y() < areaEnd; });
    for (auto it = first; it != last; ++it)
        if (it->x() < areaRight && qint64(it->x()) + cell.width() > areaLeft) cells.push_back(size_t(it - places.begin()));
    return cells;
}
