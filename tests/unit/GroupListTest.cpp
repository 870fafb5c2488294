/*
 * JoinGroups wraps each name in double quotes and joins them with commas, giving an empty string
 * for no lines or a lone "(No groups)" line. SplitGroups turns that text back into the same names,
 * even when they hold commas or quotes.
 */
#include "config/GroupList.h"

#include <gtest/gtest.h>

TEST(GroupList, JoinQuotesAndCommaJoins) {
    struct Case {
        QStringList lines;
        QString groups;
    } cases[] = {
        {{"A", "B"}, "\"A\",\"B\""},
        {{"My Applications"}, "\"My Applications\""},
        {{"(No groups)"}, ""},
        {{}, ""},
        {{"(No groups)", "A"}, "\"(No groups)\",\"A\""},
        {{"a, b"}, "\"a, b\""},
    };
    for (const Case& c : cases) EXPECT_EQ(JoinGroups(c.lines), c.groups) << c.groups.toStdString();
}

TEST(GroupList, JoinedListsSplitBack) {
    for (const QStringList& lines : {QStringList{"Work", "Play & Fun", "x,y"}, QStringList{"say \"hi\""}})
        EXPECT_EQ(SplitGroups(JoinGroups(lines)), lines);
}
