#include "updates/UpdateThreads.h"

#include "platform/platform.h"
#include "updates/DecipherText.h"
#include "updates/DownloadNaming.h"
#include "updates/HttpClient.h"
#include "updates/SignatureCheck.h"
#include "updates/StoredTexts.h"
#include "updates/VersionCompare.h"

#include <QCoreApplication>
#include <QDir>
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

void TWebUpdateThread::Stop() {
    stopping_ = true;
    requestInterruption();
    // A download may be waiting for its report to run on this thread.
    while (!wait(20)) QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void TWebUpdateThread::RestartWebUpdateThread() {
    ForceRedownload = true;
    Downloading = false;
    SleepCount = std::numeric_limits<qint32>::max() - kWaitBetweenChecksMs;
}

void TWebUpdateThread::ReportDownloadReady(const QString& path) {
    if (stopping_) return;
    if (OnDownloadReady) OnDownloadReady(path);
    Downloading = false;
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
        SleepCount = 0;
        while (SleepCount < kWaitBetweenChecksMs && !isInterruptionRequested()) {
            msleep(100);
            if (Downloading)
                SleepCount = 0;
            else
                SleepCount += 100;
        }
    }
    if (DownloadThread) {
        DownloadThread->requestInterruption();
        DownloadThread->wait();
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
    const QStringList names = dir.entryList({QStringLiteral("Tabrino*.exe")}, QDir::Files | QDir::Hidden);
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
    DownloadPath = folder + sep + InstallerFileName(V, TickCount());
    const QString address = InstallerAddress(TextOrEmpty(checker_.Sources().DownloadBase), V);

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
