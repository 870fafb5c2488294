/*
 * Holds the system-independent parts of the HTTP clients: the body's limit and sink, the time
 * limits checked while a body comes, the redirect rule, and the GET helpers around each platform's
 * Get. Each helper builds a THttpBody, lets the platform client fill it, and keeps its TooLarge
 * for LastBodyTooLarge.
 */
#include "updates/HttpClient.h"

#include <QFile>
#include <QUrl>

bool THttpBody::Append(const char* data, qint64 bytes) {
    // Received includes the chunk that passes the limit; with no Sink the bytes are only counted.
    Received += bytes;
    if (Received > MaxBytes) {
        TooLarge = true;
        return false;
    }
    return !Sink || Sink(data, bytes);
}

TTransferClock::TTransferClock(const THttpSettings& settings) : settings_(settings) { total_.start(); }

bool TTransferClock::Expired(qint64 received) {
    const qint64 now = total_.elapsed();
    if (settings_.TotalTimeoutMs > 0 && now > settings_.TotalTimeoutMs) return true;
    if (settings_.MinBytesPerSecond <= 0 || now - windowStartMs_ < settings_.MinRateWindowMs) return false;
    // With 1000 bytes per second and a 30000 ms window, at least 30000 bytes must have come since
    // the window began; when they have, a new window starts here.
    const qint64 needed = settings_.MinBytesPerSecond * (now - windowStartMs_) / 1000;
    if (received - windowStartBytes_ < needed) return true;
    windowStartMs_ = now;
    windowStartBytes_ = received;
    return false;
}

bool RedirectAllowed(const QUrl& first, const QUrl& target) {
    const QString from = first.scheme().toLower();
    const QString to = target.scheme().toLower();
    if (!target.isValid() || (to != QLatin1String("https") && to != QLatin1String("http"))) return false;
    if (from == QLatin1String("https") && to != QLatin1String("https")) return false;
    if (first.host().compare(target.host(), Qt::CaseInsensitive) != 0) return false;
    const auto port = [](const QUrl& url) {
        return url.port(url.scheme().toLower() == QLatin1String("https") ? 443 : 80);
    };
    return port(first) == port(target) || (from == QLatin1String("http") && to == QLatin1String("https"));
}

bool IHttpClient::GetTo(const QString& url, qint64 maxBytes, const std::function<bool(const char*, qint64)>& sink) {
    THttpBody body;
    body.Sink = sink;
    body.MaxBytes = maxBytes;
    const bool ok = Get(url, body);
    lastTooLarge_ = body.TooLarge;
    return ok;
}

bool IHttpClient::GetToFile(const QString& url, qint64 maxBytes, QFile& file) {
    // flush runs only when the GET succeeded.
    return GetTo(url, maxBytes, [&file](const char* data, qint64 bytes) { return file.write(data, bytes) == bytes; }) &&
           file.flush();
}

bool IHttpClient::GetText(const QString& url, qint64 maxBytes, QByteArray& text) {
    // Cleared first; a failed GET leaves whatever part of the body came.
    text.clear();
    return GetTo(url, maxBytes, [&text](const char* data, qint64 bytes) {
        text.append(data, bytes);
        return true;
    });
}
