/*
 * Builds the three entries, whose triggers become the menu's signals. Prepare sets their state,
 * glyphs and font before each showing.
 */
#include "launcher/ButtonMenu.h"

#include "config/Scaling.h"
#include "ui/Fonts.h"
#include "ui/GlyphList.h"

TButtonMenu::TButtonMenu(QWidget* parent) : QMenu(parent) {
    setObjectName(QStringLiteral("popButton"));
    connect(addAction(tr("Edit Button")), &QAction::triggered, this, &TButtonMenu::EditRequested);
    connect(addAction(tr("Move Button")), &QAction::triggered, this, &TButtonMenu::MoveRequested);
    connect(addAction(tr("Delete Button")), &QAction::triggered, this, &TButtonMenu::DeleteRequested);
}

void TButtonMenu::Prepare(bool writable, int ppi) {
    const int size = MulDiv(14, ppi, 96);
    const QColor glyphColor = palette().color(QPalette::Text);
    // The glyphs pair with the actions by position, in the order the constructor added them: Edit,
    // Move, Delete.
    const int glyphs[] = {glyph::Edit, glyph::Move, glyph::Delete};
    const QList<QAction*> items = actions();
    for (qsizetype i = 0; i < items.size(); ++i) {
        items[i]->setEnabled(writable);
        items[i]->setIcon(GlyphIcon(glyphs[i], glyphColor, size));
    }
    setFont(MakeFont(TFontSpec(), MulDiv(10, ppi, 96)));
}
