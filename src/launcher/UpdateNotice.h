#pragma once
// The update notice of the bottom bar: the background version check, the
// two lines that offer a verified installer, and starting it.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

class IMessages;
class QLabel;
class QWidget;
class TWebUpdateThread;

class TUpdateNotice : public QObject {
    Q_OBJECT
public:
    // The two lines go into `bar`, hidden until an installer is ready.
    TUpdateNotice(QWidget* bar, IMessages& messages, QObject* parent);
    // Stops the check and waits for it.
    ~TUpdateNotice() override;

    // Starts the version check in the background.
    void StartCheck();

    // A verified installer is ready: the notice offers it.
    void ReportDownloadReady(const QString& path);
    // The user asks for the installer.
    void lblUpdate2LinkClick();

    // While another mode owns the bottom bar the notice keeps out of sight;
    // a notice that came meanwhile shows when it ends.
    void SetSuppressed(bool suppressed);

    // The key the installer is checked with before its start: the release
    // key, or a test's own.
    void UsePublicKey(const QByteArray& publicKey) { publicKey_ = publicKey; }

    // The lines, for the bottom bar's layout.
    QLabel* Line1();
    QLabel* Line2();
    const QString& UpdateDownloadFile() const { return updateDownloadFile_; }

Q_SIGNALS:
    // The installer runs and takes over: the program is to end.
    void InstallerStarted();

private:
    // The texts are set when first laid out or offered: a rich text label
    // is the first text of the launcher, and readying the fonts for it would
    // only delay the tab.
    void SetTexts();
    void Offer(bool offered);

    IMessages& messages_;
    QLabel* lblUpdate1_ = nullptr;
    QLabel* lblUpdate2_ = nullptr;
    std::unique_ptr<TWebUpdateThread> webUpdateThread_;
    QString updateDownloadFile_;
    QString handedOverVersion_;
    QByteArray publicKey_;
    bool offered_ = false;
    bool suppressed_ = false;
};
