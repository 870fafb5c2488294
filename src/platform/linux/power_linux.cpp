// logind announces both ends of a sleep with PrepareForSleep(bool) on the
// system bus; false means the machine has just woken up, which is when the
// edge panel needs drawing again. Without a system bus there is nothing to
// hear, and nothing is said about it.
#include "platform/power.h"

#include "platform/linux/power_linux.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

namespace platform {

namespace {

const QString Login1Service = QStringLiteral("org.freedesktop.login1");
const QString Login1Path = QStringLiteral("/org/freedesktop/login1");
const QString Login1Manager = QStringLiteral("org.freedesktop.login1.Manager");

class SleepListener : public QObject {
    Q_OBJECT
public:
    SleepListener(const QDBusConnection& bus, std::function<void()> onResume)
        : QObject(QCoreApplication::instance()), bus_(bus), onResume_(std::move(onResume)) {}

    bool Listen() {
        return bus_.connect(Login1Service, Login1Path, Login1Manager, QStringLiteral("PrepareForSleep"), this,
                            SLOT(PrepareForSleep(bool)));
    }

public Q_SLOTS:
    void PrepareForSleep(bool goingToSleep) {
        if (!goingToSleep && onResume_) onResume_();
    }

private:
    QDBusConnection bus_;
    std::function<void()> onResume_;
};

// Owned by the application object, so it cannot outlive the bus.
QPointer<SleepListener> listener;

}  // namespace

namespace detail {

bool ListenForPowerEventsOn(const QDBusConnection& bus, std::function<void()> onPowerEvent) {
    StopPowerEvents();
    if (!bus.isConnected()) return false;
    listener = new SleepListener(bus, std::move(onPowerEvent));
    if (listener->Listen()) return true;
    StopPowerEvents();
    return false;
}

}  // namespace detail

void ListenForPowerEvents(std::function<void()> onPowerEvent) {
    detail::ListenForPowerEventsOn(QDBusConnection::systemBus(), std::move(onPowerEvent));
}

void StopPowerEvents() { delete listener.data(); }

}  // namespace platform

#include "power_linux.moc"
