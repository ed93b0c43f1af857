// Loads lists of assets into the permanent cache, a few requests a frame, and keeps the permanent graphics by path.
#pragma once

#include <map>

#include "framework/core/managers/Managers.h"
#include "framework/engine/AssetLoader.h"
#include "runtime/scene/Routine.h"

namespace Corvel {

// How many items are done, and how many there are.
using VoidPreLoadDelegate = Delegate<void(int, int)>;

// An item that is missing, or of no kind, counts as done: a list always completes. An empty one does so at once.
class LoadPipelineMgr : public BaseMgr<LoadPipelineMgr> {
public:
    void Init() override;
    void Dispose() override;

    // Refused with an error line, and no callback, while another runs or when the id is loaded already.
    void PreLoad(int preLoadId, AssetLoader& loader, const AssetList& assets, VoidPreLoadDelegate onPreLoadCB,
                 Action onPreLoadComplete);
    void UnloadPreLoad(int preLoadId);
    int GetCurrPreLoadId() const { return currPreLoadId; }

    void LoadPermanentAssets(const AssetList& assets, Action onComplete);

private:
    void LoadList(AssetLoader& loader, const AssetList& assets, VoidPreLoadDelegate onProgress, Action onComplete);
    static Routine IssueRequests(Handle<AssetLoader> loader, AssetList assets, int perFrame,
                                 Delegate<void(const std::string&, const AssetPtr&)> onItem);

    std::map<int, Handle<AssetLoader>> preLoaderDic;
    bool isPreLoading = false;
    int frameMaxLoadCount = 1;
    int currPreLoadId = 0;
};

// The getters throw std::out_of_range for a path that is not a permanent asset of their kind.
class GraphicsMgr : public BaseMgr<GraphicsMgr> {
public:
    void InitPermanentGraphics();

    std::shared_ptr<Shader> GetShader(const std::string& path) const { return shaderCacheDict.at(path); }
    std::shared_ptr<Material> GetMaterial(const std::string& path) const { return materialCacheDict.at(path); }
    std::shared_ptr<Font> GetFont(const std::string& path) const { return fontCacheDict.at(path); }

    void Dispose() override;

private:
    std::map<std::string, std::shared_ptr<Shader>> shaderCacheDict;
    std::map<std::string, std::shared_ptr<Material>> materialCacheDict;
    std::map<std::string, std::shared_ptr<Font>> fontCacheDict;
};

}  // namespace Corvel
