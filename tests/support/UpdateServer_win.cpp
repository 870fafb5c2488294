// Under Wine the servers run on the host: scripts/test-windows-app.sh starts
// two (the second refusing HEAD) over the folder that holds this process's
// temporary folders, and names their ports, that folder and the shared
// request log in the environment. A test's folder is a path on them.
#include "UpdateServer.h"

#include <QDir>
#include <QFile>
#include <sodium.h>

UpdateServer::UpdateServer(const QString& folder, bool refuseHead) {
    const QString served = qEnvironmentVariable("TABRINO_TEST_SERVER_ROOT");
    const QString relative = QDir(served).relativeFilePath(folder);
    if (served.isEmpty() || relative.startsWith(QStringLiteral("..")) || QDir::isAbsolutePath(relative)) return;
    prefix_ = QLatin1Char('/') + relative;
    log_ = qEnvironmentVariable("TABRINO_TEST_SERVER_LOG");
    port_ = qEnvironmentVariableIntValue(refuseHead ? "TABRINO_TEST_SERVER_NO_HEAD_PORT" : "TABRINO_TEST_SERVER_PORT");
}

UpdateServer::~UpdateServer() = default;

QString UpdateServer::url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2/").arg(port_).arg(prefix_) + path;
}

QString UpdateServer::url(const QString& path, const QString& mode) const {
    return QStringLiteral("http://127.0.0.1:%1/").arg(port_) + mode + prefix_ + QLatin1Char('/') + path;
}

QString UpdateServer::redirectTo(const QString& target) const {
    return QStringLiteral("http://127.0.0.1:%1/go/").arg(port_) + QString::fromLatin1(QUrl::toPercentEncoding(target));
}

// Only the requests for this folder, with the paths as they are seen from it
// (a hostile mode's name kept in front).
QStringList UpdateServer::requests() const {
    QFile file(log_);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList result;
    const QString below = prefix_ + QLatin1Char('/');
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype blank = line.indexOf(QLatin1Char(' '));
        if (blank <= 0) continue;
        const QString path = line.mid(blank + 1);
        const qsizetype at = path.indexOf(below);
        // At the start, or after one mode's name ("/endless").
        if (at == 0 || (at > 0 && path.lastIndexOf(QLatin1Char('/'), at - 1) == 0))
            result << line.left(blank + 1) + path.left(at) + path.mid(at + prefix_.size());
    }
    return result;
}

TestSigningKey::TestSigningKey() {
    if (sodium_init() < 0) return;
    auto* secret = new unsigned char[crypto_sign_SECRETKEYBYTES];
    unsigned char raw[crypto_sign_PUBLICKEYBYTES];
    crypto_sign_keypair(raw, secret);
    key_ = secret;
    public_ = QByteArray(reinterpret_cast<const char*>(raw), sizeof raw).toBase64();
}

TestSigningKey::~TestSigningKey() { delete[] static_cast<unsigned char*>(key_); }

QByteArray TestSigningKey::sign(const QByteArray& data) const {
    if (!key_) return {};
    unsigned char signature[crypto_sign_BYTES];
    crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(data.constData()),
                         size_t(data.size()), static_cast<const unsigned char*>(key_));
    return QByteArray(reinterpret_cast<const char*>(signature), sizeof signature).toBase64();
}
