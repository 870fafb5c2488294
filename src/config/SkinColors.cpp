#include "config/SkinColors.h"

#include <QRegularExpression>

TSkinColors ParseSkinColors(const QString& styleSheet) {
    static const QRegularExpression block(QStringLiteral(R"(/\*\s*tabrino-skin\b(.*?)\*/)"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression entry(QStringLiteral(R"(^\s*([A-Za-z0-9_-]+)\s*:\s*(#[0-9A-Fa-f]{6})\s*;?\s*$)"));

    TSkinColors colors;
    const QRegularExpressionMatch found = block.match(styleSheet);
    if (!found.hasMatch()) return colors;
    const QStringList lines = found.captured(1).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString& line : lines) {
        const QRegularExpressionMatch m = entry.match(line);
        if (m.hasMatch()) colors.insert(m.captured(1).toLower(), QColor::fromString(m.captured(2)));
    }
    return colors;
}
