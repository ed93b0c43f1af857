/*
 * Samples key frames and writes them to scene nodes, keeping each node's earlier value so that it
 * can be put back. A rig binds a clip on its first pose: it looks up the nodes, drops unusable
 * channels and stores rest values. Later poses reuse that binding, sample each channel and write
 * or blend the result. Rest then writes the stored values back for the clips applied since the
 * last call.
 */
#include "runtime/anim/AnimationClip.h"

#include <algorithm>

#include "runtime/base/Format.h"
#include "runtime/base/Log.h"
#include "runtime/scene/SceneObject.h"

namespace Runtime {
namespace {

using Property = AnimationChannel::Property;

// Keys lie close together, so a normalised straight line is as good as the arc, and much cheaper.
Vec4 Blend(Property property, Vec4 from, Vec4 to, float t) {
    if (property != Property::Rotation) return Lerp(from, to, t);
    // A quaternion and its negative are the same rotation, so the sign is flipped to take the
    // shorter way. Without it, halfway from (0, 0, 0, 1) to (0, 0, 0, -1) would be all zeros,
    // which cannot be normalised.
    return glm::normalize(Lerp(from, glm::dot(from, to) < 0 ? -to : to, t));
}

Vec4 Read(const SceneObject& node, Property property) {
    if (property == Property::Position) return Vec4(node.LocalPosition(), 0);
    if (property == Property::Scale) return Vec4(node.LocalScale(), 0);
    const Quat rotation = node.LocalRotation();
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

void Write(SceneObject& node, Property property, Vec4 value) {
    switch (property) {
        case Property::Position: return node.SetLocalPosition(Vec3(value));
        case Property::Scale: return node.SetLocalScale(Vec3(value));
        // The channel keeps w last, but this constructor takes it first.
        case Property::Rotation: return node.SetLocalRotation(Quat(value.w, value.x, value.y, value.z));
    }
}

// A path from the root wins over a node of the same name deeper down.
SceneObject* FindNode(SceneObject& root, const std::string& node) {
    if (node.empty()) return &root;
    SceneObject* found = root.Find(node);
    return found ? found : root.FindDescendant(node);
}

}  // namespace

Vec4 AnimationChannel::Sample(float time) const {
    // Finds the first key later than `time`. With keys at 0, 1 and 2, time 1.25 gives next = 2 and
    // a blend of 0.25 between the last two. Keys at equal times are skipped together, so the
    // division below is never by zero.
    const size_t next = std::upper_bound(times.begin(), times.end(), time) - times.begin();
    if (next == 0) return values.front();
    if (next == times.size() || stepped) return values[next - 1];
    return Blend(property, values[next - 1], values[next], (time - times[next - 1]) / (times[next] - times[next - 1]));
}

float AnimationClip::Length() const {
    float length = 0;
    for (const AnimationChannel& channel : channels) {
        if (!channel.times.empty()) length = std::max(length, channel.times.back());
    }
    return length;
}

std::shared_ptr<const AnimationClip> AnimatorController::Find(std::string_view name) const {
    const auto found = std::ranges::find_if(clips, [&](const auto& clip) { return clip && clip->name == name; });
    return found == clips.end() ? nullptr : *found;
}

std::shared_ptr<const AnimationClip> AnimatorController::DefaultClip() const {
    // A default state that names no clip gives null, not the first clip.
    return defaultState.empty() && !clips.empty() ? clips.front() : Find(defaultState);
}

void Rig::Pose(SceneObject& root, const std::shared_ptr<const AnimationClip>& clip, float time, float weight) {
    Binding& binding = Bind(root, clip);
    binding.isApplied = true;
    for (const Target& target : binding.targets) {
        SceneObject* node = target.node.Get();
        if (!node) continue;
        const Property property = target.channel->property;
        const Vec4 value = target.channel->Sample(time);
        // Blending starts from what the node holds now, so repeating it without Rest creeps
        // towards the clip: two poses at weight 0.5 amount to 0.75.
        Write(*node, property, weight < 1 ? Blend(property, Read(*node, property), value, weight) : value);
    }
}

void Rig::Rest() {
    for (Binding& binding : bindings_) {
        if (!std::exchange(binding.isApplied, false)) continue;
        for (const Target& target : binding.targets) {
            if (target.node) Write(*target.node, target.channel->property, target.rest);
        }
    }
}

// The binding's shared clip keeps alive the channels that its targets point to. The returned
// reference lasts only until another clip is bound, which may move the vector.
Rig::Binding& Rig::Bind(SceneObject& root, const std::shared_ptr<const AnimationClip>& clip) {
    for (Binding& binding : bindings_) {
        if (binding.clip == clip) return binding;
    }
    Binding binding{clip};
    for (const AnimationChannel& channel : clip->channels) {
        SceneObject* node = FindNode(root, channel.node);
        // Sample needs a key and one value for each time. The binding is stored even so, which
        // means a bad channel is logged once for each rig and clip, not in every frame.
        if (!node || channel.times.empty() || channel.times.size() != channel.values.size()) {
            Log::Error(Format("[Rig]Clip {0} cannot move node {1} of {2}", clip->name, channel.node, root.Name()));
        } else if (movesRoot || node != &root || channel.property == Property::Scale) {
            // movesRoot is read only here, so changing it later does not affect clips already
            // bound.
            binding.targets.push_back({node, &channel, RestValue(*node, channel.property)});
        }
    }
    return bindings_.emplace_back(std::move(binding));
}

// Another clip may have moved the node already.
Vec4 Rig::RestValue(SceneObject& node, Property property) const {
    // If one clip has moved a node from 0 to 5, reading it now would make 5 the rest value of the
    // next clip. The earlier record still says 0.
    for (const Binding& binding : bindings_) {
        for (const Target& target : binding.targets) {
            if (target.node == &node && target.channel->property == property) return target.rest;
        }
    }
    return Read(node, property);
}

}  // namespace Runtime
