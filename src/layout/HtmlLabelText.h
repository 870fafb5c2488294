#pragma once
#include <QString>

// The product label speaks a small html subset: <FONT FACE=".." SIZE="n">
// with SIZE in pixels, and <B>. Qt's rich text reads SIZE as the 1-7 html
// scale, so the subset is turned into the equivalent style spans.
QString HtmlSubsetToRichText(const QString& html);
