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
    EXPECT_EQ(AppVersion(), QStringLiteral("1.1.3"));
}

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
    text = QStringLiteral("99999999999.1");
    EXPECT_FALSE(TakeVersionNumber(text, n));
}

TEST(VersionCompare, OnlyTextsThatStayAFileNameAreSafe) {
    EXPECT_TRUE(IsSafeVersionText(QStringLiteral("1.1.4")));
    EXPECT_TRUE(IsSafeVersionText(QStringLiteral(" 1.1.4\r\n")));
    for (const char* bad : {"../1.1.4", "1.1.4/x", "1\\1.4", "C:1.1.4", "1.1.4\x01", "1.1.4\x7f"})
        EXPECT_FALSE(IsSafeVersionText(QString::fromLatin1(bad))) << bad;
}
