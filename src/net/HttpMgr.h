// The game's HTTP requests: GET, POST and pictures. Nothing is retried here.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "framework/core/managers/Managers.h"
#include "runtime/base/Json.h"
#include "runtime/io/Http.h"

namespace Runtime {
class Texture;
}

namespace Corvel {

class HttpMgr : public BaseComponentMgr<HttpMgr> {
public:
    using Callback = Delegate<void(bool isError, const HttpResponse&)>;
    // Gets null when the download failed.
    using TextureCallback = Delegate<void(std::shared_ptr<Texture>)>;

    static constexpr int DefaultTimeout = 5;

    // Time-outs are in seconds. Without a callback nothing is sent.
    void Send(const std::string& webUrl, Callback callBack, int timeout, bool isPost = false,
              const JsonValue& dic = {});
    void GetUrl(const std::string& webUrl, Callback callBack, int timeout);
    // Posts a form whose one field has no name and holds the text.
    void PostUrl(const std::string& webUrl, Callback callBack, int timeout, const std::string& json);
    // A cached picture is handed over inside the call.
    void DownTexture(const std::string& webUrl, TextureCallback callback, bool isCache);

private:
    void Request(const std::string& webUrl, Callback callBack, int timeout, std::optional<std::string> form);

    std::map<std::string, std::shared_ptr<Texture>> textureCaches_;
};

}  // namespace Corvel
