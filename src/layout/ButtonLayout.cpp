#include "layout/ButtonLayout.h"

#include "config/Scaling.h"
#include "config/Settings.h"
#include "config/TextHelpers.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

// The file may hold any number; these bounds hold for the arithmetic only,
// so that nothing read can overflow it or make a window that cannot show.
// A button is at least one pixel; the margin stays small enough for the
// bottom bar to be reached on any screen.
constexpr int kMaxLength = 4096;
constexpr int kMaxMargin = 100;
constexpr int kMaxColumns = 1000;
constexpr int kMaxFontSize = 500;

int Scaled(int value, int lowest, int highest, int ppi) {
    return MulDiv(std::clamp(value, lowest, highest), std::clamp(ppi, 1, 10000), 96);
}

int Saturated(std::int64_t value) { return int(std::clamp<std::int64_t>(value, INT_MIN / 2, INT_MAX / 2)); }

}  // namespace

TScaledMetrics ScaleMetrics(const TSettings& s, int ppi) {
    TScaledMetrics m;
    m.W = Scaled(s.ButtonWidth, 1, kMaxLength, ppi);
    m.H = Scaled(s.ButtonHeight, 1, kMaxLength, ppi);
    m.S = Scaled(s.ButtonSpacing, 0, kMaxLength, ppi);
    m.I = Scaled(s.ButtonLeftIndent, 0, kMaxLength, ppi);
    m.M = Scaled(s.ButtonMargin, 0, kMaxMargin, ppi);
    m.C = std::clamp(s.ColCount, 1, kMaxColumns);
    m.ButtonFontSize = Scaled(s.ButtonFont.Size, 1, kMaxFontSize, ppi);
    m.HeaderFontSize = Scaled(s.HeaderFont.Size, 1, kMaxFontSize, ppi);
    return m;
}

QString HeaderCaption(const QString& group) {
    return group.isEmpty() ? QStringLiteral("(No group)") : DoubleAmpersands(group);
}

TButtonLayout LayoutButtons(const TScaledMetrics& m, const QStringList& groups, int headerHeight,
                            int workAreaHeight, int setupHeight, int scrollBarWidth, int workAreaWidth) {
    TButtonLayout layout;
    // Fewer than one column would put every button in a column past the
    // end; the grid always has at least one. Sums run in 64 bits.
    using i64 = std::int64_t;
    const int columns = std::max(1, m.C);
    i64 windowWidth = i64(columns) * m.W + i64(columns - 1) * m.S + 2 * i64(m.M) + m.I;
    i64 contentWidth = windowWidth - 2 * i64(m.M);
    layout.Buttons.reserve(groups.size());

    i64 top = -5;
    i64 left = 0;
    int col = 0;
    QString previous;
    for (const QString& group : groups) {
        if (group != previous) {
            top += col > 0 ? i64(m.H) + m.S + 3 : 3;
            layout.Headers.push_back({group, Saturated(top)});
            previous = group;
            top += i64(headerHeight) + m.S;
            col = 0;
        }
        left = col == 0 ? m.I : left + m.W + m.S;
        layout.Buttons.push_back({Saturated(left), Saturated(top), col});
        if (col == columns - 1) {
            col = 0;
            top += i64(m.H) + m.S;
        } else {
            ++col;
        }
    }

    // A grid wider than the work area scrolls sideways inside a window as
    // wide as the work area, under a scroll bar of its own.
    const i64 widest = std::max(workAreaWidth, 1);
    const i64 sidewaysBar = windowWidth > widest ? scrollBarWidth : 0;
    const i64 contentHeight = layout.Buttons.empty() ? 0 : i64(layout.Buttons.back().Top) + m.H;
    const i64 needed = contentHeight + sidewaysBar + 4 * i64(m.M) + setupHeight + 1;
    i64 scrollBoxWidth = contentWidth;
    if (needed > workAreaHeight) {
        layout.Scrolls = true;
        windowWidth += scrollBarWidth + m.M;
        scrollBoxWidth += scrollBarWidth + m.M;
        contentWidth += scrollBarWidth + m.M;
        layout.WindowHeight = workAreaHeight;
        layout.ScrollBoxHeight = Saturated(std::max<i64>(0, i64(workAreaHeight) - setupHeight - 4 * i64(m.M)));
    } else {
        layout.ScrollBoxHeight = Saturated(contentHeight + sidewaysBar);
        layout.WindowHeight = Saturated(needed);
    }
    layout.ScrollsSideways = windowWidth > widest;
    if (layout.ScrollsSideways) {
        scrollBoxWidth = std::max<i64>(0, widest - 2 * i64(m.M));
        windowWidth = widest;
    }
    layout.WindowWidth = Saturated(windowWidth);
    layout.ScrollBoxWidth = Saturated(scrollBoxWidth);
    layout.ContentWidth = Saturated(contentWidth);
    return layout;
}

QString GroupAtHeight(const std::vector<THeaderPlace>& headers, int y) {
    if (headers.empty()) return QString();
    const THeaderPlace* found = &headers.front();
    for (const THeaderPlace& header : headers)
        if (header.Top <= y) found = &header;
    return found->Group;
}
