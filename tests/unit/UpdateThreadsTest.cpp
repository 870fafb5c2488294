/*
 * Runs the update checker thread against a local server that serves files from the test's own
 * "server" folder and logs each request line. The fixture publishes installers, packages and
 * signed manifests there, and builds a checker whose sources point at that server, the fixture's
 * download folder and the test signing key. Each file the checker reports as ready is collected in
 * reports. Tests start a checker, pump events with WaitFor until a report appears or enough
 * requests arrive, then call Stop, and check the reports, the downloaded files and the exact
 * request counts.
 */
#include "updates/UpdateThreads.h"

#include "TempDir.h"
#include "ManifestText.h"
#include "UpdateServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The checker and the download against a local server, with the download
// folder in a temporary folder of the test's own.
class UpdateThreadsTest : public ::testing::Test {
protected:
    // "server" holds what the local server publishes, and "temp" is the parent of the download
    // folder.
    void SetUp() override {
        QDir(root.path()).mkpath(QStringLiteral("server"));
        QDir(root.path()).mkpath(QStringLiteral("temp"));
    }

    QString serverFile(const QString& name) const { return root.file(QStringLiteral("server/") + name); }
    QString downloadFolder() const { return root.file(QStringLiteral("temp/Tabrino")); }
    // Only Tabrino* files are listed, sorted by name, so an installer comes just before its
    // ".manifest".
    QStringList downloaded() const {
        return QDir(downloadFolder()).entryList({QStringLiteral("Tabrino*")}, QDir::Files, QDir::Name);
    }
    // A reported path as this test names it: on Windows the threads join with
    // backslashes, the test with slashes.
    static QString Slashed(const QString& path) { return QDir::fromNativeSeparators(path); }

    // For example, "1.1.4" gives "TabrinoSetup114.exe" for Windows and "tabrino_1.1.4_amd64.deb"
    // for a package.
    static QString ServerName(const QString& version, TInstallerKind kind) {
        return kind == TInstallerKind::WindowsSetup
                   ? QStringLiteral("TabrinoSetup") + QString(version).remove(QLatin1Char('.')) + QStringLiteral(".exe")
                   : QStringLiteral("tabrino_") + version + QStringLiteral("_amd64.deb");
    }
    static QString ManifestName(TInstallerKind kind) {
        return kind == TInstallerKind::WindowsSetup ? QStringLiteral("TabrinoSetup.manifest")
                                                    : QStringLiteral("tabrino_amd64.manifest");
    }

    // The signed manifest as the server gives it.
    void PublishManifest(const QByteArray& manifest, TInstallerKind kind = TInstallerKind::WindowsSetup) {
        root.write(QStringLiteral("server/") + ManifestName(kind), manifest);
        // The signature sits next to the manifest under ".sig" and is made with the key that
        // MakeChecker gives the checker as its public key.
        root.write(QStringLiteral("server/") + ManifestName(kind) + QStringLiteral(".sig"), key.sign(manifest));
    }

    // The installer under the name the Windows program asks for, or the
    // package under the name Debian's program asks for, and the manifest
    // that describes `described` (the installer itself unless a test says).
    void Publish(const QString& version, const QByteArray& installer, TInstallerKind kind = TInstallerKind::WindowsSetup,
                 const QByteArray* described = nullptr, const char* date = "2026-12-01T10:00:00Z") {
        const QString name = ServerName(version, kind);
        root.write(QStringLiteral("server/") + name, installer);
        // described lets the manifest's hash belong to other content than the file actually
        // served.
        PublishManifest(ManifestText(version, name, described ? *described : installer, date), kind);
    }

