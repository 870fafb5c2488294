// HTTP(S) through WinHTTP's synchronous interface. Certificates are verified
// (WinHTTP's default, left alone); WinHTTP speaks only http and https.
// Redirects are followed here, one at a time, so that each is checked
// (RedirectAllowed).
#include "updates/HttpClient.h"

#include <QUrl>

#include <windows.h>
#include <winhttp.h>

#include <string>
#include <vector>

namespace {

// Owns one WinHTTP handle and closes it when it goes out of scope; copying is deleted so that no
// handle is closed twice.
class THandle {
public:
    explicit THandle(HINTERNET handle = nullptr) : handle_(handle) {}
    ~THandle() {
        if (handle_) WinHttpCloseHandle(handle_);
    }
    THandle(const THandle&) = delete;
    THandle& operator=(const THandle&) = delete;
    HINTERNET get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

private:
    HINTERNET handle_;
};

std::wstring Wide(const QString& text) { return text.toStdWString(); }

// Keeps one WinHTTP session for its life; each request and each redirect hop opens its own
// connection and request handles, which close when PerformOnce returns.
class TWinHttpClient final : public IHttpClient {
public:
    // A failed WinHttpOpen leaves session_ empty, and every request then fails in PerformOnce.
    explicit TWinHttpClient(THttpSettings settings)
        : settings_(std::move(settings)),
          session_(WinHttpOpen(Wide(settings_.UserAgent).c_str(), WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                               WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0)) {
        // Name resolution counts towards the connect time-out; sending and
        // every wait for the next data towards the read time-out.
        if (session_)
            WinHttpSetTimeouts(session_.get(), settings_.ConnectTimeoutMs, settings_.ConnectTimeoutMs,
                               settings_.ReadTimeoutMs, settings_.ReadTimeoutMs);
    }

    bool Head(const QString& url, qint64& contentLength) override {
        // Perform sets contentLength from the answer's header, -1 when there is none.
        THttpBody none;
        return Perform(url, true, none, contentLength);
    }

protected:
    bool Get(const QString& url, THttpBody& body) override {
        // The length serves only the limit check inside PerformOnce.
        qint64 contentLength = -1;
        return Perform(url, false, body, contentLength);
    }

    bool Perform(const QString& url, bool head, THttpBody& body, qint64& contentLength) {
        const QUrl first(url);
        QString address = url;
        // One clock for all hops, so that TotalTimeoutMs covers the redirects too.
        TTransferClock clock(settings_);
        for (int redirects = 0;; ++redirects) {
            QString next;
            if (!PerformOnce(address, head, body, contentLength, clock, next)) return false;
            if (next.isEmpty()) return true;
            const QUrl target = QUrl(address).resolved(QUrl(next));
            // Up to five redirects are followed; a redirect named by the sixth request fails.
            if (redirects == kMaxRedirects || !RedirectAllowed(first, target)) return false;
            address = target.toString();
        }
    }

private:
    bool Cancelled() const { return settings_.Cancelled && settings_.Cancelled(); }

