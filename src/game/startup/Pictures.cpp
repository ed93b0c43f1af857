/*
 * Gets pictures from the web or from the packaged resources. A web request is answered from the
 * cache if possible; otherwise its callback joins a waiting list for the address, and one response
 * serves the whole list.
 */
#include "game/startup/Pictures.h"

#include "framework/core/LogUtil.h"
#include "platform/Channel.h"
#include "runtime/io/Http.h"

namespace ProjectApp {
namespace {

constexpr float kDownloadTimeout = 30;

}  // namespace

void DownloadUtil::DownloadImage(const std::string& url, Callback callback, bool isCache) {
    if (const auto cached = cacheDic.find(url); cached != cacheDic.end()) return callback(cached->second);
    if (!CheckWebAddress(url)) return;
    std::vector<Callback>& waiting = downLoadingDic[url];
    waiting.push_back(std::move(callback));
    // Only the first request sends anything: three in a row make the list 1, 2 and 3 long, and the
    // last two return here.
    if (waiting.size() > 1) return;

    const auto onDone = [=, this](const HttpResponse& response) {
        // The list leaves the map before anything else happens, so a request made after a failure,
        // or from inside a waiter, does not join a finished download.
        const std::vector<Callback> callbacks = std::move(downLoadingDic.extract(url).mapped());
        const std::shared_ptr<Texture> texture = response.IsOk() ? Texture::FromEncoded(response.body) : nullptr;
        if (!texture) {
            return LogUtil::LogFormat("[DownloadUtil]No picture at {0}: {1}", url, response.error);
        }
        const auto sprite = std::make_shared<Sprite>(texture);
        if (isCache) cacheDic[url] = sprite;
        for (const Callback& waiter : callbacks) waiter(sprite);
    };
    Http::Send({.url = url, .timeout = kDownloadTimeout}, {this, onDone});
}

SpritePtr SpriteHelper::GetSprite(const std::string& path) {
    return Resources::Load<Sprite>(path);
}

SpritePtr SpriteHelper::GetDefaultHeadSprite() {
    return GetSprite("Sprite/NormalHead/NormalHead01");
}

SpritePtr SpriteHelper::GetActivityCardSprite(int cardType) {
    if (cardType == 1) return GetSprite("Sprite/ActivityCard/GooglePlayCard");
    return cardType == 2 ? GetSprite("Sprite/ActivityCard/PayPalCard") : nullptr;
}

}  // namespace ProjectApp
