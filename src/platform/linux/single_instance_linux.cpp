// One instance per user on Linux: a lock file claims the instance, and a
// local socket beside it carries a later start's request to show the
// launcher. Both live in the user's runtime folder. The socket is the
// system's own: Qt's local sockets would load Qt Network and the libraries
// under it, about 1.3 MB of memory for the program's whole life, for one
// line now and then.
#include "platform/single_instance.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <memory>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

const QByteArray kShowRequest = "1025\n";
const QByteArray kHandled = "done\n";
constexpr int kWaitMs = 5000;

std::unique_ptr<QLockFile> instanceLock;
// Owns the notifiers of the connected clients too.
std::unique_ptr<QSocketNotifier> listener;
QByteArray listeningPath;

QString InstancePath(const char* suffix) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    QString name = QString::fromUtf16(kInstanceGuid);
    if (folder.isEmpty()) {
        // Without a runtime folder the temporary folder is shared by all
        // users, so the name carries the user's id.
        folder = QDir::tempPath();
        name += QLatin1Char('-') + QString::number(getuid());
    }
    return folder + QStringLiteral("/Tabrino-") + name + QLatin1String(suffix);
}

// False when the path is too long for a socket's address.
bool SocketAddress(const QByteArray& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || size_t(path.size()) >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

bool WaitToRead(int fd, int milliseconds) {
    pollfd ready{fd, POLLIN, 0};
    int result = 0;
    do result = poll(&ready, 1, milliseconds);
    while (result < 0 && errno == EINTR);
    return result > 0;
}

// Asks the running instance to show its launcher and waits until it has.
void SendShowRequest() {
    sockaddr_un address;
    if (!SocketAddress(QFile::encodeName(InstancePath(".socket")), address)) return;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    // No window to ask: end silently.
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        write(fd, kShowRequest.constData(), size_t(kShowRequest.size())) == kShowRequest.size()) {
        QByteArray reply;
        char buffer[64];
        while (!reply.contains('\n') && WaitToRead(fd, kWaitMs)) {
            const ssize_t count = read(fd, buffer, sizeof buffer);
            if (count <= 0) break;
            reply.append(buffer, count);
        }
    }
    close(fd);
}

// Answers each show request line of one client until it hangs up.
void ServeClient(int fd, const std::function<void()>& onShow) {
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, listener.get());
    QObject::connect(notifier, &QObject::destroyed, [fd] { close(fd); });
    auto pending = std::make_shared<QByteArray>();
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, fd, pending, onShow] {
        char buffer[256];
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count < 0 && (errno == EAGAIN || errno == EINTR)) return;
        if (count <= 0 || pending->size() > 4096) {  // gone, or not one of ours
            notifier->setEnabled(false);
            notifier->deleteLater();
            return;
        }
        pending->append(buffer, count);
        qsizetype end = 0;
        while ((end = pending->indexOf('\n')) >= 0) {
            const QByteArray line = pending->left(end + 1);
            pending->remove(0, end + 1);
            if (line != kShowRequest) continue;
            onShow();
            [[maybe_unused]] const ssize_t written = write(fd, kHandled.constData(), size_t(kHandled.size()));
        }
    });
}

}  // namespace

bool ClaimSingleInstance() {
    instanceLock = std::make_unique<QLockFile>(InstancePath(".lock"));
    instanceLock->setStaleLockTime(0);  // only a dead holder makes it stale
    if (instanceLock->tryLock(0)) return true;
    instanceLock.reset();
    SendShowRequest();
    return false;
}

void ListenForShowRequests(std::function<void()> onShow) {
    const QByteArray path = QFile::encodeName(InstancePath(".socket"));
    sockaddr_un address;
    if (!SocketAddress(path, address)) return;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return;
    unlink(path.constData());  // left behind by a crashed instance
    // Only the user may connect: the socket is made private as it is made.
    const mode_t mask = umask(0077);
    const bool bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    umask(mask);
    if (!bound || listen(fd, 8) != 0) {
        close(fd);
        return;
    }
    listeningPath = path;
    listener = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(listener.get(), &QSocketNotifier::activated, listener.get(), [fd, onShow] {
        int client = -1;
        while ((client = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0) ServeClient(client, onShow);
    });
}

void ReleaseSingleInstance() {
    if (listener) {
        const int fd = int(listener->socket());
        listener.reset();  // and the clients with it
        close(fd);
        unlink(listeningPath.constData());
    }
    instanceLock.reset();
}

}  // namespace platform
