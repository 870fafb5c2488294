/*
 * Tests how update downloads are named, recognized and found again. VersionDigits reduces a
 * fetched version to its digits. InstallerFileName and ReusableInstaller build and pick names of
 * the form Tabrino<digits>_<number>.<ext>. IsInstallerName and IsDownloadName decide which files
 * of the folder belong to one installer kind. InstallerAddress builds the server address, and the
 * Windows and Debian kinds use different name patterns.
 */
#include "updates/DownloadNaming.h"

#include <gtest/gtest.h>

TEST(DownloadNaming, NamesAndAddressFromTheVersion) {
    const QString V = VersionDigits(QStringLiteral("1.1.4"));
    EXPECT_EQ(V, QStringLiteral("114"));
    const auto windows = TInstallerKind::WindowsSetup;
    const auto debian = TInstallerKind::DebianPackage;
    // 4294967295 is the largest 32-bit unsigned value and must be written out in full, not wrapped
    // or signed.
    EXPECT_EQ(InstallerFileName(V, 4294967295u, windows), QStringLiteral("Tabrino114_4294967295.exe"));
    EXPECT_EQ(InstallerFileName(V, 7, debian), QStringLiteral("Tabrino114_7.deb"));
    EXPECT_TRUE(IsInstallerName(QStringLiteral("Tabrino114_7.exe"), windows));
    // The extension alone decides the kind: an .exe name is not a Debian installer.
    EXPECT_FALSE(IsInstallerName(QStringLiteral("Tabrino114_7.exe"), debian));
    EXPECT_TRUE(IsInstallerName(QStringLiteral("Tabrino114_7.deb"), debian));
    // The match is case-sensitive: a lowercase prefix is not an installer name.
    EXPECT_FALSE(IsInstallerName(QStringLiteral("tabrino114_7.deb"), debian));
    // What a clean-up may take: downloads and the manifests kept beside them,
    // never another file of the folder.
    for (const char* name : {"Tabrino114_7.deb", "Tabrino114_7.deb.manifest", "Tabrino114_7.deb.manifest.new"})
        EXPECT_TRUE(IsDownloadName(QString::fromLatin1(name), debian)) << name;
    // A different kind's installer and any other suffix, such as .sig, are not downloads of this
    // kind.
    for (const char* name : {"newest-seen", "notes.txt", "Tabrino114_7.exe", "Tabrino114_7.deb.sig"})
        EXPECT_FALSE(IsDownloadName(QString::fromLatin1(name), debian)) << name;
    // The Windows address uses the version digits, while the Debian one keeps the dotted version;
    // the trailing line break of the fetched text is dropped in both.
    EXPECT_EQ(InstallerAddress(QStringLiteral("https://example.test/update/"), QStringLiteral("1.1.4\n"), windows),
              QStringLiteral("https://example.test/update/TabrinoSetup114.exe"));
    EXPECT_EQ(InstallerAddress(QStringLiteral("https://example.test/update/"), QStringLiteral("1.1.4\n"), debian),
              QStringLiteral("https://example.test/update/tabrino_1.1.4_amd64.deb"));
    // Blanks and line breaks around the fetched text would break the address.
    EXPECT_EQ(VersionDigits(QStringLiteral(" 1.1.4\r\n")), QStringLiteral("114"));
}

// Among names of the asked version, the largest number wins, and a non-numeric number is taken
// only when no numeric one exists.
TEST(DownloadNaming, ReusesTheLargestNumberOfTheSameVersion) {
    struct Case {
        QStringList names;
        const char* expected;
    } cases[] = {
        {{"Tabrino114_70.exe", "Tabrino114_500.exe", "Tabrino115_900.exe"}, "Tabrino114_500.exe"},
        {{"Tabrino114_abc.exe"}, "Tabrino114_abc.exe"},
        {{"Tabrino114_abc.exe", "Tabrino114_2.exe"}, "Tabrino114_2.exe"},
        // Compared unsigned: a number above 2^31 wins over a small one.
        {{"Tabrino114_5.exe", "Tabrino114_-1.exe"}, "Tabrino114_-1.exe"},
        {{"Tabrino1145_9.exe", "tabrino114_9.exe"}, ""},
        {{}, ""},
    };
    // "Tabrino1145_" must not match version "114" by prefix, and no match or an empty list gives
    // an empty string.
    for (const Case& c : cases)
        EXPECT_EQ(ReusableInstaller(c.names, QStringLiteral("114")), QString::fromLatin1(c.expected))
            << c.names.join(QLatin1Char(' ')).toStdString();
}
