/*
 * Runs the update tests' HTTP server as a python3 child process and builds addresses on the port
 * it prints. TestSigningKey makes an Ed25519 key with OpenSSL and signs with it. The server's log
 * file is read back to list the requests made.
 */
#include "UpdateServer.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <openssl/evp.h>

UpdateServer::UpdateServer(const QString& folder, bool refuseHead) {
    // The log sits in the served folder's parent, outside the folder itself.
    log_ = QDir(folder).filePath(QStringLiteral("../requests.log"));
    QStringList args{QStringLiteral(TABRINO_TEST_UPDATE_SERVER), folder, log_};
    if (refuseHead) args << QStringLiteral("--no-head");
    process_.start(QStandardPaths::findExecutable(QStringLiteral("python3")), args);
    if (!process_.waitForStarted(5000)) return;
    // Waits up to 100 times 100 ms, about ten seconds, for one whole line. If none comes, readLine
    // gives an empty line, toInt gives 0, and started() stays false.
    for (int i = 0; i < 100 && !process_.canReadLine(); ++i) process_.waitForReadyRead(100);
    port_ = process_.readLine().trimmed().toInt();
}

UpdateServer::~UpdateServer() {
    process_.kill();
    process_.waitForFinished(5000);
}

QString UpdateServer::url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1/").arg(port_) + path;
}

QString UpdateServer::url(const QString& path, const QString& mode) const {
    return QStringLiteral("http://127.0.0.1:%1/").arg(port_) + mode + QLatin1Char('/') + path;
}

QString UpdateServer::redirectTo(const QString& target) const {
    return QStringLiteral("http://127.0.0.1:%1/go/").arg(port_) + QString::fromLatin1(QUrl::toPercentEncoding(target));
}

// Returns an empty list when the log cannot be opened.
QStringList UpdateServer::requests() const {
    QFile file(log_);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TestSigningKey::TestSigningKey() {
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
    key_ = key;
    unsigned char raw[32];
    size_t length = sizeof raw;
    // A raw Ed25519 public key is 32 bytes, so raw holds it exactly. If key generation fails, key_
    // is null and public_ stays empty.
    if (key && EVP_PKEY_get_raw_public_key(key, raw, &length) == 1)
        public_ = QByteArray(reinterpret_cast<const char*>(raw), qsizetype(length)).toBase64();
}

TestSigningKey::~TestSigningKey() { EVP_PKEY_free(static_cast<EVP_PKEY*>(key_)); }

QByteArray TestSigningKey::sign(const QByteArray& data) const {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    unsigned char signature[64];
    size_t length = sizeof signature;
    QByteArray result;
    // Ed25519 signs the message in one pass, so no digest is given and the one-shot EVP_DigestSign
    // is used. The signature is 64 bytes.
    if (EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, static_cast<EVP_PKEY*>(key_)) == 1 &&
        EVP_DigestSign(ctx, signature, &length, reinterpret_cast<const unsigned char*>(data.constData()),
                       size_t(data.size())) == 1)
        result = QByteArray(reinterpret_cast<const char*>(signature), qsizetype(length)).toBase64();
    EVP_MD_CTX_free(ctx);
    return result;
}
