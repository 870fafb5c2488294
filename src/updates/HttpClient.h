#pragma once
// The few HTTP requests the update threads make, behind an interface so
// that each system can bring its own client. Every call blocks; each fails
// on no connection, a time-out, an error status, a response larger than
// its limit, a redirect it may not follow, or cancellation.

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <functional>
#include <memory>

class QFile;
class QUrl;

// Where a GET's body goes, and how much of it may come.
struct THttpBody {
    std::function<bool(const char* data, qint64 bytes)> Sink;
    qint64 MaxBytes = 0;
    qint64 Received = 0;
    // Set when more came than the limit allows.
    bool TooLarge = false;
    // Takes the next bytes; false when they pass the limit or cannot be kept.
    bool Append(const char* data, qint64 bytes);
};

struct THttpSettings {
    int ConnectTimeoutMs = 5000;
    // Longest wait for the next data of a response.
    int ReadTimeoutMs = 8000;
    // Longest time for a whole request, redirects included; 0: no limit.
    int TotalTimeoutMs = 0;
    // A body slower than this over any whole window is given up; 0: no limit.
    qint64 MinBytesPerSecond = 0;
    int MinRateWindowMs = 30000;
    int ReceiveBufferBytes = 8192;
    QString UserAgent = QStringLiteral("Mozilla/3.0 (compatible; Kestrovin)");
    QString ContentType;  // sent when not empty
    // Polled during transfers; true ends the request as failed.
    std::function<bool()> Cancelled;
};

// The time limits of one request, polled as its body comes.
class TTransferClock {
public:
    explicit TTransferClock(const THttpSettings& settings);
    // True once the request has run too long or its body came too slowly.
    bool Expired(qint64 received);

private:
    const THttpSettings& settings_;
    QElapsedTimer total_;
    qint64 windowStartMs_ = 0;
    qint64 windowStartBytes_ = 0;
};

// How many redirects a request follows at most.
constexpr int kMaxRedirects = 5;

// A redirect is followed only to the host of the address first asked, and
// from an https address only to https; the port may change only on the
// step up from http to https.
bool RedirectAllowed(const QUrl& first, const QUrl& target);

class IHttpClient {
public:
    virtual ~IHttpClient() = default;

    // HEAD; the content length, or -1 when the server gives none.
    virtual bool Head(const QString& url, qint64& contentLength) = 0;
    // GET with the body handed to the sink as it arrives.
    bool GetTo(const QString& url, qint64 maxBytes, const std::function<bool(const char*, qint64)>& sink);
    // GET with the body written into an open file.
    bool GetToFile(const QString& url, qint64 maxBytes, QFile& file);
    // GET with the body returned.
    bool GetText(const QString& url, qint64 maxBytes, QByteArray& text);
    // Whether the last GET failed because its body passed the limit.
    bool LastBodyTooLarge() const { return lastTooLarge_; }

protected:
    virtual bool Get(const QString& url, THttpBody& body) = 0;

private:
    bool lastTooLarge_ = false;
};

std::unique_ptr<IHttpClient> CreateHttpClient(const THttpSettings& settings);
