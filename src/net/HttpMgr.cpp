/*
 * Funnels GET and POST through one Request, which judges the response and gives the callback both
 * the verdict and the response itself. Pictures take their own path, with an optional cache keyed
 * by URL.
 */
#include "net/HttpMgr.h"

#include "framework/core/LogUtil.h"
#include "runtime/render/Texture.h"

namespace Corvel {
namespace {

// Logs what went wrong, if anything did.
bool HasFailed(const std::string& webUrl, const HttpResponse& response) {
    if (!response.IsOk()) {
        LogUtil::LogErrorFormat("[HttpMgr]{0} Error: {1} Code: {2} Text: {3}", webUrl, response.error, response.code,
                                response.body);
        return true;
    }
    // A request that went through still counts as failed when its body is exactly this word.
    if (response.body != "error") return false;
    LogUtil::LogError("[HttpMgr]请求失败");
    return true;
}

}  // namespace

void HttpMgr::Send(const std::string& webUrl, Callback callBack, int timeout, bool isPost, const JsonValue& dic) {
    if (!callBack) return;
    if (!isPost) return GetUrl(webUrl, std::move(callBack), timeout);
    PostUrl(webUrl, std::move(callBack), timeout, dic.IsNull() ? "" : dic.Text());
}

void HttpMgr::GetUrl(const std::string& webUrl, Callback callBack, int timeout) {
    Request(webUrl, std::move(callBack), timeout, std::nullopt);
}

void HttpMgr::PostUrl(const std::string& webUrl, Callback callBack, int timeout, const std::string& json) {
    // The leading equals sign leaves the field's name empty, and the encoding keeps an ampersand
    // in the JSON from splitting the form.
    Request(webUrl, std::move(callBack), timeout, "=" + Http::UrlEncode(json));
}

void HttpMgr::Request(const std::string& webUrl, Callback callBack, int timeout, std::optional<std::string> form) {
    // A form of nullopt marks a GET; an empty JSON text still makes a form, "=", and so a POST.
    Http::Send({webUrl, static_cast<float>(timeout), std::move(form), {}},
               {this, [=](const HttpResponse& response) { callBack(HasFailed(webUrl, response), response); }});
}

// The cache is filled after the callback of a finished download, so calls made before then
// download again. Failures are not stored, and a later call tries anew.
void HttpMgr::DownTexture(const std::string& webUrl, TextureCallback callback, bool isCache) {
    if (const auto cached = textureCaches_.find(webUrl); cached != textureCaches_.end()) {
        return callback(cached->second);
    }
    const auto onDone = [=, this](const HttpResponse& response) {
        const auto texture = response.error.empty() ? Texture::FromEncoded(response.body) : nullptr;
        if (!texture) LogUtil::LogError("[HttpMgr]" + (response.error.empty() ? "Not a picture" : response.error));
        callback(texture);
        if (texture && isCache) textureCaches_.emplace(webUrl, texture);
    };
    Http::Send({webUrl, DefaultTimeout, std::nullopt, {}}, {this, onDone});
}

}  // namespace Corvel