    std::unique_ptr<TWebUpdateThread> MakeChecker(const UpdateServer& server, qint32 waitMs = 600000,
                                                  TInstallerKind kind = TInstallerKind::WindowsSetup,
                                                  const QString& base = QString()) {
        TUpdateSources sources;
        sources.Kind = kind;
        // A non-empty base replaces the server's root URL, for example with a path that makes the
        // server misbehave.
        sources.DownloadBase = [url = base.isEmpty() ? server.url() : base] { return url; };
        // The folder is handed over with native separators, which is why reported paths go through
        // Slashed.
        sources.DownloadFolder = [folder = QDir::toNativeSeparators(downloadFolder())] { return folder; };
        sources.PublicKey = key.publicKeyBase64();
        // The running version is 1.1.3, so 1.1.4 is newer and 1.1.3 is not.
        sources.CurrentVersion = QStringLiteral("1.1.3");
        // The default of 600000 ms is ten minutes between checks, and tests pass 50 to make checks
        // repeat quickly.
        sources.WaitBetweenChecksMs = waitMs;
        sources.VersionDeadlineMs = 2000;
        sources.DownloadRateWindowMs = 2000;
        auto checker = std::make_unique<TWebUpdateThread>(sources);
        // The callback captures this, so every checker is stopped before the fixture ends.
        checker->OnDownloadReady = [this](const QString& path) { reports << path; };
        return checker;
    }

    // Runs the event loop until the condition holds or the time is up.
    static bool WaitFor(const std::function<bool()>& condition, int ms) {
        QElapsedTimer timer;
        timer.start();
        // Events are processed for up to 20 ms and then the loop sleeps 10 ms; the condition is
        // checked once more at the end, so the result reflects the final state.
        while (!condition() && timer.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(10);
        }
        return condition();
    }

    // Runs a checker until the server has seen `requests` requests and a little
    // longer, then stops it.
    void RunUntil(TWebUpdateThread& checker, const UpdateServer& server, const QString& request, int count = 1) {
        checker.start();
        // Requests are counted by their exact method and path line.
        EXPECT_TRUE(WaitFor([&] { return server.requests().count(request) >= count; }, 20000)) << request.toStdString();
        // A condition that never holds turns WaitFor into a plain 500 ms pause, which lets any
        // extra request arrive before the stop.
        WaitFor([] { return false; }, 500);
        checker.Stop();
    }

    TempDir root;
    TestSigningKey key;
    QStringList reports;
};

TEST_F(UpdateThreadsTest, ANewerVersionIsDownloadedVerifiedAndReportedOnce) {
    const QByteArray installer(20000, 'i');
    Publish(QStringLiteral("1.1.4"), installer);
    UpdateServer server(root.file(QStringLiteral("server")));
    ASSERT_TRUE(server.started());
    auto checker = MakeChecker(server);
    checker->start(QThread::LowestPriority);

    ASSERT_TRUE(WaitFor([&] { return !reports.isEmpty(); }, 15000));
    WaitFor([] { return false; }, 500);
    checker->Stop();

    ASSERT_EQ(reports.size(), 1);
    const QStringList files = downloaded();
    // Both the installer and a copy of its manifest are kept in the download folder.
    ASSERT_EQ(files.size(), 2) << files.join(QLatin1Char(' ')).toStdString();
    // The kept file is named by the version's digits and a number, not by the server's file name.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Tabrino114_[0-9]+\\.exe$")).match(files[0]).hasMatch());
    EXPECT_EQ(files[1], files[0] + QStringLiteral(".manifest"));
    EXPECT_EQ(Slashed(reports[0]), QDir(downloadFolder()).filePath(files[0]));
    QFile file(reports[0]);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), installer);
    // Downloading is cleared once the download has succeeded.
    EXPECT_FALSE(checker->Downloading);
    const QStringList requests = server.requests();
    EXPECT_EQ(requests.count(QStringLiteral("GET /TabrinoSetup.manifest")), 1);
    EXPECT_EQ(requests.count(QStringLiteral("GET /TabrinoSetup.manifest.sig")), 1);
    // One HEAD before the single GET of the installer.
    EXPECT_EQ(requests.count(QStringLiteral("HEAD /TabrinoSetup114.exe")), 1);
    EXPECT_EQ(requests.count(QStringLiteral("GET /TabrinoSetup114.exe")), 1);
}

