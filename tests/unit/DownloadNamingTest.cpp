#include "updates/DownloadNaming.h"

#include <gtest/gtest.h>

TEST(DownloadNaming, NamesAndAddressFromTheVersion) {
    const QString V = VersionDigits(QStringLiteral("1.1.4"));
    EXPECT_EQ(V, QStringLiteral("114"));
    const auto windows = TInstallerKind::WindowsSetup;
    const auto debian = TInstallerKind::DebianPackage;
    EXPECT_EQ(InstallerFileName(V, 4294967295u, windows), QStringLiteral("Tabrino114_4294967295.exe"));
    EXPECT_EQ(InstallerFileName(V, 7, debian), QStringLiteral("Tabrino114_7.deb"));
    EXPECT_EQ(InstallerPattern(windows), QStringLiteral("Tabrino*.exe"));
    EXPECT_EQ(InstallerPattern(debian), QStringLiteral("Tabrino*.deb"));
    EXPECT_EQ(InstallerAddress(QStringLiteral("https://example.test/update/"), QStringLiteral("1.1.4\n"), windows),
              QStringLiteral("https://example.test/update/TabrinoSetup114.exe"));
    EXPECT_EQ(InstallerAddress(QStringLiteral("https://example.test/update/"), QStringLiteral("1.1.4\n"), debian),
              QStringLiteral("https://example.test/update/tabrino_1.1.4_amd64.deb"));
    EXPECT_EQ(DownloadFolder(QStringLiteral("/tmp/")), QStringLiteral("/tmp/Tabrino"));
    // Blanks and line breaks around the fetched text would break the address.
    EXPECT_EQ(VersionDigits(QStringLiteral(" 1.1.4\r\n")), QStringLiteral("114"));
}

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
    for (const Case& c : cases)
        EXPECT_EQ(ReusableInstaller(c.names, QStringLiteral("114")), QString::fromLatin1(c.expected))
            << c.names.join(QLatin1Char(' ')).toStdString();
}
