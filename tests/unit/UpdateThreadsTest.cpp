#include "updates/UpdateThreads.h"

#include "TempDir.h"
#include "UpdateServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The checker and the download against a local server, with the download
// folder under a temporary folder of the test's own.
class UpdateThreadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir(root.path()).mkpath(QStringLiteral("server"));
        QDir(root.path()).mkpath(QStringLiteral("temp"));
    }

    QString serverFile(const QString& name) const { return root.file(QStringLiteral("server/") + name); }
    QString downloadFolder() const { return root.file(QStringLiteral("temp/Tabrino")); }
    QStringList downloaded() const {
        return QDir(downloadFolder()).entryList(QDir::Files, QDir::Name);
    }
    // A reported path as this test names it: on Windows the threads join with
    // backslashes, the test with slashes.
    static QString Slashed(const QString& path) { return QDir::fromNativeSeparators(path); }

    // The installer under the name the Windows program asks for, or the
    // package under the name Debian's program asks for.
    void Publish(const QString& version, const QByteArray& installer, const QByteArray& signature,
                 TInstallerKind kind = TInstallerKind::WindowsSetup) {
        root.write(QStringLiteral("server/version.txt"), version.toUtf8());
        const QString name = kind == TInstallerKind::WindowsSetup
                                 ? QStringLiteral("server/TabrinoSetup") + QString(version).remove(QLatin1Char('.')) +
                                       QStringLiteral(".exe")
                                 : QStringLiteral("server/tabrino_") + version + QStringLiteral("_amd64.deb");
        root.write(name, installer);
        root.write(name + QStringLiteral(".sig"), signature);
    }

    std::unique_ptr<TWebUpdateThread> MakeChecker(const UpdateServer& server, qint32 waitMs = 600000,
                                                  TInstallerKind kind = TInstallerKind::WindowsSetup) {
        TUpdateSources sources;
        sources.Kind = kind;
        sources.VersionAddress = [url = server.url(QStringLiteral("version.txt"))] { return url; };
        sources.DownloadBase = [url = server.url()] { return url; };
        sources.TempFolder = [temp = root.file(QStringLiteral("temp/"))] { return temp; };
        sources.PublicKey = key.publicKeyBase64();
        sources.CurrentVersion = QStringLiteral("1.1.3");
        sources.WaitBetweenChecksMs = waitMs;
        auto checker = std::make_unique<TWebUpdateThread>(sources);
        checker->OnDownloadReady = [this](const QString& path) { reports << path; };
        return checker;
    }

    // Runs the event loop until the condition holds or the time is up.
    static bool WaitFor(const std::function<bool()>& condition, int ms) {
        QElapsedTimer timer;
        timer.start();
        while (!condition() && timer.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(10);
        }
        return condition();
    }

    TempDir root;
    TestSigningKey key;
    QStringList reports;
};

TEST_F(UpdateThreadsTest, ANewerVersionIsDownloadedVerifiedAndReportedOnce) {
    const QByteArray installer(20000, 'i');
    Publish(QStringLiteral("1.1.4"), installer, key.sign(installer));
    UpdateServer server(root.file(QStringLiteral("server")));
    ASSERT_TRUE(server.started());
    auto checker = MakeChecker(server);
    checker->start(QThread::LowestPriority);

    ASSERT_TRUE(WaitFor([&] { return !reports.isEmpty(); }, 15000));
    WaitFor([] { return false; }, 500);
    checker->Stop();

    ASSERT_EQ(reports.size(), 1);
    const QStringList files = downloaded();
    ASSERT_EQ(files.size(), 2) << files.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Tabrino114_[0-9]+\\.exe$")).match(files[0]).hasMatch());
    EXPECT_EQ(files[1], files[0] + QStringLiteral(".sig"));
    EXPECT_EQ(Slashed(reports[0]), QDir(downloadFolder()).filePath(files[0]));
    QFile file(reports[0]);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), installer);
    EXPECT_FALSE(checker->Downloading);
    const QStringList requests = server.requests();
    EXPECT_EQ(requests.count(QStringLiteral("HEAD /TabrinoSetup114.exe")), 1);
    EXPECT_EQ(requests.count(QStringLiteral("GET /TabrinoSetup114.exe")), 1);
}

