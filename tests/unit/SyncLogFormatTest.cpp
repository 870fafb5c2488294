/*
 * Checks FormatSyncLog and ParseSyncLog, which write change entries as a header line followed by
 * one line per entry and read them back for one expected device. Any bad line makes ParseSyncLog
 * return no entries at all, with an Error naming the reason.
 */
#include "config/SyncChanges.h"
#include "config/SyncLogFormat.h"

#include <gtest/gtest.h>

namespace {

const QString kDevice = QStringLiteral("DeviceAAAAAAAAAA");
const QString kGroup = QStringLiteral("GroupAAAAAAAAAAA");
const QString kButton = QStringLiteral("ButtonAAAAAAAAAA");

// Every sample stamp carries kDevice, the device ParseSyncLog is told to expect.
TSyncStamp Stamp(qint64 wall, quint32 counter = 0) { return {wall, counter, kDevice}; }

// The sample covers non-ASCII text, a tab, a backslash, quotes and = inside values, an unset
// setting, a removal, a group with no name and an empty place, and a projection.
std::vector<TSyncEntry> Sample() {
    TButtonOption b;
    b.Caption = QString::fromUtf8("Caf\u00e9\ttab \\ back");
    b.Location = "C:\\Program Files\\x.exe";
    b.OpenType = otFile;
    b.StoredParams = "AbCdEf";
    b.RunAsAdmin = true;
    return {
        GroupEntry(Stamp(0), kGroup, QString::fromUtf8("Wörk = \"quoted\""), "V"),
        AddButtonEntry(Stamp(1700000000000), kButton, b, {kGroup, "V"}),
        SettingEntry(Stamp(1700000000000, 1), "Theme", "Windows 10=x"),
        SettingEntry(Stamp(1700000000001), "ColCount", std::nullopt),
        RemoveEntry(Stamp(1700000000002), TSyncTarget::Button, kButton),
        GroupEntry(Stamp(1700000000003), kGroup, std::nullopt, QString()),
        ProjectionEntry(Stamp(1700000000004), "Buttons.cfg", "bytes"),
    };
}

}  // namespace

// Formatting and then parsing must give back equal entries. The newline count shows that no value
// broke a line. In a caption, a tab is written as \t, a backslash is doubled, and é stays as its
// UTF-8 bytes.
TEST(SyncLogFormat, ALogReadsBackAsItWasWritten) {
    const std::vector<TSyncEntry> entries = Sample();
    const QByteArray text = FormatSyncLog(entries);
    EXPECT_TRUE(text.startsWith("TabrinoSyncLog 1\n"));
    EXPECT_EQ(text.count('\n'), qsizetype(entries.size() + 1));  // nothing breaks a line
    const TSyncLogRead read = ParseSyncLog(text, kDevice);
    ASSERT_TRUE(read.Ok()) << read.Error.toStdString();
    EXPECT_EQ(read.Entries, entries);
    EXPECT_TRUE(FormatSyncEntry(entries[1]).contains("caption=Caf\xc3\xa9\\ttab \\\\ back"));
}

