#pragma once
// The scan of the installed applications, away from the user interface.

#include "editor/AppList.h"

#include <QThread>
#include <atomic>

// Works on its own copy of the list, so the dialog may go on reading its
// list meanwhile. When the scan has completed, the worker stores true in
// `finished` (release) after its last write; whoever reads it true
// (acquire) may take the list.
class TGetAppsThread : public QThread {
public:
    TGetAppsThread(TAppList apps, QStringList folders, std::atomic<bool>& finished, QObject* parent = nullptr);

    // The list with what the scan added, sorted; only once `finished` is true.
    TAppList TakeApps() { return std::move(apps_); }

protected:
    void run() override { Execute(); }

private:
    void Execute();

    TAppList apps_;
    const QStringList folders_;
    std::atomic<bool>& finished_;
};
