/*
 * Converts between the Groups setting value and a list of group names. SplitGroups reads quoted
 * items, with doubled quotes, and unquoted items up to a comma. JoinGroups quotes each name, so a
 * joined list splits back into the same names.
 */
#include "config/GroupList.h"

QStringList SplitGroups(const QString& groups) {
    QStringList names;
    const qsizetype n = groups.size();
    qsizetype i = 0;
    while (i < n) {
        QString name;
        if (groups.at(i) == QLatin1Char('"')) {
            // Quoted: runs to the next lone quote; two quotes stand for one.
            ++i;
            while (i < n) {
                if (groups.at(i) == QLatin1Char('"')) {
                    // A quote followed by another quote is an escaped quote, so "a""b" gives a"b.
                    if (i + 1 < n && groups.at(i + 1) == QLatin1Char('"')) {
                        name += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                name += groups.at(i++);
            }
        } else {
            // An unquoted item keeps its spaces and any quotes as they stand. When no comma is
            // left, it runs to the end of the value.
            const qsizetype comma = groups.indexOf(QLatin1Char(','), i);
            const qsizetype end = comma < 0 ? n : comma;
            name = groups.mid(i, end - i);
            i = end;
        }
        names.append(name);
        if (i < n && groups.at(i) == QLatin1Char(',')) {
            ++i;
            if (i == n) names.append(QString());  // a trailing comma adds an empty name
        }
    }
    return names;
}

QString JoinGroups(const QStringList& lines) {
    // An empty list also gives an empty value, because joining no items yields an empty string.
    if (lines.size() == 1 && lines.first() == NoGroupsLine) return QString();
    QStringList quoted;
    for (const QString& line : lines) {
        QString name = line;
        name.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        quoted << QLatin1Char('"') + name + QLatin1Char('"');
    }
    return quoted.join(QLatin1Char(','));
}