// Each case carries a fragment of the Error text it must produce. The cases cover the header, line
// ends, field counts, unknown names, repeated registers, escapes, ids, places, position keys, a
// stamp with a leading zero, a foreign device, the setting named Groups, values on a removal,
// invalid UTF-8 and unknown projection files.
TEST(SyncLogFormat, AnythingMalformedRefusesTheWholeLog) {
    const QByteArray good = FormatSyncLog(Sample());
    const QByteArray entry = "1.0." + kDevice.toUtf8() + "\tbutton\t" + kButton.toUtf8();
    struct Case {
        const char* what;
        QByteArray text;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", "", "empty"},
        {"cut off", good.chopped(1), "whole line"},
        {"other header", "TabrinoSyncLog 2\n", "not a change log"},
        {"blank line", good + "\n", "too few fields"},
        {"unknown target", "TabrinoSyncLog 1\n1.0." + kDevice.toUtf8() + "\tpicture\tX\tname=a\n", "unknown target"},
        {"unknown register", "TabrinoSyncLog 1\n" + entry + "\tcolour=red\n", "unknown register"},
        {"register twice", "TabrinoSyncLog 1\n" + entry + "\tcaption=a\tcaption=b\n", "twice"},
        {"bad escape", "TabrinoSyncLog 1\n" + entry + "\tcaption=a\\x\n", "escape"},
        {"line break in a value", "TabrinoSyncLog 1\n" + entry + "\tcaption=a\\nb\n", "cannot carry"},
        {"pipes in a caption", "TabrinoSyncLog 1\n" + entry + "\tcaption=a||b\n", "cannot carry"},
        {"path as id", "TabrinoSyncLog 1\n1.0." + kDevice.toUtf8() + "\tbutton\t../../x\tcaption=a\n", "malformed id"},
        {"path as a place", "TabrinoSyncLog 1\n" + entry + "\tplace=/etc/passwd V\n", "malformed place"},
        {"bad key", "TabrinoSyncLog 1\n" + entry + "\tplace=" + kGroup.toUtf8() + " V0\n", "malformed place"},
        {"kind", "TabrinoSyncLog 1\n" + entry + "\tkind=Script\n", "unknown kind"},
        {"admin", "TabrinoSyncLog 1\n" + entry + "\tadmin=yes\n", "admin"},
        {"stamp", "TabrinoSyncLog 1\n01.0." + kDevice.toUtf8() + "\tbutton\t" + kButton.toUtf8() + "\tcaption=a\n", "stamp"},
        {"another device", "TabrinoSyncLog 1\n1.0.DeviceBBBBBBBBBB\tbutton\t" + kButton.toUtf8() + "\tcaption=a\n", "another device"},
        {"setting named Groups", "TabrinoSyncLog 1\n1.0." + kDevice.toUtf8() + "\tsetting\tGroups\tvalue=x\n", "setting key"},
        {"removal with values", "TabrinoSyncLog 1\n" + entry + "\tremoved\tcaption=a\n", "malformed register"},
        {"nothing set", "TabrinoSyncLog 1\n" + entry + "\n", "too few fields"},
        {"not UTF-8", "TabrinoSyncLog 1\n" + entry + "\tcaption=\xff\n", "UTF-8"},
        {"projection file", "TabrinoSyncLog 1\n1.0." + kDevice.toUtf8() + "\tprojection\t../x\thash=00\n", "unknown file"},
    };
    for (const Case& c : cases) {
        // Each bad line comes after good entries: none of those may stay.
        const QByteArray text = c.text.startsWith("TabrinoSyncLog 1\n") && c.text.size() > 17
                                    ? good + c.text.mid(17)
                                    : c.text;
        const TSyncLogRead read = ParseSyncLog(text, kDevice);
        EXPECT_FALSE(read.Ok()) << c.what;
        // Entries stays empty even though the good lines before the bad one parsed.
        EXPECT_TRUE(read.Entries.empty()) << c.what;
        EXPECT_TRUE(read.Error.contains(c.reason)) << c.what << ": " << read.Error.toStdString();
    }
}

// A line whose caption alone is MaxSyncEntryBytes long is refused, and so is a log one byte over
// MaxSyncLogBytes, each with its own message.
TEST(SyncLogFormat, SizeLimitsAreKept) {
    const QByteArray entry = "1.0." + kDevice.toUtf8() + "\tbutton\t" + kButton.toUtf8() + "\tcaption=";
    const TSyncLogRead long_ = ParseSyncLog("TabrinoSyncLog 1\n" + entry + QByteArray(MaxSyncEntryBytes, 'a') + "\n", kDevice);
    EXPECT_TRUE(long_.Error.contains("longer than 64 KiB")) << long_.Error.toStdString();
    const TSyncLogRead huge = ParseSyncLog(QByteArray(MaxSyncLogBytes + 1, '\n'), kDevice);
    EXPECT_TRUE(huge.Error.contains("larger than 64 MiB")) << huge.Error.toStdString();
}