#ifndef _WIN32
// Only Linux installs updates from packages.
TEST_F(UpdateThreadsTest, APackageIsFetchedUnderItsDebianNameAndKeptAsADeb) {
    const QByteArray package(20000, 'p');
    Publish(QStringLiteral("1.1.4"), package, TInstallerKind::DebianPackage);
    UpdateServer server(root.file(QStringLiteral("server")));
    ASSERT_TRUE(server.started());
    QDir(root.path()).mkpath(QStringLiteral("temp/Tabrino"));
    // A download of the other installer kind sits in the same folder and must not be taken or
    // removed.
    root.write(QStringLiteral("temp/Tabrino/Tabrino114_900.exe"), "an installer for the other system");
    auto checker = MakeChecker(server, 600000, TInstallerKind::DebianPackage);
    checker->start(QThread::LowestPriority);

    ASSERT_TRUE(WaitFor([&] { return !reports.isEmpty(); }, 15000));
    WaitFor([] { return false; }, 500);
    checker->Stop();

    // The download's number is random, so the names' order is not known.
    const QStringList files = downloaded();
    // The package, its manifest and the other system's installer.
    ASSERT_EQ(files.size(), 3) << files.join(QLatin1Char(' ')).toStdString();
    const QStringList packages = files.filter(QRegularExpression(QStringLiteral("^Tabrino114_[0-9]+\\.deb$")));
    ASSERT_EQ(packages.size(), 1) << files.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(Slashed(reports[0]), QDir(downloadFolder()).filePath(packages[0]));
    EXPECT_TRUE(files.contains(packages[0] + QStringLiteral(".manifest")));
    EXPECT_TRUE(files.contains(QStringLiteral("Tabrino114_900.exe")));  // not one of this system's downloads
    EXPECT_EQ(server.requests().count(QStringLiteral("GET /tabrino_amd64.manifest")), 1);
    EXPECT_EQ(server.requests().count(QStringLiteral("GET /tabrino_1.1.4_amd64.deb")), 1);
}
#endif

TEST_F(UpdateThreadsTest, AnInstallerThatIsNotTheManifestsIsNeverReportedAndNeverKept) {
    const QByteArray installer(5000, 'i');
    const QByteArray other(5000, 'o');
    Publish(QStringLiteral("1.1.4"), installer, TInstallerKind::WindowsSetup, &other);
    UpdateServer server(root.file(QStringLiteral("server")));
    ASSERT_TRUE(server.started());
    // A short wait between checks, which the failed download must hold.
    auto checker = MakeChecker(server, 50);
    // The installer is fetched eight times over the run.
    RunUntil(*checker, server, QStringLiteral("GET /TabrinoSetup114.exe"), 8);

    EXPECT_TRUE(reports.isEmpty());
    EXPECT_TRUE(downloaded().isEmpty()) << downloaded().join(QLatin1Char(' ')).toStdString();
    // A failed download holds the checker until it is restarted.
    EXPECT_TRUE(checker->Downloading);
    // Only one manifest request is made despite the 50 ms wait, because the failed download holds
    // the checker before another check starts.
    EXPECT_EQ(server.requests().count(QStringLiteral("GET /TabrinoSetup.manifest")), 1);
    // No ninth fetch is expected even after RunUntil's extra half second.
    EXPECT_EQ(server.requests().count(QStringLiteral("GET /TabrinoSetup114.exe")), 8);
}

