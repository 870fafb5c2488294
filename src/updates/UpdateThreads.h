#pragma once
// The background version check and the installer download it starts.

#include "updates/DownloadNaming.h"
#include "updates/PrivateFolder.h"
#include "updates/UpdateManifest.h"

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <functional>
#include <memory>

// Where the update threads look. The defaults are the program's own: the
// stored download address (which holds the installers and the signed
// manifest of the newest one), the user's update folder and the release key.
struct TUpdateSources {
    std::function<QString()> DownloadBase;
    // The user's private folder for downloads; empty when the system cannot give it.
    std::function<QString()> DownloadFolder;
    QByteArray PublicKey;
    QString CurrentVersion;
    // Between two checks; shorter only in tests.
    qint32 WaitBetweenChecksMs = 600000;
    TInstallerKind Kind = SystemInstallerKind();
    // The longest a version request may take, and the window over which a
    // download must keep its minimum rate; shorter only in tests.
    int VersionDeadlineMs = 30000;
    int DownloadRateWindowMs = 30000;

    static TUpdateSources Defaults();
};

class IHttpClient;
class TDownloadThread;

// What runs on these threads uses no thread_local object with a destructor
// (QRegularExpression keeps one): MinGW frees such an object's storage before
// its destructor runs when the thread ends, and the crash there left the
// process unable to exit.

class TWebUpdateThread : public QThread {
public:
    // Lives on the user-interface thread; reports arrive there.
    explicit TWebUpdateThread(TUpdateSources sources, QObject* parent = nullptr);
    ~TWebUpdateThread() override;

    // Runs on the user-interface thread with the path of a verified installer.
    std::function<void(const QString& path)> OnDownloadReady;

    // After an installer could not be started: fetch it afresh at once.
    void RestartWebUpdateThread();
    // Asks the thread and its download to end and waits for them.
    void Stop();

    // Called on the user-interface thread by the download thread.
    void ReportDownloadReady(const QString& path);

    const TUpdateSources& Sources() const { return sources_; }
    // Open while the thread runs; the download uses it too.
    const TPrivateFolder& Folder() const { return folder_; }

    // Changed only under waitMutex_, so that the wait between checks sees
    // every change: true holds the wait, false starts its count.
    std::atomic<bool> Downloading{false};
    // Set when a wait begins; a restart sets it so high that the wait ends.
    std::atomic<qint32> SleepCount{0};
    // Tells the next download to ignore earlier installers.
    std::atomic<bool> ForceRedownload{false};

    static constexpr qint32 kWaitBetweenChecksMs = 600000;

protected:
    void run() override;

private:
    // One look at the server's manifest; true when it offers a newer version.
    bool NewerVersionOffered(IHttpClient& http);
    // Keeps the manifest as the newest seen, unless it is older than that.
    bool AcceptAsNewestSeen(const TUpdateManifest& manifest);
    void StartDownload();
    void WaitBeforeNextCheck();
    // A stop, a restart or a download's report: the wait looks again.
    template <typename Change>
    void ChangeWait(Change change);

    TUpdateSources sources_;
    TPrivateFolder folder_;
    QString WebVersion;
    // The verified manifest of WebVersion, and its text and signature as served.
    TUpdateManifest manifest_;
    QByteArray manifestText_;
    QByteArray manifestSignature_;
    std::unique_ptr<TDownloadThread> DownloadThread;
    std::atomic<bool> stopping_{false};
    QMutex waitMutex_;
    QWaitCondition waitChanged_;
};

class TDownloadThread : public QThread {
public:
    explicit TDownloadThread(TWebUpdateThread& checker) : checker_(checker) {}

    QString NewVersion;  // the verified manifest's version
    // What the installer must be, and the manifest as served, kept beside it.
    TUpdateManifest Manifest;
    QByteArray ManifestText;
    QByteArray ManifestSignature;
    QString DownloadPath;

    static constexpr int kMaxAttempts = 8;
    static constexpr int kPauseMs = 200;
    // Below this a download is given up (over the sources' rate window).
    static constexpr qint64 kMinBytesPerSecond = 1024;

protected:
    void run() override;

private:
    bool ReuseEarlierInstaller(const TPrivateFolder& folder, const QString& V);
    bool Download(const TPrivateFolder& folder, const QString& V);
    // Keeps the manifest beside the verified installer, for the check before its start.
    bool KeepManifest(const TPrivateFolder& folder, const QString& name);
    void Report();

    TWebUpdateThread& checker_;
};
