#include "config/SyncPositionKey.h"

namespace {

constexpr int kBase = 62;
constexpr qsizetype kMaxKeyLength = 4096;
const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

int Digit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'A' && u <= u'Z') return u - u'A' + 10;
    if (u >= u'a' && u <= u'z') return u - u'a' + 36;
    return -1;
}

QChar DigitChar(int digit) { return QLatin1Char(kDigits[digit]); }

// A fraction strictly between a and b (b empty: 1), a < b.
QString Midpoint(const QString& a, const QString& b) {
    if (!b.isEmpty()) {
        // A shared start is kept; a is read as padded with zeros.
        qsizetype n = 0;
        while (n < b.size() && (n < a.size() ? a.at(n) : QLatin1Char('0')) == b.at(n)) ++n;
        if (n > 0) return b.left(n) + Midpoint(a.mid(n), b.mid(n));
    }
    const int da = a.isEmpty() ? 0 : Digit(a.at(0));
    const int db = b.isEmpty() ? kBase : Digit(b.at(0));
    if (db - da > 1) return QString(DigitChar((da + db) / 2));
    // Neighbouring first digits: b's first digit alone lies between when b
    // goes on; else a's first digit with a fraction above a's rest.
    if (b.size() > 1) return b.left(1);
    return DigitChar(da) + Midpoint(a.mid(1), QString());
}

// A key after a: its first digit that can grow, grown.
QString KeyAfter(const QString& a) {
    for (qsizetype i = 0; i < a.size(); ++i)
        if (Digit(a.at(i)) < kBase - 1) return a.left(i) + DigitChar(Digit(a.at(i)) + 1);
    return a + Midpoint(QString(), QString());
}

// A key before b: its first digit that can shrink without ending in zero.
QString KeyBefore(const QString& b) {
    for (qsizetype i = 0; i < b.size(); ++i)
        if (Digit(b.at(i)) >= 2) return b.left(i) + DigitChar(Digit(b.at(i)) - 1);
    return Midpoint(QString(), b);
}

QString Between(const QString& before, const QString& after) {
    if (before.isEmpty()) return after.isEmpty() ? Midpoint(QString(), QString()) : KeyBefore(after);
    if (after.isEmpty() || before >= after) return KeyAfter(before);
    return Midpoint(before, after);
}

void Spread(const QString& before, const QString& after, size_t count, std::vector<QString>& keys) {
    if (count == 0) return;
    const QString middle = Between(before, after);
    Spread(before, middle, count / 2, keys);
    keys.push_back(middle);
    Spread(middle, after, count - count / 2 - 1, keys);
}

}  // namespace

QString KeyBetween(const QString& before, const QString& after, const QString& salt) {
    const QString key = Between(before, after);
    QString salted = key;
    for (qsizetype i = 0; i < salt.size() && i < 2; ++i)
        if (Digit(salt.at(i)) >= 0) salted += salt.at(i);
    while (salted.endsWith(QLatin1Char('0'))) salted.chop(1);
    if (salted.size() > key.size() && (after.isEmpty() || salted < after) && salted.size() <= kMaxKeyLength)
        return salted;
    return key;
}

std::vector<QString> KeysBetween(const QString& before, const QString& after, size_t count) {
    std::vector<QString> keys;
    keys.reserve(count);
    Spread(before, after, count, keys);
    return keys;
}

bool IsPositionKey(const QString& text) {
    if (text.isEmpty() || text.size() > kMaxKeyLength || text.endsWith(QLatin1Char('0'))) return false;
    for (const QChar c : text)
        if (Digit(c) < 0) return false;
    return true;
}
