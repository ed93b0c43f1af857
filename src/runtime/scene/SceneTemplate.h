// An asset that holds a tree of scene objects to be cloned: a model, an effect or a preset.
#pragma once

#include "runtime/io/Resources.h"
#include "runtime/scene/SceneObject.h"

namespace Runtime {

class SceneTemplate final : public Asset {
public:
    static constexpr std::string_view kExtensions[] = {".glb", ".png"};
    // The model loader defines this. A picture gives one object that shows it as a sprite.
    static std::shared_ptr<SceneTemplate> Decode(const AssetFile& file);

    explicit SceneTemplate(std::unique_ptr<SceneObject> root) : root_(std::move(root)) {}

    SceneObject& Root() const { return *root_; }
    SceneObject& Instantiate(SceneObject* parent = nullptr) const { return root_->Clone(parent); }

private:
    std::unique_ptr<SceneObject> root_;
};

}  // namespace Runtime
