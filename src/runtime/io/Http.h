// HTTP requests over http and https; no other scheme is ever fetched, not even by a redirect.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/base/Delegate.h"

namespace Runtime {

struct HttpRequest {
    std::string url;
    float timeout = 0;                        // Seconds of unscaled time; 0 waits for ever.
    std::optional<std::string> form;          // A URL-encoded form, which makes the request a POST.
    Delegate<void(float fraction)> progress;  // Raised as the body grows, when the server has named its size.
};

struct HttpResponse {
    int code = 0;  // 0 when no answer came.
    std::string body;
    std::string error;  // Empty unless the transfer failed or the code is 400 or more.

    bool IsOk() const { return error.empty() && code == 200; }
};

namespace Http {

// `done` runs exactly once, from Network::Poll.
void Send(HttpRequest request, Delegate<void(const HttpResponse&)> done);

std::string UrlEncode(std::string_view text);

}  // namespace Http
}  // namespace Runtime
