// The kinds of asset, and the one family of typed loads that every loader offers for them.
#pragma once

#include <memory>
#include <string>

#include "framework/Corvel.h"
#include "runtime/audio/Audio.h"
#include "runtime/base/Json.h"
#include "runtime/base/OrderedMap.h"
#include "runtime/render/Texture.h"
#include "runtime/scene/SceneTemplate.h"

namespace Runtime {
class Font;
class Material;
class Shader;
struct AnimatorController;
}  // namespace Runtime

namespace Corvel {

enum class UAssetType {
    Generic,
    Object,
    Template,
    SceneObject,
    Sprite,
    Texture,
    AudioClip,
    TextAsset,
    Material,
    Shader,
    Font,
    VideoClip,
    AnimatorController,
    DataAsset,
};

// Paths with their kinds, in loading order.
using AssetList = OrderedMap<std::string, UAssetType>;
using AssetPtr = std::shared_ptr<Asset>;

// Settings kept as a JSON file.
struct DataAsset : Asset {
    static constexpr std::string_view kExtensions[] = {".asset"};
    static std::shared_ptr<DataAsset> Decode(const AssetFile& file);

    JsonValue data;
};

// The file as it is, for a player to unpack.
struct VideoClip final : Asset {
    static constexpr std::string_view kExtensions[] = {".video"};
    static std::shared_ptr<VideoClip> Decode(const AssetFile& file);

    std::string bytes;
};

// Takes an asset of one kind out of a store; null when the store has none.
using AssetReader = AssetPtr (*)(AssetStore& store, const std::string& path);

template <class T>
AssetPtr ReadAs(AssetStore& store, const std::string& path) {
    return store.Load<T>(path);
}

namespace AssetTypeConst {
// Null for Generic and for values that are no kind. Both Template and SceneObject read the template.
AssetReader ReaderOf(UAssetType kind);
}  // namespace AssetTypeConst

template <class T>
using LoadedFunc = Delegate<void(std::shared_ptr<T>)>;
using LoadedObjectFunc = LoadedFunc<Asset>;
using LoadedSceneObjectFunc = Delegate<void(SceneObject*)>;

// A new instance in the scene; null unless the asset is a template.
SceneObject* InstanceOf(const AssetPtr& asset);

// A loader says how to fetch an asset from an address, and gets these. Whatever is missing or of another kind comes as
// null, and a callback runs all the same.
template <class... Address>
class TypedLoads {
public:
    template <class T>
    std::shared_ptr<T> SyncLoad(Address... at) {
        return std::dynamic_pointer_cast<T>(Fetch(at..., ReadAs<T>));
    }
    template <class T>
    void Load(Address... at, LoadedObjectFunc func, bool isSync = false) {
        Request(at..., ReadAs<T>, std::move(func), isSync);
    }

    // By a kind that is only known at run time. SceneObject gives its template, since lists of these fill caches.
    AssetPtr SyncLoadTypeAsset(Address... at, UAssetType kind) {
        const AssetReader reader = AssetTypeConst::ReaderOf(kind);
        return reader ? Fetch(at..., reader) : nullptr;
    }
    // Never calls back for a value that is no kind.
    void LoadTypeAsset(Address... at, UAssetType kind, LoadedObjectFunc func, bool isSync = false) {
        if (const AssetReader reader = AssetTypeConst::ReaderOf(kind)) Request(at..., reader, std::move(func), isSync);
    }

    SceneObject* SyncLoadSceneObject(Address... at) {
        return InstanceOf(SyncLoadTypeAsset(at..., UAssetType::Template));
    }
    void LoadSceneObject(Address... at, LoadedSceneObjectFunc func, bool isSync = false) {
        const auto instantiate = [func](const AssetPtr& asset) {
            if (func) func(InstanceOf(asset));  // Nobody would own an instance made for an owner that has gone.
        };
        LoadTypeAsset(at..., UAssetType::Template, instantiate, isSync);
    }

    // Each line below declares SyncLoadKind(address) and LoadKind(address, callback, isSync).
#define PEXA_TYPED_LOADS(Kind, Type)                                                                         \
    std::shared_ptr<Type> SyncLoad##Kind(Address... at) {                                                    \
        return std::dynamic_pointer_cast<Type>(SyncLoadTypeAsset(at..., UAssetType::Kind));                  \
    }                                                                                                        \
    void Load##Kind(Address... at, LoadedFunc<Type> func, bool isSync = false) {                             \
        const auto narrow = [func](const AssetPtr& asset) { func(std::dynamic_pointer_cast<Type>(asset)); }; \
        LoadTypeAsset(at..., UAssetType::Kind, narrow, isSync);                                              \
    }
    PEXA_TYPED_LOADS(Object, Asset)
    PEXA_TYPED_LOADS(Template, SceneTemplate)
    PEXA_TYPED_LOADS(Sprite, Sprite)
    PEXA_TYPED_LOADS(Texture, Texture)
    PEXA_TYPED_LOADS(AudioClip, AudioClip)
    PEXA_TYPED_LOADS(TextAsset, TextAsset)
    PEXA_TYPED_LOADS(Material, Material)
    PEXA_TYPED_LOADS(Shader, Shader)
    PEXA_TYPED_LOADS(Font, Font)
    PEXA_TYPED_LOADS(VideoClip, VideoClip)
    PEXA_TYPED_LOADS(AnimatorController, AnimatorController)
    PEXA_TYPED_LOADS(DataAsset, DataAsset)
#undef PEXA_TYPED_LOADS

    virtual AssetPtr Fetch(Address... at, AssetReader reader) = 0;
    virtual void Request(Address... at, AssetReader reader, LoadedObjectFunc func, bool isSync) = 0;

protected:
    ~TypedLoads() = default;
};

using PathLoads = TypedLoads<const std::string&>;

}  // namespace Corvel
