#pragma once
// The margins and spacings of a dialog's layouts, given at 96 dpi and set
// again whenever the dialog shows on a monitor of another dpi.

#include <vector>

class QLayout;

class TScaledLayouts {
public:
    // A grid's columns stand columnSpacing apart; -1: as far as its rows.
    QLayout* Track(QLayout* layout, int margin, int spacing, int columnSpacing = -1);
    void Apply(int ppi) const;

private:
    struct TTracked {
        QLayout* Layout;
        int Margin, Spacing, ColumnSpacing;  // at 96 dpi
    };
    std::vector<TTracked> layouts_;
};
