#pragma once
// The few HTTP requests the update threads make, behind an interface so
// that each system can bring its own client. Every call blocks; each fails
// on no connection, a time-out, an error status, a response larger than
// its limit, or cancellation.

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QFile;

// Where a GET's body goes, a file or a text, and how much of it may come.
struct THttpBody {
    QFile* File = nullptr;
    QByteArray* Text = nullptr;
    qint64 MaxBytes = 0;
    qint64 Received = 0;
    // Takes the next bytes; false when they pass the limit or cannot be written.
    bool Append(const char* data, qint64 bytes);
};

class IHttpClient {
public:
    virtual ~IHttpClient() = default;

    // HEAD; the content length, or -1 when the server gives none.
    virtual bool Head(const QString& url, qint64& contentLength) = 0;
    // GET with the body written into an open file.
    bool GetToFile(const QString& url, qint64 maxBytes, QFile& file);
    // GET with the body returned.
    bool GetText(const QString& url, qint64 maxBytes, QByteArray& text);

protected:
    // GET with the body handed over as it arrives.
    virtual bool Get(const QString& url, THttpBody& body) = 0;
};

struct THttpSettings {
    int ConnectTimeoutMs = 5000;
    // Longest wait for the next data of a response.
    int ReadTimeoutMs = 8000;
    int ReceiveBufferBytes = 8192;
    QString UserAgent = QStringLiteral("Mozilla/3.0 (compatible; Kestrovin)");
    QString ContentType;  // sent when not empty
    // Polled during transfers; true ends the request as failed.
    std::function<bool()> Cancelled;
};

std::unique_ptr<IHttpClient> CreateHttpClient(const THttpSettings& settings);
