#pragma once
#include <QString>

// A font as the settings hold it: name, size in points at 96 dpi, styles.
// The windows turn it into a QFont themselves.
struct TFontSpec {
    QString Name = QStringLiteral("Open Sans");
    int Size = 10;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikeout = false;

    bool operator==(const TFontSpec&) const = default;
};
