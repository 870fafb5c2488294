// tabrino-http: one HTTP(S) request for the update threads, made in a
// process of its own so that the TLS stack's memory goes when it ends.
//   tabrino-http get|head MAX_BYTES CONNECT_MS READ_MS BUFFER_BYTES USER_AGENT CONTENT_TYPE PARENT_PID
// The address comes as one line on standard input, so that the process
// list does not show it. GET writes the body to standard output; HEAD
// writes the content length (-1 when the server gives none). Exit status:
// 0 done, 1 the request failed, 2 bad arguments or no parent, 3 the body
// passed MAX_BYTES. The helper ends when PARENT_PID does.
#include "updates/CurlHttpClient.h"

#include <QFile>
#include <QString>

#include <climits>
#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

constexpr qint64 kMaxUrlBytes = 64 * 1024;

bool ToNumber(const char* text, qint64 largest, qint64& number) {
    bool ok = false;
    number = QByteArray(text).toLongLong(&ok);
    return ok && number >= 0 && number <= largest;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 9) return 2;
    const QByteArray method = argv[1];
    qint64 maxBytes = 0, connectMs = 0, readMs = 0, bufferBytes = 0, parent = 0;
    if (!ToNumber(argv[2], LLONG_MAX, maxBytes) || !ToNumber(argv[3], INT_MAX, connectMs) ||
        !ToNumber(argv[4], INT_MAX, readMs) || !ToNumber(argv[5], INT_MAX, bufferBytes) ||
        !ToNumber(argv[8], INT_MAX, parent))
        return 2;
    // Killed when the parent ends; a parent that ended before this line is
    // seen by the check after it.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != pid_t(parent)) return 2;
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) return 2;
    QByteArray line = in.readLine(kMaxUrlBytes);
    if (line.endsWith('\n')) line.chop(1);
    const QString url = QString::fromUtf8(line);
    THttpSettings settings;
    settings.ConnectTimeoutMs = int(connectMs);
    settings.ReadTimeoutMs = int(readMs);
    settings.ReceiveBufferBytes = int(bufferBytes);
    settings.UserAgent = QString::fromUtf8(argv[6]);
    settings.ContentType = QString::fromUtf8(argv[7]);
    const std::unique_ptr<IHttpClient> http = CreateCurlHttpClient(settings);

    if (method == "head") {
        qint64 length = -1;
        if (!http->Head(url, length)) return 1;
        std::printf("%lld\n", static_cast<long long>(length));
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (method == "get") {
        QFile out;
        if (!out.open(stdout, QIODevice::WriteOnly)) return 1;
        if (http->GetToFile(url, maxBytes, out)) return 0;
        return http->LastBodyTooLarge() ? 3 : 1;
    }
    return 2;
}
