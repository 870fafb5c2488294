#include "updates/HttpClient.h"

#include <QFile>

bool THttpBody::Append(const char* data, qint64 bytes) {
    Received += bytes;
    if (Received > MaxBytes) return false;
    if (File) return File->write(data, bytes) == bytes;
    if (Text) Text->append(data, bytes);
    return true;
}

bool IHttpClient::GetToFile(const QString& url, qint64 maxBytes, QFile& file) {
    THttpBody body;
    body.File = &file;
    body.MaxBytes = maxBytes;
    return Get(url, body) && file.flush();
}

bool IHttpClient::GetText(const QString& url, qint64 maxBytes, QByteArray& text) {
    text.clear();
    THttpBody body;
    body.Text = &text;
    body.MaxBytes = maxBytes;
    return Get(url, body);
}
