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
#include <QString>

using TSkinColors = QHash<QString, QColor>;

// The colours of the first "tabrino-skin" block in the style sheet; empty
// when there is none. Keys come back in lower case.
TSkinColors ParseSkinColors(const QString& styleSheet);

// The key every skin must declare.
inline const QString SkinButtonTextKey = QStringLiteral("button-text");
