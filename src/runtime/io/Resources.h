// Assets by path, without extension, from the packaged folder or any other store.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>

#include "runtime/base/Delegate.h"

namespace Runtime {

struct AssetFile {
    std::string path;  // Without the extension.
    std::string extension;
    std::string bytes;
};

// Each kind of asset has `static constexpr std::string_view kExtensions[]` and
// `static std::shared_ptr<Kind> Decode(const AssetFile&)`, which throws when the file is damaged.
class Asset : public Tracked {
public:
    const std::string& Path() const { return path_; }
    // The last step of the path.
    std::string Name() const { return path_.substr(path_.rfind('/') + 1); }
    void SetPath(std::string path) { path_ = std::move(path); }

private:
    std::string path_;
};

struct TextAsset final : Asset {
    static constexpr std::string_view kExtensions[] = {".json", ".txt", ".xml", ".csv", ".bytes"};
    static std::shared_ptr<TextAsset> Decode(const AssetFile& file);

    std::string text;
};

// Decodes each asset once, and keeps it until UnloadUnused finds that nobody else does.
class AssetStore : public Tracked {
public:
    // Gives the bytes of a file name such as "Audio/click.wav", if the store has it.
    using Reader = Delegate<std::optional<std::string>(const std::string&)>;

    explicit AssetStore(Reader reader) : reader_(std::move(reader)) {}

    // Null, without a word, when it is missing or of another kind; null with an error line when it is damaged.
    template <class T>
    std::shared_ptr<T> Load(std::string_view path) {
        const auto decode = [](const AssetFile& file) -> std::shared_ptr<Asset> { return T::Decode(file); };
        return std::static_pointer_cast<T>(Load(path, typeid(T), T::kExtensions, decode));
    }

    // Calls back in a later frame.
    template <class T>
    void LoadAsync(std::string_view path, Delegate<void(std::shared_ptr<T>)> done) {
        NextFrame([this, path = std::string(path), done] { done(Load<T>(path)); });
    }

    void UnloadUnused();

private:
    std::shared_ptr<Asset> Load(std::string_view path, std::type_index kind,
                                std::span<const std::string_view> extensions,
                                std::shared_ptr<Asset> (*decode)(const AssetFile&));
    void NextFrame(Action action);

    Reader reader_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> loaded_;
};

// The assets that ship with the game.
namespace Resources {

AssetStore& Packaged();

template <class T>
std::shared_ptr<T> Load(std::string_view path) {
    return Packaged().Load<T>(path);
}

template <class T>
void LoadAsync(std::string_view path, Delegate<void(std::shared_ptr<T>)> done) {
    Packaged().LoadAsync<T>(path, std::move(done));
}

}  // namespace Resources
}  // namespace Runtime
