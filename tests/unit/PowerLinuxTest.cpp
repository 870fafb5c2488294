/*
 * Checks that the Linux power listener calls back only for a resume signal sent by the owner of
 * the login manager's bus name, and that it listens to nothing when no bus can be reached.
 * PrivateBus runs its own dbus-daemon in a temporary folder and hands out named connections to it.
 * SendPrepareForSleep emits the PrepareForSleep signal from a chosen connection. Deliver then
 * pumps the Qt event loop so that queued signals reach the callback.
 */
#include "platform/linux/power_linux.h"
#include "platform/power.h"

#include "TempDir.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// A message bus of the test's own, standing in for the system bus.
class PrivateBus {
public:
    PrivateBus() {
        daemon_.start("dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address",
                                      "--address=unix:dir=" + dir_.path()});
        // With --print-address the daemon writes its address as its first line of output. If no
        // line comes within ten seconds, the address stays empty and the test stops at its first
        // assertion.
        if (daemon_.waitForReadyRead(10000)) address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }
    ~PrivateBus() {
        // The named connections are dropped before the daemon is stopped.
        for (const QString& name : names_) QDBusConnection::disconnectFromBus(name);
        daemon_.terminate();
        daemon_.waitForFinished(5000);
    }
    QString address() const { return address_; }
    QDBusConnection Connect(const QString& name) {
        names_ << name;
        return QDBusConnection::connectToBus(address_, name);
    }

private:
    TempDir dir_;
    QProcess daemon_;
    QString address_;
    QStringList names_;
};

void SendPrepareForSleep(QDBusConnection& bus, bool goingToSleep) {
    QDBusMessage signal = QDBusMessage::createSignal("/org/freedesktop/login1", "org.freedesktop.login1.Manager",
                                                     "PrepareForSleep");
    signal << goingToSleep;
    ASSERT_TRUE(bus.send(signal));
}

// Lets the bus deliver until the count is reached or the time is up, then a
// little longer for anything that should not come.
void Deliver(const int& calls, int until, int milliseconds = 5000) {
    const QDeadlineTimer deadline(milliseconds);
    while (calls < until && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
}

}  // namespace

TEST(PowerLinux, OnlyTheResumeFromLogindCalls) {
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
    QDBusConnection logind = bus.Connect("tabrino-test-logind");
    QDBusConnection other = bus.Connect("tabrino-test-other");
    // The logind connection takes the login manager's name, so its signals carry the sender the
    // listener accepts. The other connection owns no such name.
    ASSERT_TRUE(logind.registerService("org.freedesktop.login1"));

    int calls = 0;
    ASSERT_TRUE(platform::detail::ListenForPowerEventsOn(bus.Connect("tabrino-test-listener"), [&] { ++calls; }));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);

    SendPrepareForSleep(logind, true);
    SendPrepareForSleep(other, false);  // not from the login manager
    SendPrepareForSleep(logind, false);
    // Of the three signals only the last counts: the first announces sleep, and the second does
    // not come from the name's owner.
    Deliver(calls, 1);
    EXPECT_EQ(calls, 1);

    // After StopPowerEvents the same resume signal must not reach the callback. Deliver waits only
    // half a second here, since nothing should arrive.
    platform::StopPowerEvents();
    SendPrepareForSleep(logind, false);
    Deliver(calls, 2, 500);
    EXPECT_EQ(calls, 1);
}

TEST(PowerLinux, WithoutABusNothingIsListenedTo) {
    TempDir dir;
    const QString nowhere = "unix:path=" + dir.file("no-bus");
    int calls = 0;
    EXPECT_FALSE(platform::detail::ListenForPowerEventsOn(QDBusConnection::connectToBus(nowhere, "tabrino-test-none"),
                                                          [&] { ++calls; }));
    QDBusConnection::disconnectFromBus("tabrino-test-none");
    platform::StopPowerEvents();
    EXPECT_EQ(calls, 0);
}
