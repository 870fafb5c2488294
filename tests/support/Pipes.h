#pragma once
// Named pipes in a test folder, and calls that must not wait on them: a
// reader of a pipe waits until a writer comes, which in a program is a
// freeze.

#include <QFile>
#include <QString>
#include <QStringList>

#include <chrono>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

inline bool MakePipe(const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }

// Runs the call; false when it was still waiting after ten seconds. A
// waiting call is then let go: a writer opens each pipe and closes it again,
// so that the reader sees an empty file and the test can end.
template <class Call>
bool ReturnsWithoutWaiting(const QStringList& pipes, Call call) {
    std::future<void> done = std::async(std::launch::async, call);
    if (done.wait_for(std::chrono::seconds(10)) == std::future_status::ready) return true;
    while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
        for (const QString& pipe : pipes)
            if (const int fd = ::open(QFile::encodeName(pipe).constData(), O_RDWR | O_NONBLOCK); fd >= 0) ::close(fd);
    return false;
}
