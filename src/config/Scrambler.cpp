/*
 * Scrambles text with a key of at least 16 distinct alphabet characters, and reverses it. Each
 * character becomes two key characters, chosen from a rotor that turns one step after each pick.
 * Random filler, drawn only from alphabet characters outside the key, surrounds these pairs.
 * UnscrambleText drops every character not in the key and reads the pairs back through the same
 * rotor sequence.
 */
#include "config/Scrambler.h"

#include <QRandomGenerator>
#include <algorithm>
#include <stdexcept>

const QString ScrambleAlphabet =
    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+-");

namespace {

void RotateRight(QString& rotor) {
    const QChar last = rotor.back();
    rotor.chop(1);
    rotor.prepend(last);
}

// n characters of the pool, none repeated within one call.
QString RandomFillerText(QString pool, int n) {
    QString filler;
    auto* random = QRandomGenerator::global();
    for (int i = 0; i < n && !pool.isEmpty(); ++i) {
        const qsizetype pick = random->bounded(int(pool.size()));
        filler += pool.at(pick);
        pool.remove(pick, 1);
    }
    return filler;
}

}  // namespace

bool IsValidScrambleKey(const QString& key) {
    if (key.size() < 16) return false;
    for (qsizetype i = 0; i < key.size(); ++i) {
        if (!ScrambleAlphabet.contains(key.at(i))) return false;
        if (key.indexOf(key.at(i), i + 1) >= 0) return false;
    }
    return true;
}

qsizetype FirstUnscramblableChar(const QString& text, const QString& key) {
    // A character c uses c / 16 as an index into the key, so c must stay below 16 × the key
    // length. With 16 key characters, the limit is 256.
    const auto limit = char16_t(std::min<qsizetype>(16 * key.size(), 0xFFFF));
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i).unicode() >= limit) return i;
    return -1;
}

QString ScrambleText(const QString& plain, const QString& key, int minFill, int maxFill) {
    if (minFill > maxFill) std::swap(minFill, maxFill);
    minFill = std::max(minFill, 0);
    maxFill = std::min(maxFill, 100);
    if (!IsValidScrambleKey(key)) return QString();
    if (FirstUnscramblableChar(plain, key) >= 0)
        throw std::invalid_argument("text holds a character the key cannot carry");

    QString pool = ScrambleAlphabet;
    for (const QChar c : key) pool.remove(c);

    QString rotor = key;
    QString keyChars;
    keyChars.reserve(plain.size() * 2);
    for (const QChar ch : plain) {
        const char16_t c = ch.unicode();
        // For 'A' (65) and a fresh rotor, 65 % 16 = 1 picks rotor[1] and the rotor turns. Then 65
        // / 16 = 4 picks rotor[4] of the turned rotor, and the rotor turns again.
        keyChars += rotor.at(c % 16);
        RotateRight(rotor);
        keyChars += rotor.at(c / 16);
        RotateRight(rotor);
    }

    auto* random = QRandomGenerator::global();
    // Each gap gets minFill to maxFill − 1 filler characters, or just minFill when the two are
    // equal. The leading gap gets one more. A gap is cut short when the pool runs out.
    auto extra = [&] { return maxFill > minFill ? int(random->bounded(maxFill - minFill)) : 0; };
    QString result = RandomFillerText(pool, extra() + minFill + 1);
    for (const QChar c : keyChars) {
        result += c;
        result += RandomFillerText(pool, extra() + minFill);
    }
    return result;
}

QString UnscrambleText(const QString& scrambled, const QString& key) {
    const QString failed(QChar(0x0001));
    if (!IsValidScrambleKey(key)) return failed;
    QString kept;
    for (const QChar c : scrambled)
        if (key.contains(c)) kept += c;
    // Key characters come in pairs, so an odd count cannot be decoded and returns the failed
    // value.
    if (kept.size() % 2 != 0) return failed;

    QString rotor = key;
    QString plain;
    plain.reserve(kept.size() / 2);
    for (qsizetype i = 0; i < kept.size(); i += 2) {
        const qsizetype lo = rotor.indexOf(kept.at(i));
        RotateRight(rotor);
        const qsizetype hi = rotor.indexOf(kept.at(i + 1));
        RotateRight(rotor);
        plain += QChar(char16_t(lo + 16 * hi));
    }
    return plain;
}
