// The components that a glTF model can carry in its nodes' extras. docs/models.md describes them.
#pragma once

#include <functional>
#include <string>

#include "runtime/base/Json.h"
#include "runtime/scene/SceneObject.h"

namespace Runtime {

// Adds one component to an object of a template that is being loaded. Its whole tree and its meshes exist by then.
using ComponentFactory = std::function<void(SceneObject& object, const JsonValue& settings)>;

// Lets models that load from now on ask for this component by name.
void RegisterModelComponent(const std::string& name, ComponentFactory factory);

template <typename T>
void RegisterModelComponent(const std::string& name) {
    RegisterModelComponent(name, [](SceneObject& object, const JsonValue&) { object.AddComponent<T>(); });
}

// Throws for a name that nobody has registered, and for settings that do not fit.
void AddModelComponent(SceneObject& object, const JsonValue& settings);

}  // namespace Runtime
