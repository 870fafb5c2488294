#pragma once
// A real HTTP server on 127.0.0.1 for the update tests, on a free port,
// started with the object and stopped with it. Under Wine the host runs it
// (UpdateServer_win.cpp).
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUrl>

class UpdateServer {
public:
    UpdateServer(const QString& folder, bool refuseHead = false);
    ~UpdateServer();
    bool started() const { return port_ > 0; }
    // "http://127.0.0.1:<port>/" + path
    QString url(const QString& path = QString()) const;
    // The same file answered in one of the server's hostile ways
    // (update_server.py): "endless", "trickle", "trickle-all", "hops/<n>".
    QString url(const QString& path, const QString& mode) const;
    // A redirect to the address.
    QString redirectTo(const QString& target) const;
    // The requests so far, as "METHOD /path".
    QStringList requests() const;

private:
    QProcess process_;
    QString log_;
    QString prefix_;  // the folder's path on a server shared by several tests
    int port_ = 0;
};

// An ed25519 key pair made for one test.
class TestSigningKey {
public:
    TestSigningKey();
    ~TestSigningKey();
    QByteArray publicKeyBase64() const { return public_; }
    // The detached signature of the bytes, raw 64 bytes in base64.
    QByteArray sign(const QByteArray& data) const;

private:
    void* key_ = nullptr;
    QByteArray public_;
};
