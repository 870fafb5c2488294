#include "updates/VersionCompare.h"

#include "generated/Version.h"

namespace {

// Removes every character with code 32 or below at both ends.
QString TrimControls(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start].unicode() <= 32) ++start;
    while (end > start && text[end - 1].unicode() <= 32) --end;
    return text.mid(start, end - start);
}

}  // namespace

QString AppVersion() { return QStringLiteral(TABRINO_VERSION); }

bool TakeVersionNumber(QString& text, qint32& number) {
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    const QString numberText = dot < 0 ? text : text.left(dot);
    text = dot < 0 ? QString() : text.mid(dot + 1);
    if (text.isEmpty()) text = QStringLiteral("0");
    // Optional sign and decimal digits only, as the standard conversion reads.
    for (qsizetype i = 0; i < numberText.size(); ++i) {
        const QChar c = numberText[i];
        const bool sign = i == 0 && (c == QLatin1Char('+') || c == QLatin1Char('-'));
        if (!sign && !(c >= QLatin1Char('0') && c <= QLatin1Char('9'))) return false;
    }
    bool ok = false;
    number = numberText.toInt(&ok, 10);
    return ok;
}

bool WebVersionGreater(QString WebVersion, QString CurrentVersion) {
    WebVersion = TrimControls(WebVersion);
    CurrentVersion = TrimControls(CurrentVersion);
    for (int step = 0; step < 3; ++step) {
        qint32 web = 0;
        qint32 current = 0;
        if (!TakeVersionNumber(WebVersion, web)) return false;
        if (!TakeVersionNumber(CurrentVersion, current)) return false;
        if (current < web) return true;
        if (current > web) return false;
    }
    return false;
}

bool IsSafeVersionText(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'/' || u == u'\\' || u == u':') return false;
        if (u == u' ' || u == u'\t' || u == u'\r' || u == u'\n') continue;
        if (u < 32 || u == 127 || c.category() == QChar::Other_Control) return false;
    }
    return true;
}
