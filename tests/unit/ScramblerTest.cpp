/*
 * Checks the text scrambler, which turns each code unit into two key characters mixed with random
 * filler; unscrambling keeps only the key characters and rebuilds the text from their pairs. A key
 * carries code units below 16 times its length. Invalid keys and damaged texts give fixed results,
 * and a code unit too large for the key is located or refused with std::invalid_argument.
 */
#include "config/Scrambler.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {
const QString kKey16 = QStringLiteral("ABCDEFGHIJKLMNOP");
const QString kKey59 = QStringLiteral("q7VnKx2RbTfW0yJ-HcLp9sAeUg5Mk4dQzNi8rGt3hBo1aEvXw6PmSjYDF+l");

// Drops the filler, so that only the characters that carry the text remain, in order, to be read
// in pairs.
QString KeyCharsOnly(const QString& scrambled, const QString& key) {
    QString kept;
    for (QChar c : scrambled)
        if (key.contains(c)) kept += c;
    return kept;
}
}  // namespace

TEST(Scrambler, EachCodeUnitBecomesTwoKeyCharactersThroughTheRotor) {
    // 'A' = 65: position 65 mod 16 = 1 of the key, rotate right, then
    // position 65 div 16 = 4 of "PABCDEFGHIJKLMNO".
    EXPECT_EQ(KeyCharsOnly(ScrambleText("A", kKey16, 0, 5), kKey16), "BD");
    // Here z, q, - and x are not in the key and are passed over, which leaves the pair B, D from
    // above.
    EXPECT_EQ(UnscrambleText("zBqD-x", kKey16), "A");
}

TEST(Scrambler, RoundTripsEveryCarriableCodeUnit) {
    QString all;
    // Covers every code unit from 1 up to 16 × 59 − 1 = 943, the largest that this key can carry.
    for (int c = 1; c < 16 * kKey59.size(); ++c) all += QChar(char16_t(c));
    for (const QString& plain : {QString(), QStringLiteral("-f \"C:\\My Files\\a b.txt\" --x=1"), all}) {
        const QString a = ScrambleText(plain, kKey59, 0, 5);
        EXPECT_EQ(UnscrambleText(a, kKey59), plain);
    }
    // The filler is random: the same text scrambles differently each time.
    EXPECT_NE(ScrambleText("parameters", kKey59, 0, 5), ScrambleText("parameters", kKey59, 0, 5));
}

TEST(Scrambler, FillerRunsStayWithinTheirCounts) {
    for (int run = 0; run < 50; ++run) {
        // The bounds are given as 5, 0. The checks below hold the leading run to 1 to 5 filler
        // characters and each later gap to at most 4.
        const QString s = ScrambleText("abcdef", kKey16, 5, 0);  // swapped bounds are put right
        qsizetype i = 0;
        while (!kKey16.contains(s.at(i))) ++i;
        EXPECT_GE(i, 1);
        EXPECT_LE(i, 5);
        int keyChars = 0;
        while (i < s.size()) {
            ++keyChars;
            qsizetype gap = 0;
            for (++i; i < s.size() && !kKey16.contains(s.at(i)); ++i) ++gap;
            EXPECT_LE(gap, 4);
        }
        // Six letters at two key characters each make 12.
        EXPECT_EQ(keyChars, 12);
        for (QChar c : s) EXPECT_TRUE(ScrambleAlphabet.contains(c));
    }
}

TEST(Scrambler, InvalidKeysAndDamagedTexts) {
    for (const QString& key : {QStringLiteral("ABCDEFGHIJKLMNO"), QStringLiteral("ABCDEFGHIJKLMNOA"),
                               QStringLiteral("ABCDEFGHIJKLMNO|")}) {
        EXPECT_FALSE(IsValidScrambleKey(key)) << key.toStdString();
        EXPECT_EQ(ScrambleText("x", key, 0, 5), "");
        EXPECT_EQ(UnscrambleText("ABAB", key), QString(QChar(1)));
    }
    EXPECT_TRUE(IsValidScrambleKey(kKey59));
    // The key characters B, D and C make three, so the last one has no partner.
    EXPECT_EQ(UnscrambleText("zBqDx C", kKey16), QString(QChar(1)));  // odd number of key characters
    EXPECT_EQ(UnscrambleText("zzqq", kKey16), "");                     // no key characters at all
    EXPECT_EQ(UnscrambleText("", kKey16), "");
}

TEST(Scrambler, RefusesCodeUnitsTheKeyCannotCarry) {
    EXPECT_EQ(FirstUnscramblableChar(QStringLiteral("ok\u0100"), kKey16), 2);  // 256 = 16 x 16
    EXPECT_EQ(FirstUnscramblableChar(QStringLiteral("ok\u00FF"), kKey16), -1);
    // With 59 characters the limit is 944. The é (233) is carried, and the cup at index 5 (9749)
    // is the first code unit refused.
    EXPECT_EQ(FirstUnscramblableChar(QStringLiteral("Caf\u00E9 \u2615"), kKey59), 5);
    EXPECT_THROW(ScrambleText(QStringLiteral("\u2615"), kKey59, 0, 5), std::invalid_argument);
}
