#pragma once
// The application search: lists the installed applications with their
// icons, filters them as the user types and hands the chosen one to the
// Edit Button dialog.

#include "config/Images.h"
#include "editor/AppList.h"

#include <QDialog>
#include <QPointer>
#include <QThread>
#include <atomic>

class QEventLoop;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;
class TAppListModel;
class TGetAppsThread;

class TfrmSearchForApp : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSearchForApp(QWidget* owner);
    ~TfrmSearchForApp() override;

    // Starts a scan unless one runs. The list stays as it is until the
    // scan has completed; then the icons are loaded bit by bit.
    void StartScan(QThread::Priority priority);

    // Waits for a running scan or scans again (the user interface goes on
    // meanwhile), fills the grid, emits ListReady and shows the dialog.
    int exec() override;
    void done(int result) override;

    // The applications, sorted by name; replaced by a scan's list when the
    // scan has completed (ThreadFinished).
    TAppList Apps;
    std::atomic<bool> ThreadFinished{false};
    // The folders a scan reads: the system's application folders.
    QStringList AppFolders;

    bool CanSearch = false;
    bool OKClicked = false;

    QTableView* asgApps = nullptr;
    QLabel* panNoneFound = nullptr;
    QLineEdit* edtSearch = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QTimer* tmrSearch = nullptr;

    void edtSearchChange();
    void tmrSearchTimer();
    void btnOKClick();

    // The entry of the grid's current row, or -1.
    int CurrentApp() const;
    bool ScanRunning() const { return !thread_.isNull(); }

Q_SIGNALS:
    void ApplicationChosen(const QString& appName, const QString& linkFile);
    void ClosedWithoutChoice();
    void ListReady();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ScanFinished(TGetAppsThread* thread);
    void FormShow();
    void FillGrid();
    void ApplyScale(int ppi);
    int Scaled(int value) const;
    void UpdateOK();
    void RestartIcons();
    void LoadIconSlice();
    bool LoadAppIcon(int index);
    void ApplicationEventsDeactivate();

    TAppListModel* model_ = nullptr;
    QPointer<TGetAppsThread> thread_;
    QEventLoop* waitLoop_ = nullptr;
    int ppi_ = 96;
    int iconSize_ = 0;
    TImageLists iconLists_;
    QTimer* tmrIcons_ = nullptr;
    std::vector<char> iconTried_;
    std::size_t iconCursor_ = 0;
};
