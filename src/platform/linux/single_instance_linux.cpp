// One instance per user on Linux: a lock file claims the instance, and a
// local socket beside it carries a later start's request to show the
// launcher. Both live in the user's runtime folder.
#include "platform/single_instance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <memory>
#include <unistd.h>

namespace platform {

namespace {

const QByteArray kShowRequest = "1025\n";
const QByteArray kHandled = "done\n";
constexpr int kWaitMs = 5000;

std::unique_ptr<QLockFile> instanceLock;
QLocalServer* server = nullptr;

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

// Asks the running instance to show its launcher and waits until it has.
void SendShowRequest() {
    QLocalSocket socket;
    socket.connectToServer(InstancePath(".socket"));
    if (!socket.waitForConnected(kWaitMs)) return;  // no window to ask: end silently
    socket.write(kShowRequest);
    socket.waitForBytesWritten(kWaitMs);
    while (!socket.canReadLine() && socket.waitForReadyRead(kWaitMs)) {
    }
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
    const QString path = InstancePath(".socket");
    QLocalServer::removeServer(path);  // left behind by a crashed instance
    server = new QLocalServer();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(path)) return;
    QObject::connect(server, &QLocalServer::newConnection, server, [onShow] {
        while (QLocalSocket* client = server->nextPendingConnection()) {
            QObject::connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            QObject::connect(client, &QLocalSocket::readyRead, client, [client, onShow] {
                while (client->canReadLine()) {
                    if (client->readLine() != kShowRequest) continue;
                    onShow();
                    client->write(kHandled);
                    client->flush();
                }
            });
        }
    });
}

void ReleaseSingleInstance() {
    delete server;
    server = nullptr;
    instanceLock.reset();
}

}  // namespace platform
