#include "updates/VersionCompare.h"

#include "generated/Version.h"

#include <QStringList>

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

// Checked by hand, not with QRegularExpression: the update threads call this,
// and a match leaves a thread_local behind whose destructor MinGW runs on
// already freed storage when the thread ends.
bool IsExactVersionText(const QString& text) {
    const QStringList numbers = text.split(QLatin1Char('.'));
    if (numbers.size() > 4) return false;
    for (const QString& number : numbers) {
        if (number.isEmpty() || number.size() > 9) return false;
        for (const QChar c : number)
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    }
    return true;
}

bool IsVersionText(const QString& text) { return IsExactVersionText(TrimControls(text)); }

int CompareVersions(const QString& a, const QString& b) {
    const QStringList left = TrimControls(a).split(QLatin1Char('.'));
    const QStringList right = TrimControls(b).split(QLatin1Char('.'));
    for (qsizetype i = 0; i < qMax(left.size(), right.size()); ++i) {
        // Nine digits fit an int.
        const int l = i < left.size() ? left[i].toInt() : 0;
        const int r = i < right.size() ? right[i].toInt() : 0;
        if (l != r) return l < r ? -1 : 1;
    }
    return 0;
}