TEST_F(UpdateThreadsTest, AfterTheWaitTheServerIsAskedAgainAndAStopEndsTheWait) {
    // The published version equals the running one, so every check ends without a download.
    Publish(QStringLiteral("1.1.3"), "this version");
    UpdateServer server(root.file(QStringLiteral("server")));
    ASSERT_TRUE(server.started());
    auto checker = MakeChecker(server, 50);
    checker->start();
    const QString ask = QStringLiteral("GET /TabrinoSetup.manifest");
    EXPECT_TRUE(WaitFor([&] { return server.requests().count(ask) >= 3; }, 15000));
    checker->Stop();

    // The ten-minute wait of the program ends at a stop, too.
    auto waiting = MakeChecker(server);
    const qsizetype before = server.requests().count(ask);
    waiting->start();
    // The first request shows that the checker has reached its wait between checks.
    ASSERT_TRUE(WaitFor([&] { return server.requests().count(ask) > before; }, 10000));
    waiting->Stop();
    // Right after Stop the thread has finished, so Stop ends the ten-minute wait rather than
    // leaving it to run out.
    EXPECT_TRUE(waiting->isFinished());
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(UpdateThreadsTest, AServerThatRefusesHeadFailsEveryAttempt) {
    const QByteArray installer(5000, 'i');
    Publish(QStringLiteral("1.1.4"), installer);
    // The second argument makes the server refuse HEAD requests, as the test name says.
    UpdateServer server(root.file(QStringLiteral("server")), true);
    ASSERT_TRUE(server.started());
    auto checker = MakeChecker(server);
    // Eight HEAD attempts come within one run even with the ten-minute wait, and none of them is
    // followed by a GET.
    RunUntil(*checker, server, QStringLiteral("HEAD /TabrinoSetup114.exe"), 8);

    EXPECT_TRUE(reports.isEmpty());
    EXPECT_EQ(server.requests().count(QStringLiteral("GET /TabrinoSetup114.exe")), 0);
}

TEST_F(UpdateThreadsTest, AnEarlierInstallerIsReusedWithoutARequestOnlyWhenItIsTheManifestsFile) {
    QDir().mkpath(downloadFolder());
    const QByteArray older = "older", newer = "newer";
    // Two kept copies hold the manifest's content, and a copy with a higher version number holds
    // other content.
    root.write(QStringLiteral("temp/Tabrino/Tabrino114_70.exe"), newer);
    root.write(QStringLiteral("temp/Tabrino/Tabrino114_500.exe"), newer);
    root.write(QStringLiteral("temp/Tabrino/Tabrino115_900.exe"), older);
    // Only the manifest is published, with no installer on the server, so any fetch would fail.
    PublishManifest(ManifestText(QStringLiteral("1.1.4"), QStringLiteral("TabrinoSetup114.exe"), newer));
    UpdateServer server(root.file(QStringLiteral("server")));
    ASSERT_TRUE(server.started());
    auto checker = MakeChecker(server);
    checker->start();
    ASSERT_TRUE(WaitFor([&] { return !reports.isEmpty(); }, 15000));
    checker->Stop();

    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(Slashed(reports[0]), QDir(downloadFolder()).filePath(QStringLiteral("Tabrino114_500.exe")));
    // Reusing a kept copy needs no HEAD and no GET of the installer.
    EXPECT_EQ(server.requests(), (QStringList{QStringLiteral("GET /TabrinoSetup.manifest"),
                                              QStringLiteral("GET /TabrinoSetup.manifest.sig")}));

    // "1.14" has the digits of 1.1.4, but the kept file is not its package.
    const QByteArray package114 = "the package of 1.14";
    // ServerName drops the dots, so "1.14" is served as TabrinoSetup114.exe too; the kept copy's
    // content does not match this manifest's hash, so it is fetched.
    Publish(QStringLiteral("1.14"), package114);
    reports.clear();
    auto next = MakeChecker(server);
    next->start();
    ASSERT_TRUE(WaitFor([&] { return !reports.isEmpty(); }, 15000));
    next->Stop();
    EXPECT_NE(Slashed(reports[0]), QDir(downloadFolder()).filePath(QStringLiteral("Tabrino114_500.exe")));
    QFile file(reports[0]);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), package114);
    EXPECT_EQ(server.requests().count(QStringLiteral("GET /TabrinoSetup114.exe")), 1);
}

