#pragma once
// A skin is a Qt style sheet. The few colours that the code draws itself
// (header rules, spacer frames, the sample frame) cannot be read back from a
// style sheet, so each skin declares them in a comment block of its own:
//
//   /* tabrino-skin
//      button-text: #1F1F1F
//      window: #FFFFFF
//   */
//
// One "key: #RRGGBB" a line; keys are case-insensitive. Lines of another
// shape are skipped, so a skin with a typo still loads; a key given twice
// keeps its last value.

#include <QColor>
#include <QHash>
#include <QPalette>
#include <QString>

using TSkinColors = QHash<QString, QColor>;

// The colours of the first "tabrino-skin" block in the style sheet; empty
// when there is none. Keys come back in lower case.
TSkinColors ParseSkinColors(const QString& styleSheet);

// The key every skin must declare.
inline const QString SkinButtonTextKey = QStringLiteral("button-text");

// The palette for what the style draws without the style sheet's help
// (check marks, arrows, link colours, inherited text): the base palette with
// every declared role replaced. Keys are the role names in lower case with
// dashes ("window-text", "highlighted-text", "tooltip-base", ...);
// "disabled-text" is the text of disabled controls.
QPalette SkinPalette(const TSkinColors& colors, const QPalette& base);