#ifndef _WIN32
// Only Linux installs updates from packages.
TEST_F(UpdateThreadsTest, APackageIsFetchedUnderItsDebianNameAndKeptAsADeb) {
    const QByteArray package(20000, 'p');
    Publish(QStringLiteral("1.1.4"), package, key.sign(package), TInstallerKind::DebianPackage);
    UpdateServer server(root.file(QStringLiteral("server")));
    ASSERT_TRUE(server.started());
    QDir(root.path()).mkpath(QStringLiteral("temp/Tabrino"));
    root.write(QStringLiteral("temp/Tabrino/Tabrino114_900.exe"), "an installer for the other system");
    auto checker = MakeChecker(server, 600000, TInstallerKind::DebianPackage);
    checker->start(QThread::LowestPriority);

    ASSERT_TRUE(WaitFor([&] { return !reports.isEmpty(); }, 15000));
    WaitFor([] { return false; }, 500);
    checker->Stop();

    const QStringList files = downloaded();
    ASSERT_EQ(files.size(), 2) << files.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Tabrino114_[0-9]+\\.deb$")).match(files[0]).hasMatch());
    EXPECT_EQ(Slashed(reports[0]), QDir(downloadFolder()).filePath(files[0]));
    EXPECT_EQ(server.requests().count(QStringLiteral("GET /tabrino_1.1.4_amd64.deb")), 1);
    EXPECT_EQ(server.requests().count(QStringLiteral("GET /tabrino_1.1.4_amd64.deb.sig")), 1);
}
#endif

TEST_F(UpdateThreadsTest, ABadSignatureIsNeverReportedAndTheFileIsDeleted) {
    const QByteArray installer(5000, 'i');
    Publish(QStringLiteral("1.1.4"), installer, key.sign("something else"));
    UpdateServer server(root.file(QStringLiteral("server")));
    ASSERT_TRUE(server.started());
    // A short wait between checks, which the failed download must hold.
    auto checker = MakeChecker(server, 50);
    checker->start();

    ASSERT_TRUE(WaitFor(
        [&] { return server.requests().count(QStringLiteral("GET /TabrinoSetup114.exe")) == 8; }, 20000));
    WaitFor([] { return false; }, 500);
    checker->Stop();

    EXPECT_TRUE(reports.isEmpty());
    EXPECT_TRUE(downloaded().isEmpty()) << downloaded().join(QLatin1Char(' ')).toStdString();
    // A failed download holds the checker until it is restarted.
    EXPECT_TRUE(checker->Downloading);
    EXPECT_EQ(server.requests().count(QStringLiteral("GET /version.txt")), 1);
}

TEST_F(UpdateThreadsTest, AfterTheWaitTheServerIsAskedAgainAndAStopEndsTheWait) {
    root.write(QStringLiteral("server/version.txt"), "1.1.3");
    UpdateServer server(root.file(QStringLiteral("server")));
    ASSERT_TRUE(server.started());
    auto checker = MakeChecker(server, 50);
    checker->start();
    EXPECT_TRUE(WaitFor([&] { return server.requests().count(QStringLiteral("GET /version.txt")) >= 3; }, 15000));
    checker->Stop();

    // The ten-minute wait of the program ends at a stop, too.
    auto waiting = MakeChecker(server);
    waiting->start();
    ASSERT_TRUE(WaitFor([&] { return server.requests().count(QStringLiteral("GET /version.txt")) >= 4; }, 10000));
    waiting->Stop();
    EXPECT_TRUE(waiting->isFinished());
}

