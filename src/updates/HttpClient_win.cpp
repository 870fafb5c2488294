#include "updates/HttpClient.h"

#include <QFile>

namespace {

// Until the Windows build has its own client, every request fails, and the
// update threads stay quiet.
class TNoHttpClient final : public IHttpClient {
public:
    bool Head(const QString&, qint64&) override { return false; }
    bool GetToFile(const QString&, qint64, QFile&) override { return false; }
    bool GetText(const QString&, qint64, QByteArray&) override { return false; }
};

}  // namespace

std::unique_ptr<IHttpClient> CreateHttpClient(const THttpSettings&) { return std::make_unique<TNoHttpClient>(); }
