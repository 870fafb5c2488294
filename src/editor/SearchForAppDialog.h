#pragma once
// The application search: lists the installed applications with their
// icons, filters them as the user types and hands the chosen one to the
// Edit Button dialog.

#include "config/Images.h"
#include "editor/AppList.h"
#include "ui/DialogBase.h"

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

class TfrmSearchForApp : public TDialogBase {
    Q_OBJECT
public:
    // Shows over the owner, scaled for the owner's monitor.
    TfrmSearchForApp(const TScreenContext& screen, QWidget* owner);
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
    void ApplyScale(int ppi) override;
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend struct TSearchForAppControls;  // the tests' view of the controls

    void ScanFinished(TGetAppsThread* thread);
    // Fills the grid afresh with the whole list and clears the search.
    void ShowList();
    void FillGrid();
    void UpdateOK();
    void RestartIcons();
    void LoadIconSlice();
    bool LoadAppIcon(int index);

    TAppListModel* model_ = nullptr;
    QPointer<TGetAppsThread> thread_;
    QEventLoop* waitLoop_ = nullptr;
    // The dpi the controls were laid out for.
    int scaledFor_ = 0;
    int iconSize_ = 0;
    TImageLists iconLists_;
    QTimer* tmrIcons_ = nullptr;
    std::vector<char> iconTried_;
    std::size_t iconCursor_ = 0;

    QTableView* asgApps = nullptr;
    QLabel* panNoneFound = nullptr;
    QLineEdit* edtSearch = nullptr;
    QTimer* tmrSearch = nullptr;
};
