/*
 * Runs the HTTP client made by CreateHttpClient against an UpdateServer that serves a temporary
 * folder, checking bodies, lengths, redirects, byte limits, cancellation and time limits. SetUp
 * fills the folder before any server is started on served(). The server's requests() log is
 * compared to see which requests actually went out. Failure cases share one parameterized test,
 * and a standalone test checks RedirectAllowed on pairs of URLs without any network. On
 * non-Windows systems a last test starts the separate tabrino-http helper through a shell and
 * checks, through /proc, that it ends when the shell is killed.
 */
#include "updates/HttpClient.h"

#include "TempDir.h"
#include "UpdateServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QFile>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// The system's HTTP client against a local server.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Creates the moved folder first so that its index.html can be written inside it.
        QDir(root.path()).mkpath(QStringLiteral("server/moved"));
        root.write(QStringLiteral("server/version.txt"), "1.1.4\n");
        root.write(QStringLiteral("server/setup.exe"), installer);
        root.write(QStringLiteral("server/moved/index.html"), "moved here");
    }

    // Root folder handed to every UpdateServer, so all servers in a test serve the same files.
    QString served() const { return root.file(QStringLiteral("server")); }

    TempDir root;
    // Several reads of the 8192-byte buffer.
    const QByteArray installer = QByteArray(20000, 's') + "end";
};

TEST_F(HttpClientTest, GetGivesTheBodyAndHeadTheLength) {
    UpdateServer server(served());
    ASSERT_TRUE(server.started());
    const auto http = CreateHttpClient(THttpSettings{});

    // Starts non-empty so the check below shows GetText replaces the buffer rather than appending
    // to it.
    QByteArray body = "earlier";
    ASSERT_TRUE(http->GetText(server.url(QStringLiteral("version.txt")), 1024, body));
    EXPECT_EQ(body, "1.1.4\n");
    qint64 length = 0;
    ASSERT_TRUE(http->Head(server.url(QStringLiteral("setup.exe")), length));
    // The expected length is 20003: the 20000 filler bytes plus the three of "end".
    EXPECT_EQ(length, installer.size());
    // A folder's address without its slash is redirected to the one with it.
    ASSERT_TRUE(http->GetText(server.url(QStringLiteral("moved")), 1024, body));
    EXPECT_EQ(body, "moved here");
    // The redirect costs two requests, GET /moved then GET /moved/, and Head sends a real HEAD
    // rather than a GET.
    EXPECT_EQ(server.requests(), (QStringList{QStringLiteral("GET /version.txt"), QStringLiteral("HEAD /setup.exe"),
                                              QStringLiteral("GET /moved"), QStringLiteral("GET /moved/")}));
}