    static DWORD StatusCode(HINTERNET request) {
        DWORD status = 0;
        DWORD size = sizeof status;
        // Asked for as a number; 0 on failure, which PerformOnce treats as an error.
        if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                                 WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX))
            return 0;
        return status;
    }

    // -1 when the answer has no (readable) length.
    static qint64 ContentLength(HINTERNET request) {
        wchar_t text[32];
        // The size is in bytes both ways: the buffer's bytes go in, the header's length in bytes
        // comes out, turned into a wchar_t count below.
        DWORD size = sizeof text;
        if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_CONTENT_LENGTH, WINHTTP_HEADER_NAME_BY_INDEX, text, &size,
                                 WINHTTP_NO_HEADER_INDEX))
            return -1;
        bool ok = false;
        // A negative or unreadable length counts as none.
        const qint64 length = QString::fromWCharArray(text, int(size / sizeof(wchar_t))).trimmed().toLongLong(&ok);
        return ok && length >= 0 ? length : -1;
    }

    static QString Location(HINTERNET request) {
        DWORD size = 0;
        // The first call, with no buffer, only reports the bytes needed; 0 means there is no
        // Location.
        WinHttpQueryHeaders(request, WINHTTP_QUERY_LOCATION, WINHTTP_HEADER_NAME_BY_INDEX, WINHTTP_NO_OUTPUT_BUFFER,
                            &size, WINHTTP_NO_HEADER_INDEX);
        if (size == 0) return {};
        // One wchar_t more than needed, for the terminating null.
        std::vector<wchar_t> text(size / sizeof(wchar_t) + 1);
        if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_LOCATION, WINHTTP_HEADER_NAME_BY_INDEX, text.data(), &size,
                                 WINHTTP_NO_HEADER_INDEX))
            return {};
        return QString::fromWCharArray(text.data(), int(size / sizeof(wchar_t)));
    }

    // One request; `next` is the address a redirect names.
    bool PerformOnce(const QString& url, bool head, THttpBody& body, qint64& contentLength, TTransferClock& clock,
                     QString& next) {
        if (!session_ || Cancelled()) return false;
        const std::wstring address = Wide(url);
        URL_COMPONENTS parts{};
        parts.dwStructSize = sizeof parts;
        // Non-zero lengths with null pointers make WinHttpCrackUrl point each part into `address`
        // and give its length; host and path are copied out below.
        parts.dwHostNameLength = DWORD(-1);
        parts.dwUrlPathLength = DWORD(-1);
        parts.dwExtraInfoLength = DWORD(-1);
        if (!WinHttpCrackUrl(address.c_str(), DWORD(address.size()), 0, &parts)) return false;
        if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) return false;
        const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
        std::wstring path(parts.lpszUrlPath, parts.dwUrlPathLength);
        path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
        if (path.empty()) path = L"/";

        // nPort is the port the URL names, or its scheme's default.
        THandle connection(WinHttpConnect(session_.get(), host.c_str(), parts.nPort, 0));
        if (!connection) return false;
        const DWORD flags = parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0;
        THandle request(WinHttpOpenRequest(connection.get(), head ? L"HEAD" : L"GET", path.c_str(), nullptr,
                                           WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES, flags));
        if (!request) return false;
        // WinHTTP must not follow redirects itself, so that a 3xx comes back here and Perform can
        // check it.
        DWORD noRedirects = WINHTTP_DISABLE_REDIRECTS;
        if (!WinHttpSetOption(request.get(), WINHTTP_OPTION_DISABLE_FEATURE, &noRedirects, sizeof noRedirects))
            return false;

        std::wstring headers;
        if (!settings_.ContentType.isEmpty()) headers = L"Content-Type: " + Wide(settings_.ContentType);
        if (!WinHttpSendRequest(request.get(), headers.empty() ? WINHTTP_NO_ADDITIONAL_HEADERS : headers.c_str(),
                                DWORD(headers.size()), WINHTTP_NO_REQUEST_DATA, 0, 0, 0))
            return false;
        if (Cancelled() || !WinHttpReceiveResponse(request.get(), nullptr)) return false;
        const DWORD status = StatusCode(request.get());
        // 0 means the status could not be read.
        if (status == 0 || status >= 400) return false;
        if (status >= 300 && status < 400) {
            next = Location(request.get());
            // A 3xx without a Location fails.
            return !next.isEmpty();
        }
        // -1 when no length is given, which passes the limit check below; Append then holds the
        // limit as the bytes arrive.
        contentLength = ContentLength(request.get());
        // A HEAD ends after the headers.
        if (head) return !Cancelled();
        // A body announced larger than the limit is refused before it comes.
        if (contentLength > body.MaxBytes) {
            body.TooLarge = true;
            return false;
        }

        // At least one byte, even when ReceiveBufferBytes is 0 or negative.
        std::vector<char> buffer(size_t(qMax(settings_.ReceiveBufferBytes, 1)));
        for (;;) {
            // Checked before each read, so cancellation and the transfer clock act between chunks.
            if (Cancelled() || clock.Expired(body.Received)) return false;
            // Waits only for the next bytes, however few, so that a body
            // trickled in is measured as it comes.
            DWORD available = 0;
            if (!WinHttpQueryDataAvailable(request.get(), &available)) return false;
            // Nothing available marks the end of the body.
            if (available == 0) return true;
            DWORD read = 0;
            // Never asks for more than the buffer holds.
            if (!WinHttpReadData(request.get(), buffer.data(), DWORD(qMin<size_t>(available, buffer.size())), &read))
                return false;
            if (read == 0) return true;
            // Fails when the body passes MaxBytes, with TooLarge set, or when the sink refuses the
            // bytes.
            if (!body.Append(buffer.data(), qint64(read))) return false;
        }
    }

    THttpSettings settings_;
    THandle session_;
};

}  // namespace

std::unique_ptr<IHttpClient> CreateHttpClient(const THttpSettings& settings) {
    return std::make_unique<TWinHttpClient>(settings);
}
