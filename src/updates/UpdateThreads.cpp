#include "updates/UpdateThreads.h"

#include "cipher/DecipherText.h"
#include "cipher/StoredTexts.h"
#include "platform/platform.h"
#include "updates/DownloadNaming.h"
#include "updates/HttpClient.h"
#include "updates/SignatureCheck.h"
#include "updates/VersionCompare.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>

namespace {

constexpr qint64 kVersionTextLimit = 256;

QString TextOrEmpty(const std::function<QString()>& source) {
    try {
        return source ? source() : QString();
    } catch (...) {
        return QString();
    }
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

QByteArray ReadSmallFile(const QString& path, qint64 limit) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(limit) : QByteArray();
}

void RemoveInstaller(const QString& path) {
    QFile::remove(path);
    QFile::remove(SignatureFileOf(path));
}

}  // namespace

TUpdateSources TUpdateSources::Defaults() {
    TUpdateSources s;
    s.VersionAddress = [] { return DecipherText(StoredVersionUrl()); };
    s.DownloadBase = [] { return DecipherText(StoredDownloadUrl()); };
    s.TempFolder = [] { return QString::fromStdU16String(platform::GetTempFolder()); };
    s.PublicKey = ReleasePublicKey();
    s.CurrentVersion = AppVersion();
    return s;
}

// --- Version check -------------------------------------------------------

TWebUpdateThread::TWebUpdateThread(TUpdateSources sources, QObject* parent)
    : QThread(parent), sources_(std::move(sources)) {}

TWebUpdateThread::~TWebUpdateThread() { Stop(); }

template <typename Change>
void TWebUpdateThread::ChangeWait(Change change) {
    {
        const QMutexLocker lock(&waitMutex_);
        change();
    }
    waitChanged_.wakeAll();
}

