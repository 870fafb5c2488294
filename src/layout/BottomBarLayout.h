#pragma once
// The bottom bar of the launcher window: the product label on the left, the
// add and settings buttons on the right, the update notice beside them.

#include <QRect>
#include <QString>

struct TBottomBarInput {
    int WindowWidth = 0;
    int WindowHeight = 0;
    int Margin = 0;  // the scaled ButtonMargin
    int Ppi = 96;
    int Update1Width = 0;  // measured widths and heights of the labels
    int Update2Width = 0;
    int ProductLabelHeight = 0;
    int CancelMoveWidth = 0;
};

struct TBottomBarLayout {
    QRect Panel;  // in window coordinates; reaches past the window's edges
    QRect Setup, Add, CancelMove;  // in panel coordinates
    QPoint Update1, Update2, ProductLabel;
    // The height of each line of the update notice: the boxes meet
    // without overlapping.
    int UpdateLineHeight = 0;
    QString ProductCaption;  // in the label's small html subset
};

TBottomBarLayout LayoutBottomBar(const TBottomBarInput& in, const QString& version);

// The height of the bar's buttons at a dpi.
int BottomButtonHeight(int ppi);
// The pixel size of the update notice's font at a dpi.
int UpdateNoticeFontPixels(int ppi);
