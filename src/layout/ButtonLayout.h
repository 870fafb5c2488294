#pragma once
// Where the launcher window puts its group headers and buttons: integer
// arithmetic on the settings, the monitor's dpi and work area, and the
// measured heights of the header labels.

#include <QString>
#include <QStringList>
#include <vector>

class TSettings;

// The lengths of the settings at 96 dpi, scaled for one monitor.
struct TScaledMetrics {
    int W = 0, H = 0, S = 0, I = 0, M = 0;  // width, height, spacing, indent, margin
    int C = 0;                              // columns, not scaled
    int ButtonFontSize = 0;                 // points at 96 dpi
    int HeaderFontSize = 0;
};
TScaledMetrics ScaleMetrics(const TSettings& settings, int ppi);

struct THeaderPlace {
    QString Group;  // the group name; "(No group)" is only its caption
    int Top = 0;
};

struct TButtonPlace {
    int Left = 0;
    int Top = 0;
    int ColIndex = 0;
};

struct TButtonLayout {
    std::vector<THeaderPlace> Headers;
    std::vector<TButtonPlace> Buttons;  // one per option, in list order
    int WindowWidth = 0;
    int WindowHeight = 0;
    int ScrollBoxWidth = 0;
    int ScrollBoxHeight = 0;
    int ContentWidth = 0;  // the grid's width; wider than the scroll box when it scrolls sideways
    bool Scrolls = false;  // the scroll box needs its vertical scroll bar
    bool ScrollsSideways = false;  // the grid is wider than the work area
};

// Lays out the options, given in display order by their group names.
// headerHeight: the height of a header label in the header font;
// setupHeight: the height of the bottom bar's buttons; scrollBarWidth: the
// system's scroll bar width. The window never exceeds the work area.
TButtonLayout LayoutButtons(const TScaledMetrics& m, const QStringList& groups, int headerHeight,
                            int workAreaHeight, int setupHeight, int scrollBarWidth, int workAreaWidth);

// The caption of a group's header.
QString HeaderCaption(const QString& group);

// The group whose header is at or above the height y of the grid: the first
// group above the first header, empty when there are no headers. Headers
// are given from the top down.
QString GroupAtHeight(const std::vector<THeaderPlace>& headers, int y);
