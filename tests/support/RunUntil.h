#pragma once
// Runs the event loop until a condition holds or a time is up: for tests
// that wait on a real X server.

#include <QCoreApplication>
#include <QDeadlineTimer>

template <typename Condition>
bool RunUntil(Condition condition, int milliseconds = 5000) {
    const QDeadlineTimer deadline(milliseconds);
    while (!condition() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

inline void RunFor(int milliseconds) {
    RunUntil([] { return false; }, milliseconds);
}
