// Asset bundles: ZIP archives of asset files, and the manifest of a build of them. tools/make_bundles.py writes both.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "runtime/base/OrderedMap.h"
#include "runtime/io/Resources.h"

namespace Runtime {

// An asset goes by its path or by the last step of it, in any letter case.
class AssetBundle : public AssetStore {
public:
    // The archive starts `offset` bytes into the file. Null, with an error line, when it is missing or damaged.
    static std::shared_ptr<AssetBundle> Open(const std::filesystem::path& file, std::uint64_t offset = 0);

    using AssetStore::AssetStore;
};

struct BundleManifest {
    // Nothing, with an error line, unless the bundle holds a manifest whose names all stay inside its folder.
    static std::optional<BundleManifest> Read(const std::filesystem::path& file);

    // Every bundle, with all it needs directly or through others.
    OrderedMap<std::string, std::vector<std::string>> dependencies;
};

}  // namespace Runtime
