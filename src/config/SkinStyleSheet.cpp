/*
 * Rewrites a style sheet by copying the text between url() matches as it is and splicing in each
 * resolved path.
 */
#include "config/SkinStyleSheet.h"

#include <QDir>
#include <QRegularExpression>

QString ResolveSkinUrls(const QString& styleSheet, const QString& folder) {
    // \1 makes the closing quote the same as the opening one, or absent when there is none.
    static const QRegularExpression url(QStringLiteral(R"(url\(\s*(["']?)([^"')]*)\1\s*\))"));
    const QDir dir(folder);
    QString out;
    qsizetype last = 0;
    for (auto it = url.globalMatch(styleSheet); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString path = m.captured(2).trimmed();
        // A skipped match is not copied here; `last` stays put, so the next splice or the final
        // tail copies it unchanged.
        if (path.isEmpty() || path.startsWith(QLatin1Char(':')) || QDir::isAbsolutePath(path)) continue;
        out += QStringView(styleSheet).mid(last, m.capturedStart() - last);
        out += QStringLiteral("url(\"%1\")").arg(QDir::cleanPath(dir.absoluteFilePath(path)));
        last = m.capturedEnd();
    }
    out += QStringView(styleSheet).mid(last);
    return out;
}