TEST_F(HttpClientTest, GetToFileWritesTheWholeBody) {
    UpdateServer server(served());
    ASSERT_TRUE(server.started());
    QFile file(root.file(QStringLiteral("download.exe")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A limit of one mebibyte is far above the 20003-byte body, so the whole file must arrive over
    // several buffer reads.
    ASSERT_TRUE(CreateHttpClient(THttpSettings{})->GetToFile(server.url(QStringLiteral("setup.exe")), 1 << 20, file));
    file.close();
    EXPECT_EQ(root.read(QStringLiteral("download.exe")), installer);
}

// One expected failure: which call to make on which served path, the byte limit passed to GetText
// or GetToFile, whether the server refuses HEAD, and whether the client is told it is cancelled.
struct FailureCase {
    const char* name;
    const char* path;
    enum { kGetText, kGetToFile, kHead } call;
    qint64 limit;
    bool refuseHead;
    bool cancelled;
};

class HttpClientFailureTest : public HttpClientTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HttpClientFailureTest, Fails) {
    const FailureCase& c = GetParam();
    UpdateServer server(served(), c.refuseHead);
    ASSERT_TRUE(server.started());
    THttpSettings settings;
    // A callback that always answers true makes the client see a cancellation at its first check.
    if (c.cancelled) settings.Cancelled = [] { return true; };
    const auto http = CreateHttpClient(settings);
    const QString url = server.url(QString::fromLatin1(c.path));
    QByteArray body;
    QFile file(root.file(QStringLiteral("download.exe")));
    // The file is opened for every case, though only GetToFile writes to it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    qint64 length = 0;
    switch (c.call) {
    case FailureCase::kGetText: EXPECT_FALSE(http->GetText(url, c.limit, body)); break;
    case FailureCase::kGetToFile: EXPECT_FALSE(http->GetToFile(url, c.limit, file)); break;
    case FailureCase::kHead: EXPECT_FALSE(http->Head(url, length)); break;
    }
}

// The over-limit cases use 20002, one byte less than the 20003-byte installer, so a body only one
// byte too long must be refused; each case's name field becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpClientFailureTest,
    ::testing::Values(FailureCase{"MissingText", "missing.txt", FailureCase::kGetText, 1024, false, false},
                      FailureCase{"MissingHead", "missing.exe", FailureCase::kHead, 0, false, false},
                      FailureCase{"TextOverLimit", "setup.exe", FailureCase::kGetText, 20002, false, false},
                      FailureCase{"FileOverLimit", "setup.exe", FailureCase::kGetToFile, 20002, false, false},
                      FailureCase{"HeadRefused", "setup.exe", FailureCase::kHead, 0, true, false},
                      FailureCase{"Cancelled", "setup.exe", FailureCase::kGetToFile, 1 << 20, false, true}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// Where a hostile server may send a request, and what comes of it.
TEST_F(HttpClientTest, RedirectsStayOnTheFirstHostAndPortAndAreFewAndNeverDowngraded) {
    UpdateServer server(served());
    // A second server on another port, used as a redirect target that must not be followed.
    UpdateServer other(served(), true);
    ASSERT_TRUE(server.started() && other.started());
    const QString file = QStringLiteral("version.txt");
    // hops/5 and hops/6 ask for five and six redirects in a row; the first is followed and the
    // second is not.
    struct Case {
        const char* what;
        QString url;
        bool followed;
    } cases[] = {
        {"to the same server", server.redirectTo(server.url(file)), true},
        {"five in a row", server.url(file, QStringLiteral("hops/5")), true},
        {"six in a row", server.url(file, QStringLiteral("hops/6")), false},
        {"to another port", server.redirectTo(other.url(file)), false},
        {"to another host name", server.redirectTo(QString(server.url(file)).replace(QStringLiteral("127.0.0.1"), QStringLiteral("localhost"))), false},
        {"to a local file", server.redirectTo(QStringLiteral("file:///etc/passwd")), false},
    };
    const auto http = CreateHttpClient(THttpSettings{});
    for (const Case& c : cases) {
        QByteArray body;
        // Each URL is tried with both GetText and Head, so both calls must apply the same redirect
        // rules.
        EXPECT_EQ(http->GetText(c.url, 1024, body), c.followed) << c.what;
        if (c.followed) {
            EXPECT_EQ(body, "1.1.4\n") << c.what;
        }
        qint64 length = 0;
        EXPECT_EQ(http->Head(c.url, length), c.followed) << c.what;
    }
}

TEST(HttpRedirects, HttpsStaysHttpsAndOnlyTheStepUpMayChangeThePort) {
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    } cases[] = {
        {"https://u.example/a", "https://u.example/b", true},
        {"https://u.example/a", "http://u.example/b", false},
        {"https://u.example/a", "https://u.example:8443/b", false},
        {"https://u.example/a", "https://U.EXAMPLE/b", true},
        {"https://u.example/a", "https://other.example/b", false},
        {"http://u.example/a", "https://u.example/b", true},
        {"http://u.example:8080/a", "http://u.example:8081/b", false},
        {"http://u.example/a", "ftp://u.example/b", false},
    };
    // Host names compare without regard to case, https never goes back to http, the port may
    // change only on the step from http to https, and other schemes are refused.
    for (const Case& c : cases)
        EXPECT_EQ(RedirectAllowed(QUrl(QString::fromLatin1(c.from)), QUrl(QString::fromLatin1(c.to))), c.allowed)
            << c.from << " -> " << c.to;
}

TEST_F(HttpClientTest, SlowAndEndlessBodiesEnd) {
    UpdateServer server(served());
    ASSERT_TRUE(server.started());
    QByteArray body;
    THttpSettings deadline;
    // trickle-all sends even the small version file slowly enough that the 1500 ms total limit
    // ends the request.
    deadline.TotalTimeoutMs = 1500;
    EXPECT_FALSE(CreateHttpClient(deadline)->GetText(server.url(QStringLiteral("version.txt"), QStringLiteral("trickle-all")), 1024, body));

    THttpSettings rate;
    // At least 1024 bytes a second, measured over 1.5 s; the trickled 20003-byte installer falls
    // below it.
    rate.MinBytesPerSecond = 1024;
    rate.MinRateWindowMs = 1500;
    EXPECT_FALSE(CreateHttpClient(rate)->GetText(server.url(QStringLiteral("setup.exe"), QStringLiteral("trickle")), 1 << 20, body));

    const auto http = CreateHttpClient(THttpSettings{});
    qint64 kept = 0;
    // endless keeps sending, so only the 30000-byte limit can stop GetTo.
    EXPECT_FALSE(http->GetTo(server.url(QStringLiteral("setup.exe"), QStringLiteral("endless")), 30000,
                             [&kept](const char*, qint64 bytes) {
                                 kept += bytes;
                                 return true;
                             }));
    EXPECT_TRUE(http->LastBodyTooLarge());
    // No more bytes than the limit reach the callback, though the server never stops sending.
    EXPECT_LE(kept, 30000);
    // A body that fits is not too large.
    EXPECT_TRUE(http->GetText(server.url(QStringLiteral("version.txt")), 1024, body));
    // LastBodyTooLarge describes only the latest call, so a call whose body fits clears it.
    EXPECT_FALSE(http->LastBodyTooLarge());
}

#ifndef _WIN32
// Ended (or only a zombie left) within ten seconds.
bool ProcessEnds(qint64 pid) {
    // Up to 200 checks 50 ms apart: ten seconds in all.
    for (int i = 0; i < 200; ++i) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        // No stat file means the process is gone.
        if (!stat.open(QIODevice::ReadOnly)) return true;
        const QByteArray line = stat.readAll();
        // The state letter follows the closing parenthesis of the command name and one space;
        // lastIndexOf is used because the name itself may contain parentheses.
        const qsizetype close = line.lastIndexOf(')');
        if (close < 0 || line.mid(close + 2, 1) == "Z") return true;
        QThread::msleep(50);
    }
    return false;
}

