// Each request runs the helper program tabrino-http (libcurl) and reads its
// output. Loaded into the program, libcurl and its TLS libraries cost some
// seven megabytes for the program's whole life, for one small request every
// ten minutes; the helper's memory goes when the request ends.
#include "updates/HttpClient.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

namespace {

// How often a running request looks for cancellation.
constexpr int kPollMs = 100;
// The helper's exit status for a body past its limit.
constexpr int kHelperTooLarge = 3;

// Beside the program (a build folder), or where an install puts it.
QString HelperPath() {
    const QString dir = QCoreApplication::applicationDirPath();
    for (const QString& path : {dir + QStringLiteral("/tabrino-http"),
                                dir + QStringLiteral("/../libexec/tabrino/tabrino-http")})
        if (QFileInfo(path).isExecutable()) return path;
    return {};
}

class THelperHttpClient final : public IHttpClient {
public:
    explicit THelperHttpClient(THttpSettings settings) : settings_(std::move(settings)) {}

    bool Head(const QString& url, qint64& contentLength) override {
        QByteArray text;
        THttpBody body;
        body.Sink = [&text](const char* data, qint64 bytes) {
            text.append(data, bytes);
            return true;
        };
        body.MaxBytes = 32;
        if (!Run(QStringLiteral("head"), url, body)) return false;
        bool ok = false;
        contentLength = text.trimmed().toLongLong(&ok);
        if (!ok) contentLength = -1;
        return true;
    }

protected:
    bool Get(const QString& url, THttpBody& body) override { return Run(QStringLiteral("get"), url, body); }

private:
    bool Run(const QString& method, const QString& url, THttpBody& body) {
        const QString helper = HelperPath();
        if (helper.isEmpty()) return false;
        QProcess process;
        process.setStandardErrorFile(QProcess::nullDevice());
        // The helper ends with this process (it is told whose child it is).
        process.start(helper, {method, QString::number(body.MaxBytes), QString::number(settings_.ConnectTimeoutMs),
                               QString::number(settings_.ReadTimeoutMs), QString::number(settings_.ReceiveBufferBytes),
                               settings_.UserAgent, settings_.ContentType,
                               QString::number(QCoreApplication::applicationPid())});
        if (!process.waitForStarted()) return false;
        // On standard input: the process list shows the arguments to everyone.
        process.write(url.toUtf8() + '\n');
        process.waitForBytesWritten();
        process.closeWriteChannel();
        bool ok = true;
        TTransferClock clock(settings_);
        for (;;) {
            process.waitForReadyRead(kPollMs);
            // Whatever the helper wrote before it ended has been read by now.
            const QByteArray chunk = process.readAllStandardOutput();
            if (!chunk.isEmpty() && !body.Append(chunk.constData(), chunk.size())) {
                ok = false;
                break;
            }
            if (process.state() == QProcess::NotRunning) break;
            if ((settings_.Cancelled && settings_.Cancelled()) || clock.Expired(body.Received)) {
                ok = false;
                break;
            }
        }
        if (!ok) {
            process.kill();
            process.waitForFinished();
            return false;
        }
        if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == kHelperTooLarge) body.TooLarge = true;
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    THttpSettings settings_;
};

}  // namespace

std::unique_ptr<IHttpClient> CreateHttpClient(const THttpSettings& settings) {
    return std::make_unique<THelperHttpClient>(settings);
}
