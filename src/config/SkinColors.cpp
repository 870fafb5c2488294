/*
 * Reads a skin's colours out of its marked comment block and lays them onto a palette.
 * ParseSkinColors gives a table of lower-case keys, and SkinPalette looks each role up in that
 * table.
 */
#include "config/SkinColors.h"

#include <QRegularExpression>

#include <utility>

TSkinColors ParseSkinColors(const QString& styleSheet) {
    static const QRegularExpression block(QStringLiteral(R"(/\*\s*tabrino-skin\b(.*?)\*/)"),
                                          QRegularExpression::DotMatchesEverythingOption);
    // A line must hold one key and a six-digit colour and nothing else: "  Window: #1F1F1F;" gives
    // key "window", while "#FFF" or a trailing comment makes the line not match.
    static const QRegularExpression entry(QStringLiteral(R"(^\s*([A-Za-z0-9_-]+)\s*:\s*(#[0-9A-Fa-f]{6})\s*;?\s*$)"));

    TSkinColors colors;
    const QRegularExpressionMatch found = block.match(styleSheet);
    if (!found.hasMatch()) return colors;
    // Splitting on every kind of line end lets the ^ and $ anchors of each entry match whatever
    // line endings the file uses.
    const QStringList lines = found.captured(1).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString& line : lines) {
        const QRegularExpressionMatch m = entry.match(line);
        // insert replaces an earlier value, so the last line for a key wins.
        if (m.hasMatch()) colors.insert(m.captured(1).toLower(), QColor::fromString(m.captured(2)));
    }
    return colors;
}

QPalette SkinPalette(const TSkinColors& colors, const QPalette& base) {
    static const std::pair<const char*, QPalette::ColorRole> roles[] = {
        {"window", QPalette::Window},
        {"window-text", QPalette::WindowText},
        {"base", QPalette::Base},
        {"alternate-base", QPalette::AlternateBase},
        {"text", QPalette::Text},
        {"button", QPalette::Button},
        {"button-text", QPalette::ButtonText},
        {"bright-text", QPalette::BrightText},
        {"highlight", QPalette::Highlight},
        {"highlighted-text", QPalette::HighlightedText},
        {"link", QPalette::Link},
        {"link-visited", QPalette::LinkVisited},
        {"tooltip-base", QPalette::ToolTipBase},
        {"tooltip-text", QPalette::ToolTipText},
        {"placeholder-text", QPalette::PlaceholderText},
    };
    QPalette palette = base;
    for (const auto& [key, role] : roles) {
        const auto it = colors.find(QString::fromLatin1(key));
        if (it != colors.end()) palette.setColor(role, *it);
    }
    // "disabled-text" sets only the Disabled group of the three text roles; the roles set above
    // apply to every colour group.
    const auto disabled = colors.find(QStringLiteral("disabled-text"));
    if (disabled != colors.end()) {
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(QPalette::Disabled, role, *disabled);
    }
    return palette;
}
