/*
 * Scales the settings' button metrics from 96 dpi to a monitor's dpi. It places the buttons in
 * rows by group, each group starting on a fresh row under its header. Then it decides whether the
 * window fits the work area or the scroll box has to scroll.
 */
#include "launcher/ButtonLayout.h"

#include "config/Scaling.h"
#include "config/Settings.h"
#include "config/TextHelpers.h"

TScaledMetrics ScaleMetrics(const TSettings& s, int ppi) {
    TScaledMetrics m;
    // Each value is given at 96 dpi: at 120 dpi a width of 80 becomes 100.
    m.W = MulDiv(s.ButtonWidth, ppi, 96);
    m.H = MulDiv(s.ButtonHeight, ppi, 96);
    m.S = MulDiv(s.ButtonSpacing, ppi, 96);
    m.I = MulDiv(s.ButtonLeftIndent, ppi, 96);
    m.M = MulDiv(s.ButtonMargin, ppi, 96);
    m.C = s.ColCount;
    m.ButtonFontSize = MulDiv(s.ButtonFont.Size, ppi, 96);
    m.HeaderFontSize = MulDiv(s.HeaderFont.Size, ppi, 96);
    return m;
}

QString HeaderCaption(const QString& group) {
    return group.isEmpty() ? QStringLiteral("(No group)") : DoubleAmpersands(group);
}

TButtonLayout LayoutButtons(const TScaledMetrics& m, const QStringList& groups, int headerHeight,
                            int workAreaHeight, int setupHeight, int scrollBarWidth) {
    TButtonLayout layout;
    // Fewer than one column would put every button in a column past the
    // end; the grid always has at least one.
    const int columns = std::max(1, m.C);
    layout.WindowWidth = columns * m.W + (columns - 1) * m.S + 2 * m.M + m.I;
    layout.ScrollBoxWidth = layout.WindowWidth - 2 * m.M;
    layout.Buttons.reserve(groups.size());

    // Starting at -5, the first header's 3 puts it at top -2.
    int top = -5;
    int col = 0;
    QString previous;
    for (const QString& group : groups) {
        if (group != previous) {
            // A group that follows a partly filled row first closes that row, adding its height
            // and the spacing, then 3.
            top += col > 0 ? m.H + m.S + 3 : 3;
            layout.Headers.push_back({group, top});
            previous = group;
            top += headerHeight + m.S;
            col = 0;
        }
        // Worked example: with indent 10, width 80 and spacing 5, the columns start at 10, 95 and
        // 180.
        const int left = col == 0 ? m.I : layout.Buttons.back().Left + m.W + m.S;
        layout.Buttons.push_back({left, top, col});
        if (col == columns - 1) {
            col = 0;
            top += m.H + m.S;
        } else {
            ++col;
        }
    }

    const int contentHeight = layout.Buttons.empty() ? 0 : layout.Buttons.back().Top + m.H;
    // Needed height: the content, four margins, the setup height and one pixel.
    const int needed = contentHeight + 4 * m.M + setupHeight + 1;
    if (needed > workAreaHeight) {
        // When scrolling, the window takes the work area's height and widens by the scroll bar
        // plus a margin.
        layout.Scrolls = true;
        layout.WindowWidth += scrollBarWidth + m.M;
        layout.ScrollBoxWidth += scrollBarWidth + m.M;
        layout.WindowHeight = workAreaHeight;
        layout.ScrollBoxHeight = workAreaHeight - setupHeight - 4 * m.M;
    } else {
        layout.ScrollBoxHeight = contentHeight;
        layout.WindowHeight = needed;
    }
    return layout;
}
