/*
 * Remembers each layout's margin and spacings at 96 dpi, and Apply sets them all again for a given
 * dpi, with grids getting separate column and row spacing.
 */
#include "ui/ScaledLayouts.h"

#include "config/Scaling.h"

#include <QGridLayout>

QLayout* TScaledLayouts::Track(QLayout* layout, int margin, int spacing, int columnSpacing) {
    // A negative columnSpacing copies spacing.
    layouts_.push_back({layout, margin, spacing, columnSpacing < 0 ? spacing : columnSpacing});
    return layout;
}

void TScaledLayouts::Apply(int ppi) const {
    for (const TTracked& t : layouts_) {
        const int m = MulDiv(t.Margin, ppi, 96);
        t.Layout->setContentsMargins(m, m, m, m);
        if (auto* grid = qobject_cast<QGridLayout*>(t.Layout)) {
            grid->setHorizontalSpacing(MulDiv(t.ColumnSpacing, ppi, 96));
            grid->setVerticalSpacing(MulDiv(t.Spacing, ppi, 96));
        } else {
            t.Layout->setSpacing(MulDiv(t.Spacing, ppi, 96));
        }
    }
}
