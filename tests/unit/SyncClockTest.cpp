/*
 * Covers three things: TSyncClock stamps made of wall time, counter and device; the random ids
 * from NewSyncId and NewDeviceId; and the position keys from KeyBetween and KeysBetween, compared
 * as plain strings.
 */
#include "config/SyncClock.h"
#include "config/SyncPositionKey.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <algorithm>
#include <random>

// Wall time decides first, then the counter, and the device string breaks ties. So {5,0,B} <
// {5,0,C} < {5,1,A} < {6,0,A}.
TEST(SyncClock, StampsOrderByWallTimeThenCounterThenDevice) {
    const TSyncStamp stamps[] = {{5, 0, "BBBBBBBB"}, {5, 0, "CCCCCCCC"}, {5, 1, "AAAAAAAA"}, {6, 0, "AAAAAAAA"}};
    for (size_t i = 0; i + 1 < std::size(stamps); ++i) EXPECT_LT(stamps[i], stamps[i + 1]) << i;
}

TEST(SyncClock, EveryTickIsLaterThanWhatWasTickedOrReceived) {
    TSyncClock clock("DeviceAA");
    // The first tick takes the given wall time as it is and carries the clock's own device.
    const TSyncStamp a = clock.Tick(1000);
    EXPECT_EQ(a.Wall, 1000);
    EXPECT_EQ(a.Device, "DeviceAA");
    // The wall clock going back or standing still never repeats a stamp.
    const TSyncStamp b = clock.Tick(1000);
    const TSyncStamp c = clock.Tick(900);
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    // A stamp from a machine whose clock is ahead: the next change here comes after it.
    clock.Receive({5000, 7, "DeviceBB"}, 1100);
    // Receiving {5000, 7} at local time 1100 moves the clock up, so the next tick orders after
    // DeviceBB's stamp while still carrying DeviceAA.
    const TSyncStamp d = clock.Tick(1100);
    EXPECT_GT(d, (TSyncStamp{5000, 7, "DeviceBB"}));
    EXPECT_EQ(d.Device, "DeviceAA");
    // One far ahead (a clock set wrong by more than a day) is not followed.
    clock.Receive({1100 + 3LL * 24 * 3600 * 1000, 0, "DeviceCC"}, 1100);
    // A stamp three days ahead is not followed, so the next wall time stays near the local 1200
    // instead of jumping to the received value.
    EXPECT_LT(clock.Tick(1200).Wall, 10000);
}

// The seeded generator makes the first id reproducible. Ids are 16 characters long. IsSyncId
// refuses empty, short and 33-character strings, and any string with a slash, dot, space or
// non-ASCII letter.
TEST(SyncClock, IdsAreRandomTokensOfLettersAndDigits) {
    QRandomGenerator random(7);
    const QString id = NewSyncId(random);
    EXPECT_EQ(id.size(), 16);
    EXPECT_TRUE(IsSyncId(id));
    EXPECT_NE(NewSyncId(random), id);
    EXPECT_TRUE(IsSyncId(NewDeviceId()));
    for (const char* bad : {"", "short", "../../etc/passwd", "abc/defgh", "abcdefg.h", "ABCDEFGH ", "Ünicode12",
                            "123456789012345678901234567890123"})
        EXPECT_FALSE(IsSyncId(QString::fromUtf8(bad))) << bad;
}

// Empty bounds stand for the open ends. Each pair must yield a valid key strictly between its
// bounds, both unsalted and salted with xY. This includes tight pairs such as A and A1, or 001 and
// 01.
TEST(SyncPositionKey, AKeyLiesBetweenItsBoundsAndIsValid) {
    struct Case {
        const char* before;
        const char* after;
    };
    const Case cases[] = {{"", ""},   {"", "V"},     {"V", ""},    {"A", "B"},    {"A", "A1"},  {"z", ""},
                          {"", "1"},  {"", "01"},    {"001", "01"}, {"Az", "B"},  {"zzz", ""},  {"V", "V01"},
                          {"1", "2"}, {"0001", "1"}};
    for (const Case& c : cases) {
        const QString key = KeyBetween(c.before, c.after);
        EXPECT_TRUE(IsPositionKey(key)) << key.toStdString();
        if (*c.before) EXPECT_LT(QString(c.before), key) << c.before << " " << c.after;
        if (*c.after) EXPECT_LT(key, QString(c.after)) << c.before << " " << c.after;
        // Salted keys too.
        const QString salted = KeyBetween(c.before, c.after, "xY");
        EXPECT_TRUE(IsPositionKey(salted));
        if (*c.before) EXPECT_LT(QString(c.before), salted);
        if (*c.after) EXPECT_LT(salted, QString(c.after));
    }
}

// 3000 insertions at random places, each key made between its current neighbours, must leave the
// keys sorted, distinct and at most 12 characters long.
TEST(SyncPositionKey, RandomInsertionsKeepTheOrderAndKeysStayShort) {
    std::mt19937 random(12345);
    std::vector<QString> keys;
    for (int i = 0; i < 3000; ++i) {
        const size_t at = std::uniform_int_distribution<size_t>(0, keys.size())(random);
        const QString before = at > 0 ? keys[at - 1] : QString();
        const QString after = at < keys.size() ? keys[at] : QString();
        keys.insert(keys.begin() + qsizetype(at), KeyBetween(before, after));
    }
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
    const auto longest = std::max_element(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.size() < b.size(); });
    EXPECT_LE(longest->size(), 12);
    // Appending at the end, as adding buttons does, grows slowly.
    QString last;
    for (int i = 0; i < 1000; ++i) last = KeyBetween(last, QString());
    EXPECT_LE(last.size(), 40);  // one more digit per 61 appends
}

// One call fills the gap between B and C with 100000 distinct sorted keys, each no longer than 8
// characters.
TEST(SyncPositionKey, ManyKeysAtOnceAreSpreadAndShort) {
    const std::vector<QString> keys = KeysBetween("B", "C", 100000);
    ASSERT_EQ(keys.size(), 100000u);
    EXPECT_LT(QString("B"), keys.front());
    EXPECT_LT(keys.back(), QString("C"));
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
    for (const QString& key : keys) ASSERT_LE(key.size(), 8) << key.toStdString();
}

// A trailing zero is refused, so V0 is not a key though V is. Empty strings, spaces, slashes, dots
// and non-ASCII letters are refused too, and so is a 5000-character string.
TEST(SyncPositionKey, OnlyDigitsOfTheAlphabetWithoutATrailingZeroAreKeys) {
    for (const char* good : {"V", "0V", "zz1", "Az09a"}) EXPECT_TRUE(IsPositionKey(good)) << good;
    for (const char* bad : {"", "V0", "a b", "a/b", "..", "ä"}) EXPECT_FALSE(IsPositionKey(QString::fromUtf8(bad))) << bad;
    EXPECT_FALSE(IsPositionKey(QString(5000, 'a')));
}
