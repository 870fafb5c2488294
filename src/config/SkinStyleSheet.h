#pragma once
// Qt reads a relative url() in a style sheet against the working folder.
// A skin's images live beside the skin, so relative urls are made absolute
// against the skin's folder before the style sheet is applied.

#include <QString>

// The style sheet with every relative url(...) turned into a quoted path
// inside the folder. Absolute paths and Qt resources (":/...") stay as
// they are.
QString ResolveSkinUrls(const QString& styleSheet, const QString& folder);
