/*
 * Maps a kind of asset that is known only at run time to a function that reads it from a store,
 * and decodes the two kinds whose files are kept nearly as they come. ReaderOf only picks the
 * function; the loaders carry it along and it is run later with a store and a path. InstanceOf
 * takes the last step, from a loaded template to an object in the scene.
 */
#include "framework/engine/AssetKinds.h"

#include "runtime/anim/AnimationClip.h"
#include "runtime/render/Renderers.h"
#include "runtime/render/VideoPlayer.h"

namespace Corvel {
namespace {

// A picture, or else what the root of a template shows.
AssetPtr ReadSprite(AssetStore& store, const std::string& path) {
    if (auto sprite = store.Load<Sprite>(path)) return sprite;
    const auto holder = store.Load<SceneTemplate>(path);
    // A missing template and a root without a SpriteRenderer both end in null, so the caller sees
    // one kind of failure.
    const auto* renderer = holder ? holder->Root().GetComponent<SpriteRenderer>() : nullptr;
    return renderer ? renderer->sprite : nullptr;
}

AssetPtr ReadAnyKind(AssetStore& store, const std::string& path) {
    // The first reader that finds something wins, so the order decides what a path yields when
    // several kinds could read it. Sprite and AnimatorController are not tried.
    for (const AssetReader reader :
         {ReadAs<Texture>, ReadAs<SceneTemplate>, ReadAs<AudioClip>, ReadAs<TextAsset>, ReadAs<Material>,
          ReadAs<Shader>, ReadAs<Font>, ReadAs<VideoClip>, ReadAs<DataAsset>}) {
        if (AssetPtr asset = reader(store, path)) return asset;
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<DataAsset> DataAsset::Decode(const AssetFile& file) {
    auto asset = std::make_shared<DataAsset>();
    asset->data = JsonValue::Parse(file.bytes);
    return asset;
}

std::shared_ptr<VideoClip> VideoClip::Decode(const AssetFile& file) {
    FrameSequence::Parse(file.bytes);  // Throws for anything that a player could not play.
    auto clip = std::make_shared<VideoClip>();
    clip->bytes = file.bytes;
    return clip;
}

AssetReader AssetTypeConst::ReaderOf(UAssetType kind) {
    switch (kind) {
        case UAssetType::Object: return ReadAnyKind;
        case UAssetType::Template:
        case UAssetType::SceneObject: return ReadAs<SceneTemplate>;
        case UAssetType::Sprite: return ReadSprite;
        case UAssetType::Texture: return ReadAs<Texture>;
        case UAssetType::AudioClip: return ReadAs<AudioClip>;
        case UAssetType::TextAsset: return ReadAs<TextAsset>;
        case UAssetType::Material: return ReadAs<Material>;
        case UAssetType::Shader: return ReadAs<Shader>;
        case UAssetType::Font: return ReadAs<Font>;
        case UAssetType::VideoClip: return ReadAs<VideoClip>;
        case UAssetType::AnimatorController: return ReadAs<AnimatorController>;
        case UAssetType::DataAsset: return ReadAs<DataAsset>;
        default: return nullptr;
    }
}

SceneObject* InstanceOf(const AssetPtr& asset) {
    // The cast gives null for a null asset as well as for another kind, so both are handled by the
    // one test below.
    const auto* source = dynamic_cast<const SceneTemplate*>(asset.get());
    return source ? &source->Instantiate() : nullptr;
}

}  // namespace Corvel