// The program killed in the middle of a request does not leave its helper behind.
TEST_F(HttpClientTest, TheHelperEndsWithItsParent) {
    UpdateServer server(served());
    ASSERT_TRUE(server.started());
    const QString helper = QCoreApplication::applicationDirPath() + QStringLiteral("/tabrino-http");
    ASSERT_TRUE(QFile::exists(helper));
    root.write(QStringLiteral("url"), server.url(QStringLiteral("setup.exe"), QStringLiteral("trickle")).toUtf8() + "\n");
    QProcess parent;
    // The shell starts the helper in the background, passes its own pid $$ as the parent to watch
    // and the URL file as standard input, prints the helper's pid with $!, then waits; killing the
    // shell leaves the helper without the parent it was told of.
    parent.start(QStringLiteral("sh"),
                 {QStringLiteral("-c"),
                  QStringLiteral("\"$0\" get 1000000 5000 8000 8192 agent '' $$ < \"$1\" > /dev/null & echo $!; wait"),
                  helper, root.file(QStringLiteral("url"))});
    ASSERT_TRUE(parent.waitForReadyRead(5000));
    const qint64 pid = parent.readLine().trimmed().toLongLong();
    ASSERT_GT(pid, 0);
    QElapsedTimer timer;
    timer.start();
    // Waits up to ten seconds for the helper's request to reach the server, so the kill lands in
    // the middle of the download.
    while (!server.requests().contains(QStringLiteral("GET /trickle/setup.exe")) && timer.elapsed() < 10000)
        QThread::msleep(20);
    ASSERT_TRUE(server.requests().contains(QStringLiteral("GET /trickle/setup.exe")));
    parent.kill();
    parent.waitForFinished();
    EXPECT_TRUE(ProcessEnds(pid));

    // A helper whose parent is not the one it is told of does nothing.
    QProcess orphan;
    // The last argument names pid 1, not this test process, which is the helper's real parent.
    orphan.start(helper, {QStringLiteral("get"), QStringLiteral("1000"), QStringLiteral("5000"), QStringLiteral("8000"),
                          QStringLiteral("8192"), QStringLiteral("agent"), QString(), QStringLiteral("1")});
    orphan.write(server.url(QStringLiteral("version.txt")).toUtf8() + "\n");
    orphan.closeWriteChannel();
    ASSERT_TRUE(orphan.waitForFinished(10000));
    // Exit code 2 and no request on the server show the helper stopped before fetching anything.
    EXPECT_EQ(orphan.exitCode(), 2);
    EXPECT_EQ(server.requests().count(QStringLiteral("GET /version.txt")), 0);
}
#endif

}  // namespace
