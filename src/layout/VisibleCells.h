#pragma once
// Which cells of the button grid show in a part of it: the launcher makes
// widgets only for those, so that a list of any length opens at once.

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

// The indices, in order, of the cells of size `cell` at `places` that meet
// `area`. The places go from the top down: none is higher than the one
// before it, as the layout and move mode put them. An empty cell or area
// meets nothing.
std::vector<size_t> CellsInArea(const std::vector<QPoint>& places, const QSize& cell, const QRect& area);