TEST_F(UpdateThreadsTest, AfterARestartEarlierFilesAreIgnoredAndFetchedAfresh) {
    const QByteArray installer(3000, 'n');
    Publish(QStringLiteral("1.1.4"), installer);
    QDir().mkpath(downloadFolder());
    // The kept copy already matches the manifest's hash.
    root.write(QStringLiteral("temp/Tabrino/Tabrino114_500.exe"), installer);
    UpdateServer server(root.file(QStringLiteral("server")));
    ASSERT_TRUE(server.started());
    auto checker = MakeChecker(server);
    checker->start();
    ASSERT_TRUE(WaitFor([&] { return reports.size() == 1; }, 15000));
    // The first run reuses the kept copy.
    EXPECT_TRUE(reports[0].endsWith(QStringLiteral("Tabrino114_500.exe")));

    // As after an installer that would not start: the file goes, then a restart.
    QFile::remove(reports[0]);
    // After the restart the earlier copy is not searched for, and a fresh download follows.
    checker->RestartWebUpdateThread();
    ASSERT_TRUE(WaitFor([&] { return reports.size() == 2; }, 15000));
    checker->Stop();

    EXPECT_FALSE(reports[1].endsWith(QStringLiteral("Tabrino114_500.exe")));
    // ForceRedownload is cleared again once the fresh download is done.
    EXPECT_FALSE(checker->ForceRedownload);
    QFile file(reports[1]);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), installer);
    // The removed copy is gone, which leaves only the new installer and its manifest.
    EXPECT_EQ(downloaded().size(), 2);  // the installer and its manifest
    // This single GET is the restart's download; the first run made none.
    EXPECT_EQ(server.requests().count(QStringLiteral("GET /TabrinoSetup114.exe")), 1);
}

// Manifests a hostile server may send: none is offered, and nothing else is
// asked for.
TEST_F(UpdateThreadsTest, OnlyASignedManifestOfANewerVersionOfThisInstallerIsOffered) {
    const QByteArray content = "installer";
    const QString setup = QStringLiteral("TabrinoSetup114.exe");
    const QByteArray valid = ManifestText(QStringLiteral("1.1.4"), setup, content);
    struct Case {
        const char* what;
        QByteArray manifest;
        bool signedByRelease;
    } cases[] = {
        {"an older signed release", ManifestText(QStringLiteral("1.1.2"), QStringLiteral("TabrinoSetup112.exe"), content), true},
        {"the running version", ManifestText(QStringLiteral("1.1.3"), QStringLiteral("TabrinoSetup113.exe"), content), true},
        {"another version's file", ManifestText(QStringLiteral("1.1.4"), QStringLiteral("TabrinoSetup115.exe"), content), true},
        {"another product", ManifestText(QStringLiteral("1.1.4"), setup, content, "2026-12-01T10:00:00Z", "Other"), true},
        {"another key", valid, false},
        {"a line break", valid + "x\n", true},
        {"a question mark", ManifestText(QStringLiteral("1.1.4?"), QStringLiteral("TabrinoSetup114?.exe"), content), true},
        {"a star", ManifestText(QStringLiteral("1.1.4.*"), QStringLiteral("TabrinoSetup114*.exe"), content), true},
        {"a path", ManifestText(QStringLiteral("1.1.4/../../x"), QStringLiteral("TabrinoSetup114/../../x.exe"), content), true},
        {"invalid UTF-8", QByteArray(valid).replace("1.1.4\n", "1.1.4\xff\n"), true},
        {"a right-to-left override", ManifestText(QStringLiteral("1.1.4\u202e"), QStringLiteral("TabrinoSetup114\u202e.exe"), content), true},
        {"a field twice", valid + "version=1.1.5\n", true},
    };
    UpdateServer server(root.file(QStringLiteral("server")));
    ASSERT_TRUE(server.started());
    // The installer is on the server, so any manifest accepted by mistake would show up as a
    // request for it.
    root.write(QStringLiteral("server/") + setup, content);
    TestSigningKey otherKey;
    for (const Case& c : cases) {
        root.write(QStringLiteral("server/TabrinoSetup.manifest"), c.manifest);
        root.write(QStringLiteral("server/TabrinoSetup.manifest.sig"),
                   c.signedByRelease ? key.sign(c.manifest) : otherKey.sign(c.manifest));
        auto checker = MakeChecker(server);
        // One server serves all the cases, so requests pile up; every earlier case made exactly
        // the manifest and .sig requests.
        const qsizetype before = server.requests().size();
        // before / 2 .sig requests have been made so far, so the test waits for one more.
        RunUntil(*checker, server, QStringLiteral("GET /TabrinoSetup.manifest.sig"), int(before / 2 + 1));
        EXPECT_FALSE(checker->Downloading) << c.what;
        // Exactly two new requests means no HEAD or GET of an installer followed.
        EXPECT_EQ(server.requests().size(), before + 2) << c.what;
    }
    EXPECT_TRUE(reports.isEmpty());
}

