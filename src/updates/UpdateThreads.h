#pragma once
// The background version check and the installer download it starts.

#include "updates/DownloadNaming.h"

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <functional>
#include <memory>

// Where the update threads look. The defaults are the program's own: the
// stored addresses, the system's temporary folder and the release key.
struct TUpdateSources {
    std::function<QString()> VersionAddress;
    std::function<QString()> DownloadBase;
    // Ends with a separator; empty when the system cannot give it.
    std::function<QString()> TempFolder;
    QByteArray PublicKey;
    QString CurrentVersion;
    // Between two checks; shorter only in tests.
    qint32 WaitBetweenChecksMs = 600000;
    TInstallerKind Kind = SystemInstallerKind();

    static TUpdateSources Defaults();
};

class TDownloadThread;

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
    void StartDownload();
    void WaitBeforeNextCheck();
    // A stop, a restart or a download's report: the wait looks again.
    template <typename Change>
    void ChangeWait(Change change);

    TUpdateSources sources_;
    QString WebVersion;
    std::unique_ptr<TDownloadThread> DownloadThread;
    std::atomic<bool> stopping_{false};
    QMutex waitMutex_;
    QWaitCondition waitChanged_;
};

class TDownloadThread : public QThread {
public:
    explicit TDownloadThread(TWebUpdateThread& checker) : checker_(checker) {}

    QString NewVersion;  // as fetched, untrimmed
    QString DownloadPath;

    static constexpr int kMaxAttempts = 8;
    static constexpr int kPauseMs = 200;
    static constexpr qint64 kInstallerLimit = qint64(512) * 1024 * 1024;
    static constexpr qint64 kSignatureLimit = 1024;

protected:
    void run() override;

private:
    bool ReuseEarlierInstaller(const QString& folder, const QString& V);
    bool Download(const QString& folder, const QString& V);
    void Report();

    TWebUpdateThread& checker_;
};
