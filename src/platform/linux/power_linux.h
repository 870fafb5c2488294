#pragma once
// The power notifications of the Linux side, on a bus the caller chooses;
// the tests give it a private bus of their own.

#include <QDBusConnection>

#include <functional>

namespace platform::detail {

// Replaces any earlier listener. False, and nothing is listened to, when
// the bus is not connected.
bool ListenForPowerEventsOn(const QDBusConnection& bus, std::function<void()> onPowerEvent);

}  // namespace platform::detail
