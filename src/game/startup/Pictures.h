// Pictures that several features share: downloaded ones, packaged sprites, and the common packages' items.
#pragma once

#include <map>
#include <string>

#include "framework/core/managers/Singleton.h"
#include "net/CommonLoadMgr.h"
#include "runtime/base/Delegate.h"
#include "runtime/render/Texture.h"

namespace ProjectApp {

using SpritePtr = std::shared_ptr<Sprite>;

class DownloadUtil : public Singleton<DownloadUtil> {
public:
    using Callback = Delegate<void(const SpritePtr&)>;

    // Http and https only. Requests for one address share a download. When it fails no callback runs, and the next
    // request tries again.
    void DownloadImage(const std::string& url, Callback callback, bool isCache = true);

private:
    std::map<std::string, SpritePtr> cacheDic;
    std::map<std::string, std::vector<Callback>> downLoadingDic;
};

// The packaged store keeps each sprite once it is loaded. A missing one is null.
namespace SpriteHelper {
SpritePtr GetSprite(const std::string& path);
SpritePtr GetDefaultHeadSprite();
SpritePtr GetActivityCardSprite(int cardType);
}  // namespace SpriteHelper

}  // namespace ProjectApp