// A replayed older manifest, signed and once true, is refused: a lower
// version than one seen before, or the same version with an earlier date.
TEST_F(UpdateThreadsTest, AManifestOlderThanOneSeenIsRefused) {
    // Each step uses a new checker, yet step two is refused, so the newest manifest seen outlives
    // a single checker.
    UpdateServer server(root.file(QStringLiteral("server")));
    ASSERT_TRUE(server.started());
    const QByteArray package = "the package of 1.1.5";
    struct Step {
        const char* version;
        const char* date;
        bool offered;
    } steps[] = {
        {"1.1.5", "2026-12-02T10:00:00Z", true},
        {"1.1.4", "2026-12-03T10:00:00Z", false},  // a lower version
        {"1.1.5", "2026-12-01T10:00:00Z", false},  // an earlier date
        {"1.1.5", "2026-12-02T10:00:00Z", true},   // the newest seen again
    };
    for (const Step& step : steps) {
        // The served content stays the same, so only the version and date decide each step.
        Publish(QString::fromLatin1(step.version), package, TInstallerKind::WindowsSetup, nullptr, step.date);
        reports.clear();
        auto checker = MakeChecker(server);
        checker->start();
        // A refusal is given 2000 ms to turn into a report, which must not come.
        const bool reported = WaitFor([&] { return !reports.isEmpty(); }, step.offered ? 15000 : 2000);
        checker->Stop();
        EXPECT_EQ(reported, step.offered) << step.version << " " << step.date;
    }
    // Only the refused 1.1.4 manifest names this file, so it is never asked for.
    EXPECT_EQ(server.requests().count(QStringLiteral("GET /TabrinoSetup114.exe")), 0);
}

TEST_F(UpdateThreadsTest, AnOversizedBodyWithoutALengthIsCutOnceAndNotKept) {
    Publish(QStringLiteral("1.1.4"), QByteArray(5000, 'i'));
    UpdateServer server(root.file(QStringLiteral("server")));
    ASSERT_TRUE(server.started());
    // Under the "endless" path the server sends the installer's body without a length and beyond
    // its declared size.
    auto checker = MakeChecker(server, 600000, TInstallerKind::WindowsSetup, server.url(QString(), QStringLiteral("endless")));
    RunUntil(*checker, server, QStringLiteral("GET /endless/TabrinoSetup114.exe"));
    // An extra 1.5 s pause lets any retry arrive before the counts are checked.
    WaitFor([] { return false; }, 1500);

    EXPECT_TRUE(reports.isEmpty());
    // Exactly one request shows the cut is not retried.
    EXPECT_EQ(server.requests().count(QStringLiteral("GET /endless/TabrinoSetup114.exe")), 1);
    EXPECT_TRUE(downloaded().isEmpty()) << downloaded().join(QLatin1Char(' ')).toStdString();
}

TEST_F(UpdateThreadsTest, ATrickledPackageIsGivenUpAndATrickledVersionEndsTheCheck) {
    Publish(QStringLiteral("1.1.4"), QByteArray(200, 'i'));
    UpdateServer server(root.file(QStringLiteral("server")));
    ASSERT_TRUE(server.started());
    // The package: each attempt is given up below the minimum rate.
    auto checker = MakeChecker(server, 600000, TInstallerKind::WindowsSetup, server.url(QString(), QStringLiteral("trickle")));
    // Two GETs show that a given-up attempt is tried again.
    RunUntil(*checker, server, QStringLiteral("GET /trickle/TabrinoSetup114.exe"), 2);
    EXPECT_TRUE(reports.isEmpty());

    // The manifest: the check ends at its deadline, and the next one follows.
    auto slow = MakeChecker(server, 50, TInstallerKind::WindowsSetup, server.url(QString(), QStringLiteral("trickle-all")));
    RunUntil(*slow, server, QStringLiteral("GET /trickle-all/TabrinoSetup.manifest"), 2);
    EXPECT_TRUE(reports.isEmpty());
}

}  // namespace
