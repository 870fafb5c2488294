#include "editor/GetAppsThread.h"

TGetAppsThread::TGetAppsThread(TAppList apps, QStringList folders, std::atomic<bool>& finished, QObject* parent)
    : QThread(parent), apps_(std::move(apps)), folders_(std::move(folders)), finished_(finished) {}

// Background threads show nothing: a failure leaves the list as it was
// and the flag false.
void TGetAppsThread::Execute() {
    finished_.store(false, std::memory_order_relaxed);
    try {
        BuildAppList(apps_, folders_, [this] { return isInterruptionRequested(); });
    } catch (...) {
        return;
    }
    if (isInterruptionRequested()) return;
    finished_.store(true, std::memory_order_release);
}