void TWebUpdateThread::Stop() {
    stopping_ = true;
    ChangeWait([this] { requestInterruption(); });
    // A download may be waiting for its report to run on this thread.
    while (!wait(20)) QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void TWebUpdateThread::RestartWebUpdateThread() {
    ChangeWait([this] {
        ForceRedownload = true;
        Downloading = false;
        SleepCount = std::numeric_limits<qint32>::max() - kWaitBetweenChecksMs;
    });
}

void TWebUpdateThread::ReportDownloadReady(const QString& path) {
    if (stopping_) return;
    if (OnDownloadReady) OnDownloadReady(path);
    ChangeWait([this] { Downloading = false; });
}

void TWebUpdateThread::StartDownload() {
    Downloading = true;
    if (DownloadThread) DownloadThread->wait();
    DownloadThread = std::make_unique<TDownloadThread>(*this);
    DownloadThread->NewVersion = WebVersion;
    DownloadThread->start(QThread::LowestPriority);
}

void TWebUpdateThread::run() {
    ForceRedownload = false;
    Downloading = false;
    const QString address = TextOrEmpty(sources_.VersionAddress);

    THttpSettings settings;
    settings.ReadTimeoutMs = 5000;
    settings.ContentType = QStringLiteral("text/plain");
    settings.Cancelled = [this] { return isInterruptionRequested(); };
    const std::unique_ptr<IHttpClient> http = CreateHttpClient(settings);

    while (!isInterruptionRequested()) {
        QByteArray body;
        if (!address.isEmpty() && http->GetText(address, kVersionTextLimit, body)) {
            WebVersion = QString::fromUtf8(body);
            // The text becomes part of a file name and an address.
            if (IsSafeVersionText(WebVersion) && WebVersionGreater(WebVersion, sources_.CurrentVersion))
                StartDownload();
        }
        WaitBeforeNextCheck();
    }
    if (DownloadThread) {
        DownloadThread->requestInterruption();
        DownloadThread->wait();
    }
}

// One sleep for the whole wait rather than steps: nothing wakes this thread
// until the time is up, unless a stop, a restart or a download's report
// changes what it waits for.
void TWebUpdateThread::WaitBeforeNextCheck() {
    const QMutexLocker lock(&waitMutex_);
    SleepCount = 0;
    QElapsedTimer counting;
    counting.start();
    while (!isInterruptionRequested()) {
        if (Downloading) {
            // Held at zero: the wait counts from the download's report on.
            SleepCount = 0;
            waitChanged_.wait(&waitMutex_);
            counting.restart();
            continue;
        }
        const qint64 waited = qint64(SleepCount) + counting.elapsed();
        if (waited >= sources_.WaitBetweenChecksMs) return;
        waitChanged_.wait(&waitMutex_, QDeadlineTimer(sources_.WaitBetweenChecksMs - waited));
    }
}

// --- Download ------------------------------------------------------------

void TDownloadThread::run() {
    const QString T = TextOrEmpty(checker_.Sources().TempFolder);
    if (T.isEmpty()) return;
    const QString folder = DownloadFolder(T);
    QDir().mkpath(folder);
    const QString V = VersionDigits(NewVersion);

    if (!checker_.ForceRedownload && ReuseEarlierInstaller(folder, V)) {
        Report();
        return;
    }
    checker_.ForceRedownload = false;
    if (Download(folder, V)) Report();
}

bool TDownloadThread::ReuseEarlierInstaller(const QString& folder, const QString& V) {
    const QDir dir(folder);
    const QStringList names = dir.entryList({InstallerPattern(checker_.Sources().Kind)}, QDir::Files | QDir::Hidden);
    const QString best = ReusableInstaller(names, V);
    if (best.isEmpty()) return false;
    const QString path = folder + QChar(platform::PathSeparator()) + best;
    const QByteArray signature = ReadSmallFile(SignatureFileOf(path), kSignatureLimit);
    if (!VerifyFileSignature(path, signature, checker_.Sources().PublicKey)) {
        // Nothing unverified is kept for later: fetch it afresh instead.
        RemoveInstaller(path);
        return false;
    }
    DownloadPath = path;
    return true;
}

bool TDownloadThread::Download(const QString& folder, const QString& V) {
    THttpSettings settings;
    settings.Cancelled = [this] { return isInterruptionRequested(); };
    const std::unique_ptr<IHttpClient> http = CreateHttpClient(settings);

    const QString sep = QString(QChar(platform::PathSeparator()));
    platform::DeleteFileSilently((folder + sep + QStringLiteral("*.*")).toStdU16String());
    const TInstallerKind kind = checker_.Sources().Kind;
    DownloadPath = folder + sep + InstallerFileName(V, TickCount(), kind);
    const QString address = InstallerAddress(TextOrEmpty(checker_.Sources().DownloadBase), NewVersion, kind);

    bool sizeKnown = false;
    for (int attempt = 1; attempt <= kMaxAttempts && !isInterruptionRequested(); ++attempt) {
        QFile file(DownloadPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) continue;
        bool ok = true;
        if (!sizeKnown) {
            qint64 length = -1;
            ok = http->Head(address, length);
            sizeKnown = ok;
        }
        ok = ok && http->GetToFile(address, kInstallerLimit, file);
        file.close();
        if (ok) {
            QByteArray signature;
            if (http->GetText(SignatureAddress(address), kSignatureLimit, signature) &&
                VerifyFileSignature(DownloadPath, signature, checker_.Sources().PublicKey) &&
                WriteFile(SignatureFileOf(DownloadPath), signature))
                return true;
            RemoveInstaller(DownloadPath);
        }
        msleep(kPauseMs);
    }
    return false;
}

void TDownloadThread::Report() {
    if (isInterruptionRequested()) return;
    TWebUpdateThread& checker = checker_;
    const QString path = DownloadPath;
    QMetaObject::invokeMethod(
        &checker, [&checker, path] { checker.ReportDownloadReady(path); }, Qt::BlockingQueuedConnection);
}
