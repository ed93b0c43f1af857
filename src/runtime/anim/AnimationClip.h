// Clips of key frames on named nodes, and the rig that poses an object's nodes from them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/base/Math.h"
#include "runtime/io/Resources.h"

namespace Runtime {

class SceneObject;

struct AnimationChannel {
    enum class Property { Position, Rotation, Scale };

    // The path from the animated object, or the name of a node at any depth. Empty for the object itself.
    std::string node;
    Property property = Property::Position;
    bool stepped = false;      // Holds each key until the next.
    std::vector<float> times;  // Ascending seconds.
    std::vector<Vec4> values;  // One for each time, in local space. A rotation is a quaternion's x, y, z, w.

    // Holds the first and last keys outside their times. Needs at least one key.
    Vec4 Sample(float time) const;
};

struct AnimationEvent {
    float time = 0;
    std::string name;
    bool isSound = false;
};

struct AnimationClip {
    std::string name;
    bool loop = true;  // Heeded by an Animator; a skeleton is told with each play.
    std::vector<AnimationChannel> channels;
    std::vector<AnimationEvent> events;

    // Up to the last key.
    float Length() const;
};

// The clips of one model. Each is a state of the same name.
struct AnimatorController final : Asset {
    static constexpr std::string_view kExtensions[] = {".glb"};
    // The clips of the model in the file, if it has any.
    static std::shared_ptr<AnimatorController> Decode(const AssetFile& file);

    std::vector<std::shared_ptr<const AnimationClip>> clips;
    std::string defaultState;  // The first clip when empty.

    std::shared_ptr<const AnimationClip> Find(std::string_view name) const;
    std::shared_ptr<const AnimationClip> DefaultClip() const;
};

// Looks a clip's nodes up once, and remembers how they stood before it moved them. A copy starts afresh.
class Rig {
public:
    Rig() = default;
    Rig(const Rig& other) : movesRoot(other.movesRoot) {}

    // With a weight below 1 the clip is blended into the present pose.
    void Pose(SceneObject& root, const std::shared_ptr<const AnimationClip>& clip, float time, float weight = 1);
    // Undoes what clips have done, and nothing else.
    void Rest();

    // When off, clips leave the place and rotation of the root to whoever steers it.
    bool movesRoot = true;

private:
    struct Target {
        Handle<SceneObject> node;
        const AnimationChannel* channel;
        Vec4 rest;
    };
    struct Binding {
        std::shared_ptr<const AnimationClip> clip;
        std::vector<Target> targets;
        bool isApplied = false;
    };

    Binding& Bind(SceneObject& root, const std::shared_ptr<const AnimationClip>& clip);
    Vec4 RestValue(SceneObject& node, AnimationChannel::Property property) const;

    std::vector<Binding> bindings_;
};

}  // namespace Runtime
