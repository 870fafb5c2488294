/*
 * Tests the version helpers that decide whether a version text from the web is newer than the
 * running one. TakeVersionNumber peels the leading number off a text. IsVersionText gates which
 * texts count as versions at all. CompareVersions orders two versions number by number.
 * WebVersionGreater combines these against "1.1.3", which must equal AppVersion().
 */
#include "updates/VersionCompare.h"

#include <gtest/gtest.h>

TEST(VersionCompare, AgainstTheRunningVersion) {
    struct Case {
        const char* web;
        bool greater;
    } cases[] = {
        {"1.1.4", true},  {"1.2", true},     {"2", true},     {"1.1.10", true}, {"01.01.04", true},
        {" 1.1.4\n", true}, {"1.1.3", false}, {"1.1", false},  {"1.1.3.1", false}, {"1.0.9", false},
        {"", false},      {"v1.1.4", false}, {"1..2", false}, {"1.a.3", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebVersionGreater(QString::fromLatin1(c.web), QStringLiteral("1.1.3")), c.greater) << c.web;
    // Ties the literal used above to the running version, so the cases really test against it.
    EXPECT_EQ(AppVersion(), QStringLiteral("1.1.3"));
}

// The first number goes into n and is cut off with its dot. Taking the last number leaves "0"
// rather than empty text.
TEST(VersionCompare, TakeVersionNumberLeavesTheRestOrZero) {
    QString text = QStringLiteral("12.3.4");
    qint32 n = 0;
    ASSERT_TRUE(TakeVersionNumber(text, n));
    EXPECT_EQ(n, 12);
    EXPECT_EQ(text, QStringLiteral("3.4"));
    text = QStringLiteral("7");
    ASSERT_TRUE(TakeVersionNumber(text, n));
    EXPECT_EQ(n, 7);
    EXPECT_EQ(text, QStringLiteral("0"));
    // 99999999999 is past the qint32 maximum of 2147483647, so the call must fail rather than
    // wrap.
    text = QStringLiteral("99999999999.1");
    EXPECT_FALSE(TakeVersionNumber(text, n));
}

// At most nine digits per number: "123456789.0" passes, but "1234567890" fails although it would
// fit in a qint32. Whitespace is allowed only at the two ends, so "1 .1.4" and "1.1.4\n1.1.5"
// fail.
TEST(VersionCompare, AVersionTextIsOneToFourNumbersAndNothingElse) {
    for (const char* good : {"1.1.4", " 1.1.4\r\n", "2", "1.2.3.4", "123456789.0", "01.01.04"})
        EXPECT_TRUE(IsVersionText(QString::fromLatin1(good))) << good;
    const char* bad[] = {"",          "1.2.3.4.5",  "1234567890", "1..4",     "1.1.4.",       "-1.1.4",
                         "+1.1.4",    "v1.1.4",     "1.1.4\n1.1.5", "1.1.4\tx", "1.1.4?",       "1.1.4#",
                         "1.1.4.*",   "1.1.4\"",    "<b>1.1.4</b>", "1.1.4/../../x", "C:1.1.4", "1 .1.4"};
    for (const char* text : bad) EXPECT_FALSE(IsVersionText(QString::fromLatin1(text))) << text;
    // A right-to-left override, invalid UTF-8 and digits of other scripts.
    EXPECT_FALSE(IsVersionText(QStringLiteral("1.1.4\u202e")));
    EXPECT_FALSE(IsVersionText(QString::fromUtf8("1.1.4\xff")));
    EXPECT_FALSE(IsVersionText(QStringLiteral("\uff11.1.4")));
}

TEST(VersionCompare, CompareVersionsUsesEveryNumber) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"1.1.4", "1.1.4", 0}, {"1.1.4", "1.1.5", -1}, {"1.1.10", "1.1.9", 1}, {"1.1", "1.1.0", 0},
        {"1.1.3.1", "1.1.3", 1}, {"2", "1.9.9.9", 1}, {"01.1.4", "1.1.4", 0},
    };
    for (const Case& c : cases) {
        const int result = CompareVersions(QString::fromLatin1(c.a), QString::fromLatin1(c.b));
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " " << c.b;
    }
}
