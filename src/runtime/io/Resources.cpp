/*
 * Finds an asset by trying its path with each extension in turn, decodes the first file that fits
 * and caches the result by kind and path. The cache is itself an owner, so an asset stays until
 * UnloadUnused finds no other.
 */
#include "runtime/io/Resources.h"

#include "runtime/base/Format.h"
#include "runtime/base/Log.h"
#include "runtime/base/Static.h"
#include "runtime/io/Files.h"
#include "runtime/scene/Routine.h"

namespace Runtime {
namespace {

struct PackagedStore : AssetStore {
    PackagedStore() : AssetStore([](const std::string& name) { return Files::Read(Paths::Assets() / name); }) {}
};

// The action is taken by value because the coroutine outlives the call that starts it.
Routine CallNextFrame(Action action) {
    co_await Wait::NextFrame();
    action();
}

}  // namespace

std::shared_ptr<TextAsset> TextAsset::Decode(const AssetFile& file) {
    auto asset = std::make_shared<TextAsset>();
    asset->text = file.bytes;
    return asset;
}

std::shared_ptr<Asset> AssetStore::Load(std::string_view path, std::type_index kind,
                                        std::span<const std::string_view> extensions,
                                        std::shared_ptr<Asset> (*decode)(const AssetFile&)) {
    // The kind is part of the key, so one path can be loaded as two types, and the cast in the
    // template Load gets the type it expects. Only successes are stored: a missing file is looked
    // for again on the next call.
    const std::pair key(kind, std::string(path));
    if (const auto known = loaded_.find(key); known != loaded_.end()) return known->second;
    // Paths are built from table cells, which come from the server.
    if (!Files::IsSafeRelativePath(path)) return nullptr;

    for (const std::string_view extension : extensions) {
        AssetFile file{key.second, std::string(extension)};
        std::optional<std::string> bytes = reader_(file.path + file.extension);
        if (!bytes) continue;
        file.bytes = *std::move(bytes);
        try {
            const std::shared_ptr<Asset> asset = decode(file);
            // A decoder that returns null passes the turn to the next extension, while one that
            // throws ends the search.
            if (!asset) continue;
            asset->SetPath(file.path);
            return loaded_[key] = asset;
        } catch (const std::exception& error) {
            Log::Error(Format("[Resources]Cannot read {0}{1}: {2}", path, extension, error.what()));
            return nullptr;
        }
    }
    return nullptr;
}

// A count of 1 means that only the cache holds the asset.
void AssetStore::UnloadUnused() {
    // An asset that goes may have been the last holder of another.
    while (std::erase_if(loaded_, [](const auto& entry) { return entry.second.use_count() == 1; }) > 0) {
    }
}

void AssetStore::NextFrame(Action action) {
    StartRoutine(*this, CallNextFrame(std::move(action)));
}

AssetStore& Resources::Packaged() {
    return Static<PackagedStore>();
}

}  // namespace Runtime
