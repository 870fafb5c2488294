#include "ui/Fonts.h"

#include "config/Scaling.h"

#include <algorithm>

QFont MakeFont(const TFontSpec& spec, int points) {
    QFont font(spec.Name);
    // A hand-edited size of 0 or less would give Qt's default; keep it legible.
    font.setPixelSize(std::max(1, MulDiv(points, 96, 72)));
    font.setBold(spec.Bold);
    font.setItalic(spec.Italic);
    font.setUnderline(spec.Underline);
    font.setStrikeOut(spec.Strikeout);
    return font;
}

QFont OpenSansPixels(int pixels) {
    QFont font(QStringLiteral("Open Sans"));
    font.setPixelSize(std::max(1, pixels));
    return font;
}
