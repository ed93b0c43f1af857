/*
 * Runs each HTTP request as a transfer built on curl's non-blocking multi interface. Send creates
 * the transfer and hands it to Network; each Pump then moves what bytes it can, reports progress
 * and looks for the end or the deadline. Success, failure, timeout and a refused address all end
 * in Finish, which fills in the response and posts the callback instead of calling it directly.
 */
#include "runtime/io/Http.h"

#include <curl/curl.h>

#include <memory>

#include "runtime/io/Network.h"
#include "runtime/scene/Clock.h"

namespace Runtime {
namespace {

constexpr size_t kMaxBodySize = 256 << 20;
constexpr long kMaxRedirects = 8;
constexpr const char* kProtocols = "http,https";

bool IsLoopback(const std::string& host) {
    return host == "localhost" || host == "127.0.0.1" || host == "::1";
}

// Each request has a multi handle of its own, so a message read from it can only concern this
// request.
class CurlRequest final : public Transfer {
public:
    CurlRequest(HttpRequest request, Delegate<void(const HttpResponse&)> done)
        : request_(std::move(request)), done_(std::move(done)), deadline_(Clock::UnscaledTime() + request_.timeout) {
        const auto url = Url::Parse(request_.url);
        if (!url || (url->scheme != "http" && url->scheme != "https")) {
            Finish("not an http:// or https:// address");
            return;
        }
        Configure(*url);
        curl_multi_add_handle(multi_.get(), easy_.get());
    }

    // curl wants the easy handle detached before either is freed. After a refused address it was
    // never added, and removing it does nothing.
    ~CurlRequest() override { curl_multi_remove_handle(multi_.get(), easy_.get()); }

    void Pump() override {
        // Keeps Finish, and with it the callback, from running twice.
        if (isFinished_) return;
        int count = 0;
        curl_multi_perform(multi_.get(), &count);
        ReportProgress();
        // Looked at before the deadline, so a transfer that completes in this very call is not
        // reported as timed out.
        if (const CURLMsg* message = curl_multi_info_read(multi_.get(), &count)) {
            Finish(message->data.result == CURLE_OK ? "" : curl_easy_strerror(message->data.result));
        } else if (request_.timeout > 0 && Clock::UnscaledTime() >= deadline_) {
            Finish("Request timeout");
        }
    }

    bool CatchUp() override { return isFinished_; }
    bool IsWaitingForPeer() const override { return !isFinished_; }
    bool HasUnsentData() const override { return false; }
    bool IsFinished() const override { return isFinished_; }

private:
    void Configure(const Url& url) {
        CURL* easy = easy_.get();
        curl_easy_setopt(easy, CURLOPT_URL, request_.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kProtocols);
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
        // Keeps curl from using signals for its timeouts, which would affect the whole process.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlRequest::Append);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &response_.body);
        if (!Network::CaFile().empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, Network::CaFile().c_str());
        if (IsLoopback(url.host)) curl_easy_setopt(easy, CURLOPT_PROXY, "");  // No proxy can reach this machine.
        // curl keeps only the pointer, so the text has to stay in request_ until the transfer
        // ends.
        if (request_.form) curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request_.form->c_str());
    }

    static size_t Append(char* bytes, size_t, size_t count, void* target) {
        auto& body = *static_cast<std::string*>(target);
        // Returning fewer bytes than were offered makes curl abort the transfer with a write
        // error, which Pump passes to Finish.
        if (body.size() + count > kMaxBodySize) return 0;
        body.append(bytes, count);
        return count;
    }

    void ReportProgress() {
        if (!request_.progress || response_.body.size() == reportedSize_) return;
        reportedSize_ = response_.body.size();
        curl_off_t total = 0;
        curl_easy_getinfo(easy_.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
        // curl gives -1 when the server has not named a size.
        if (total <= 0) return;
        const float fraction = static_cast<float>(reportedSize_) / static_cast<float>(total);
        // The fraction is copied because the body may have grown by the time this runs; 256 bytes
        // of 1024 report 0.25.
        Post([this, fraction] { request_.progress(fraction); });
    }

    void Finish(std::string error) {
        isFinished_ = true;
        long code = 0;
        curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &code);
        response_.code = static_cast<int>(code);
        // A transfer error takes precedence over the status: a completed 404 gives "HTTP 404", but
        // one that timed out keeps the timeout text.
        response_.error = error.empty() && code >= 400 ? "HTTP " + std::to_string(code) : std::move(error);
        Post([this] { done_(response_); });
    }

    HttpRequest request_;
    Delegate<void(const HttpResponse&)> done_;
    double deadline_;
    HttpResponse response_;
    size_t reportedSize_ = 0;
    bool isFinished_ = false;
    // Declared after response_ and request_, so curl's handles are destroyed before the buffers
    // they point into.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy_{curl_easy_init(), curl_easy_cleanup};
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi_{curl_multi_init(), curl_multi_cleanup};
};

}  // namespace

void Http::Send(HttpRequest request, Delegate<void(const HttpResponse&)> done) {
    Network::Add(std::make_shared<CurlRequest>(std::move(request), std::move(done)));
}

std::string Http::UrlEncode(std::string_view text) {
    if (text.empty()) return {};  // curl takes a length of 0 for "up to the terminator".
    const std::unique_ptr<char, decltype(&curl_free)> encoded(
        curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), curl_free);
    // The result is copied into the returned string before curl_free releases it.
    return encoded ? encoded.get() : "";
}

}  // namespace Runtime
