/*
 * Computes the bottom bar's rectangles and points from the window size, margin, dpi and measured
 * label sizes, scaling 96-dpi lengths with MulDiv.
 */
#include "layout/BottomBarLayout.h"

#include "config/Scaling.h"

// At 144 dpi: MulDiv(22, 144, 96) = 33.
int BottomButtonHeight(int ppi) { return MulDiv(22, ppi, 96); }

int UpdateNoticeFontPixels(int ppi) { return MulDiv(11, ppi, 96); }

TBottomBarLayout LayoutBottomBar(const TBottomBarInput& in, const QString& version) {
    TBottomBarLayout out;
    const int bw = MulDiv(24, in.Ppi, 96);
    const int bh = BottomButtonHeight(in.Ppi);
    const int gap = MulDiv(5, in.Ppi, 96);
    const int m = in.Margin;

    // The panel starts 20 left of the window and is 40 wider, 20 past each edge; its top is bh +
    // 2m above the window's bottom.
    out.Panel = QRect(-20, in.WindowHeight - bh - 2 * m, in.WindowWidth + 40, 300);
    // Subtracting 20 undoes the overhang: the button's right edge lands m inside the window's
    // right edge.
    out.Setup = QRect(out.Panel.width() - 20 - m - bw, m + 1, bw, bh);
    out.Add = QRect(out.Setup.left() - gap - bw, out.Setup.top(), bw, bh);
    // right() + 1 is the exclusive edge, so CancelMove ends where Setup ends.
    out.CancelMove = QRect(out.Setup.right() + 1 - in.CancelMoveWidth, out.Setup.top(), in.CancelMoveWidth, bh);
    out.Update1 = QPoint(out.Add.left() - in.Update1Width - 10, m - MulDiv(3, in.Ppi, 96));
    out.Update2 = QPoint(out.Add.left() - in.Update2Width - 10, m + MulDiv(11, in.Ppi, 96));
    // At 96 dpi: 11 - (-3) = 14.
    out.UpdateLineHeight = out.Update2.y() - out.Update1.y();
    out.ProductCaption = QStringLiteral("<FONT FACE=\"Open Sans\" SIZE=\"%1\"><B>TABRINO</B> </FONT>"
                                        "<FONT FACE=\"Open Sans\" SIZE=\"%2\">v%3</FONT>")
                             .arg(MulDiv(22, in.Ppi, 96))
                             .arg(MulDiv(15, in.Ppi, 96))
                             .arg(version);
    // Centred in the bar's height 2m + bh, one pixel lower.
    out.ProductLabel =
        QPoint(m + 20, RoundHalfEven((2.0 * m + bh) / 2.0 - in.ProductLabelHeight / 2.0) + 1);
    return out;
}
