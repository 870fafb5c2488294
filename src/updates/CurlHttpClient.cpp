// HTTP(S) through libcurl's blocking easy interface. Certificates are
// verified; only http and https are spoken. Redirects are followed here,
// one at a time, so that each is checked (RedirectAllowed).
#include "updates/CurlHttpClient.h"

#include <QUrl>

#include <curl/curl.h>

#include <mutex>

namespace {

// Runs curl_global_init at most once per process, however many clients are made and on whichever
// threads, before the first easy handle is created.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Holds one easy handle for its whole life and reuses it for every request and every redirect hop;
// Head and Get both go through Perform, which loops over PerformOnce, so calls on one client share
// that handle and must not overlap.
class TCurlHttpClient final : public IHttpClient {
public:
    explicit TCurlHttpClient(THttpSettings settings) : settings_(std::move(settings)) {
        GlobalInit();
        // curl_ stays null when curl_easy_init fails, and every request then fails in PerformOnce.
        curl_ = curl_easy_init();
    }
    ~TCurlHttpClient() override {
        if (curl_) curl_easy_cleanup(curl_);
    }

    bool Head(const QString& url, qint64& contentLength) override {
        THttpBody none;
        if (!Perform(url, true, none)) return false;
        curl_off_t length = -1;
        // libcurl reports -1 when the answer named no length; a failing query also gives -1.
        if (curl_easy_getinfo(curl_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK) length = -1;
        contentLength = qint64(length);
        return true;
    }

protected:
    bool Get(const QString& url, THttpBody& body) override { return Perform(url, false, body); }

private:
    // The static Write callback gets no object, so this carries the handle, to read the status,
    // and the body to fill.
    struct TTransfer {
        CURL* curl;
        THttpBody* body;
    };

    // The body of a redirect is dropped; 0 aborts the transfer.
    static size_t Write(char* data, size_t size, size_t count, void* user) {
        const auto* transfer = static_cast<TTransfer*>(user);
        const qint64 bytes = qint64(size * count);
        long status = 0;
        curl_easy_getinfo(transfer->curl, CURLINFO_RESPONSE_CODE, &status);
        // A 3xx body is accepted but not appended, so it neither reaches the sink nor counts
        // towards MaxBytes.
        if (status >= 300 && status < 400) return size_t(bytes);
        // Returning 0, fewer than the bytes given, makes curl_easy_perform fail with a write
        // error, which PerformOnce turns into false.
        return transfer->body->Append(data, bytes) ? size_t(bytes) : 0;
    }

    static int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        const auto* self = static_cast<const TCurlHttpClient*>(user);
        // A non-zero return aborts the transfer, so curl_easy_perform fails and the request
        // returns false.
        return self->settings_.Cancelled && self->settings_.Cancelled() ? 1 : 0;
    }

    bool Perform(const QString& url, bool head, THttpBody& body) {
        const QUrl first(url);
        QString address = url;
        for (int redirects = 0;; ++redirects) {
            QString next;
            if (!PerformOnce(address, head, body, next)) return false;
            if (next.isEmpty()) return true;
            // Each target is checked against the first address, not the previous hop; with
            // kMaxRedirects at 5, up to five redirects are followed and a redirect named by the
            // sixth request fails.
            if (redirects == kMaxRedirects || !RedirectAllowed(first, QUrl(next))) return false;
            address = next;
        }
    }

    // One request; `next` is the address a redirect names.
    bool PerformOnce(const QString& url, bool head, THttpBody& body, QString& next) {
        if (!curl_) return false;
        // The reset clears every option of the previous request, such as NOBODY after a HEAD or
        // the header list freed below, before all are set afresh.
        curl_easy_reset(curl_);
        const QByteArray address = url.toUtf8();
        const QByteArray agent = settings_.UserAgent.toUtf8();
        curl_easy_setopt(curl_, CURLOPT_URL, address.constData());
        curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "http,https");
        // curl must not follow redirects on its own, so that Perform can check each hop with
        // RedirectAllowed.
        curl_easy_setopt(curl_, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(curl_, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl_, CURLOPT_SSL_VERIFYHOST, 2L);
        // A status of 400 or more makes curl_easy_perform fail, so only 2xx and 3xx answers reach
        // the status check below.
        curl_easy_setopt(curl_, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl_, CURLOPT_USERAGENT, agent.constData());
        curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT_MS, long(settings_.ConnectTimeoutMs));
        // No byte for the read time-out: the transfer is given up.
        curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_LIMIT, 1L);
        // Rounded up to whole seconds: 8000 ms gives 8 s, 8001 ms gives 9 s.
        curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_TIME, long((settings_.ReadTimeoutMs + 999) / 1000));
        curl_easy_setopt(curl_, CURLOPT_BUFFERSIZE, long(settings_.ReceiveBufferBytes));
        curl_easy_setopt(curl_, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl_, CURLOPT_XFERINFOFUNCTION, &TCurlHttpClient::Progress);
        curl_easy_setopt(curl_, CURLOPT_XFERINFODATA, this);
        // Lets curl refuse a body whose announced size passes the limit; Append in Write still
        // checks the bytes that actually arrive.
        if (body.MaxBytes > 0) curl_easy_setopt(curl_, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(body.MaxBytes));
        curl_slist* headers = nullptr;
        if (!settings_.ContentType.isEmpty()) {
            const QByteArray line = "Content-Type: " + settings_.ContentType.toUtf8();
            headers = curl_slist_append(headers, line.constData());
            curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, headers);
        }
        TTransfer transfer{curl_, &body};
        if (head) {
            curl_easy_setopt(curl_, CURLOPT_NOBODY, 1L);
        } else {
            curl_easy_setopt(curl_, CURLOPT_HTTPGET, 1L);
            curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &TCurlHttpClient::Write);
            curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &transfer);
        }
        const CURLcode result = curl_easy_perform(curl_);
        // Freed only after the transfer, as curl uses the list during curl_easy_perform.
        curl_slist_free_all(headers);
        // Set here as well, since a refusal on the announced size happens before Write sees a
        // byte.
        if (result == CURLE_FILESIZE_EXCEEDED) body.TooLarge = true;
        if (result != CURLE_OK) return false;
        long status = 0;
        curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &status);
        if (status >= 300 && status < 400) {
            const char* location = nullptr;
            // REDIRECT_URL is the absolute address curl would have gone to, given even though
            // following is off; a 3xx without one fails.
            curl_easy_getinfo(curl_, CURLINFO_REDIRECT_URL, &location);
            if (!location) return false;
            next = QString::fromUtf8(location);
        }
        return true;
    }

    THttpSettings settings_;
    CURL* curl_ = nullptr;
};

}  // namespace

std::unique_ptr<IHttpClient> CreateCurlHttpClient(const THttpSettings& settings) {
    return std::make_unique<TCurlHttpClient>(settings);
}