TEST_F(UpdateThreadsTest, AServerThatRefusesHeadFailsEveryAttempt) {
    const QByteArray installer(5000, 'i');
    Publish(QStringLiteral("1.1.4"), installer, key.sign(installer));
    UpdateServer server(root.file(QStringLiteral("server")), true);
    ASSERT_TRUE(server.started());
    auto checker = MakeChecker(server);
    checker->start();

    ASSERT_TRUE(WaitFor(
        [&] { return server.requests().count(QStringLiteral("HEAD /TabrinoSetup114.exe")) == 8; }, 20000));
    WaitFor([] { return false; }, 500);
    checker->Stop();

    EXPECT_TRUE(reports.isEmpty());
    EXPECT_EQ(server.requests().count(QStringLiteral("GET /TabrinoSetup114.exe")), 0);
}

TEST_F(UpdateThreadsTest, AnEarlierVerifiedInstallerIsReusedWithoutARequest) {
    QDir().mkpath(downloadFolder());
    const QByteArray older = "older", newer = "newer";
    const auto place = [&](const QString& name, const QByteArray& content) {
        root.write(QStringLiteral("temp/Tabrino/") + name, content);
        root.write(QStringLiteral("temp/Tabrino/") + name + QStringLiteral(".sig"), key.sign(content));
    };
    place(QStringLiteral("Tabrino114_70.exe"), older);
    place(QStringLiteral("Tabrino114_500.exe"), newer);
    place(QStringLiteral("Tabrino115_900.exe"), older);
    root.write(QStringLiteral("server/version.txt"), "1.1.4");
    UpdateServer server(root.file(QStringLiteral("server")));
    ASSERT_TRUE(server.started());
    auto checker = MakeChecker(server);
    checker->start();

    ASSERT_TRUE(WaitFor([&] { return !reports.isEmpty(); }, 15000));
    checker->Stop();

    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(Slashed(reports[0]), QDir(downloadFolder()).filePath(QStringLiteral("Tabrino114_500.exe")));
    EXPECT_EQ(server.requests(), QStringList{QStringLiteral("GET /version.txt")});
}

TEST_F(UpdateThreadsTest, AfterARestartEarlierFilesAreIgnoredAndFetchedAfresh) {
    const QByteArray installer(3000, 'n');
    Publish(QStringLiteral("1.1.4"), installer, key.sign(installer));
    QDir().mkpath(downloadFolder());
    root.write(QStringLiteral("temp/Tabrino/Tabrino114_500.exe"), "old");
    root.write(QStringLiteral("temp/Tabrino/Tabrino114_500.exe.sig"), key.sign("old"));
    UpdateServer server(root.file(QStringLiteral("server")));
    ASSERT_TRUE(server.started());
    auto checker = MakeChecker(server);
    checker->start();
    ASSERT_TRUE(WaitFor([&] { return reports.size() == 1; }, 15000));
    EXPECT_TRUE(reports[0].endsWith(QStringLiteral("Tabrino114_500.exe")));

    // As after an installer that would not start: the file goes, then a restart.
    QFile::remove(reports[0]);
    checker->RestartWebUpdateThread();
    ASSERT_TRUE(WaitFor([&] { return reports.size() == 2; }, 15000));
    checker->Stop();

    EXPECT_FALSE(reports[1].endsWith(QStringLiteral("Tabrino114_500.exe")));
    EXPECT_FALSE(checker->ForceRedownload);
    QFile file(reports[1]);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), installer);
    EXPECT_EQ(downloaded().size(), 2);  // the installer and its signature
    EXPECT_EQ(server.requests().count(QStringLiteral("GET /TabrinoSetup114.exe")), 1);
}

TEST_F(UpdateThreadsTest, AnUnsafeVersionTextIsNotOffered) {
    root.write(QStringLiteral("server/version.txt"), "1.1.4/../../x");
    UpdateServer server(root.file(QStringLiteral("server")));
    ASSERT_TRUE(server.started());
    auto checker = MakeChecker(server);
    checker->start();
    ASSERT_TRUE(WaitFor([&] { return !server.requests().isEmpty(); }, 10000));
    WaitFor([] { return false; }, 500);
    checker->Stop();
    EXPECT_EQ(server.requests(), QStringList{QStringLiteral("GET /version.txt")});
    EXPECT_FALSE(checker->Downloading);
}

}  // namespace
