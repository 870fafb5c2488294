#include "updates/UpdateThreads.h"

#include "cipher/DecipherText.h"
#include "cipher/StoredTexts.h"
#include "platform/platform.h"
#include "updates/DownloadNaming.h"
#include "updates/HttpClient.h"
#include "updates/VersionCompare.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>

namespace {

constexpr qint64 kManifestLimit = 4096;
constexpr qint64 kSignatureLimit = 1024;
// The newest manifest seen, kept in the download folder between runs.
const QString kSeenFile = QStringLiteral("newest-seen");

QString TextOrEmpty(const std::function<QString()>& source) {
    try {
        return source ? source() : QString();
    } catch (...) {
        return QString();
    }
}

}  // namespace

TUpdateSources TUpdateSources::Defaults() {
    TUpdateSources s;
    s.DownloadBase = [] { return DecipherText(StoredDownloadUrl()); };
    s.DownloadFolder = [] { return QString::fromStdU16String(platform::GetUpdateFolder()); };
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
    DownloadThread->Manifest = manifest_;
    DownloadThread->ManifestText = manifestText_;
    DownloadThread->ManifestSignature = manifestSignature_;
    DownloadThread->start(QThread::LowestPriority);
}

bool TWebUpdateThread::AcceptAsNewestSeen(const TUpdateManifest& manifest) {
    QByteArray text;
    // Read and closed before it is replaced: Windows renames nothing over an open file.
    const bool read = folder_.OpenForReading(kSeenFile).ReadAll(kManifestLimit, text);
    const TSeenManifest seen = ParseSeenManifest(read ? text : QByteArray());
    if (!IsNotOlderThanSeen(manifest, seen)) return false;
    if (seen.Version != manifest.Version || seen.Date != manifest.Date)
        return folder_.Replace(kSeenFile, SeenManifestText({manifest.Version, manifest.Date}));
    return true;
}

bool TWebUpdateThread::NewerVersionOffered(IHttpClient& http) {
    // Without its folder the check could neither keep what it has seen nor
    // download.
    if (!folder_.IsOpen() && !folder_.Open(TextOrEmpty(sources_.DownloadFolder), true)) return false;
    const QString address = ManifestAddress(TextOrEmpty(sources_.DownloadBase), sources_.Kind);
    QByteArray text, signature;
    TUpdateManifest manifest;
    if (!http.GetText(address, kManifestLimit, text) ||
        !http.GetText(SignatureAddress(address), kSignatureLimit, signature) ||
        !ReadSignedManifest(text, signature, sources_.PublicKey, sources_.Kind, manifest) ||
        !AcceptAsNewestSeen(manifest) || !WebVersionGreater(manifest.Version, sources_.CurrentVersion))
        return false;
    WebVersion = manifest.Version;
    manifest_ = manifest;
    manifestText_ = text;
    manifestSignature_ = signature;
    return true;
}

void TWebUpdateThread::run() {
    ForceRedownload = false;
    Downloading = false;

    THttpSettings settings;
    settings.ReadTimeoutMs = 5000;
    settings.TotalTimeoutMs = sources_.VersionDeadlineMs;
    settings.ContentType = QStringLiteral("text/plain");
    settings.Cancelled = [this] { return isInterruptionRequested(); };
    const std::unique_ptr<IHttpClient> http = CreateHttpClient(settings);

    while (!isInterruptionRequested()) {
        if (NewerVersionOffered(*http)) StartDownload();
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
    const TPrivateFolder& folder = checker_.Folder();
    if (!folder.IsOpen()) return;
    const QString V = VersionDigits(NewVersion);

    if (!checker_.ForceRedownload && ReuseEarlierInstaller(folder, V)) {
        Report();
        return;
    }
    checker_.ForceRedownload = false;
    if (Download(folder, V)) Report();
}

bool TDownloadThread::KeepManifest(const TPrivateFolder& folder, const QString& name) {
    return folder.Replace(KeptManifestName(name), KeptManifest(ManifestText, ManifestSignature));
}

// An earlier download is used again only when it is the very file the
// manifest names: a package of another version that happens to have the
// same digits ("1.14" and "1.1.4") is not.
bool TDownloadThread::ReuseEarlierInstaller(const TPrivateFolder& folder, const QString& V) {
    const TInstallerKind kind = checker_.Sources().Kind;
    QStringList names = folder.Names();
    names.removeIf([kind](const QString& name) { return !IsInstallerName(name, kind); });
    const QString best = ReusableInstaller(names, V);
    if (best.isEmpty()) return false;
    if (MatchesManifest(folder.OpenForReading(best), Manifest) && KeepManifest(folder, best)) {
        DownloadPath = folder.FilePath(best);
        return true;
    }
    // Nothing unverified is kept for later: fetch it afresh instead.
    folder.Remove(best);
    folder.Remove(KeptManifestName(best));
    return false;
}

bool TDownloadThread::Download(const TPrivateFolder& folder, const QString& V) {
    THttpSettings settings;
    settings.MinBytesPerSecond = kMinBytesPerSecond;
    settings.MinRateWindowMs = checker_.Sources().DownloadRateWindowMs;
    settings.Cancelled = [this] { return isInterruptionRequested(); };
    const std::unique_ptr<IHttpClient> http = CreateHttpClient(settings);

    // Every earlier download goes, by its own name; nothing else in the folder.
    const TInstallerKind kind = checker_.Sources().Kind;
    for (const QString& name : folder.Names())
        if (IsDownloadName(name, kind)) folder.Remove(name);
    const QString name = InstallerFileName(V, TickCount(), kind);
    DownloadPath = folder.FilePath(name);
    const QString address = TextOrEmpty(checker_.Sources().DownloadBase) + Manifest.File;

    bool sizeKnown = false;
    for (int attempt = 1; attempt <= kMaxAttempts && !isInterruptionRequested(); ++attempt) {
        folder.Remove(name);  // the previous attempt's
        TPrivateFile file = folder.Create(name);
        if (!file.IsOpen()) continue;
        bool ok = true;
        if (!sizeKnown) {
            qint64 length = -1;
            ok = http->Head(address, length);
            sizeKnown = ok;
        }
        // No more than the manifest's length is taken.
        ok = ok && http->GetTo(address, Manifest.Length,
                               [&file](const char* data, qint64 bytes) { return file.Write(data, bytes); });
        if (ok && MatchesManifest(file, Manifest) && KeepManifest(folder, name)) return true;
        file.Close();
        folder.Remove(name);
        // The same oversized body again would only be cut again.
        if (!ok && http->LastBodyTooLarge()) return false;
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
