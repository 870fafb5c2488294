#pragma once
// The twelve toolbar and menu glyphs, drawn from an icon font.

#include <QColor>
#include <QIcon>
#include <QString>

namespace glyph {
enum : int {
    CancelMove = 0,
    Edit = 1,
    Delete = 2,
    Add = 3,
    Up = 4,
    Down = 5,
    SearchApp = 6,
    OpenFolder = 7,
    OpenFile = 8,
    Move = 9,
    AddButton = 10,
    Settings = 11,
    Count = 12
};
}

// The font family the glyphs come from.
QString GlyphFontFamily();

// The character that stands for glyph `index` in that font.
QChar GlyphCharacter(int index);

// The glyph as an icon of `size` pixels in a colour. Glyph 0 is drawn at
// 0.8 of the size, as the cancel button wants it smaller.
QIcon GlyphIcon(int index, const QColor& color, int size);
