// A small figure with clips whose poses are easy to predict.
#pragma once

#include "runtime/anim/AnimationClip.h"
#include "runtime/scene/SceneObject.h"

namespace Testing {

// Slides a node from x = 0 to x = `reach`.
inline std::shared_ptr<Runtime::AnimationClip> Slide(std::string name, std::string node, float seconds, float reach) {
    using namespace Runtime;
    const AnimationChannel channel{.node = node, .times = {0, seconds}, .values = {Vec4(0), {reach, 0, 0, 0}}};
    return std::make_shared<AnimationClip>(AnimationClip{.name = name, .channels = {channel}});
}

// "Idle" takes "arm" to 10 in a second, with two keyed events. "Down" takes "leg" to 4 in two seconds, once.
template <class Player>
Player& MakeFigure() {
    using namespace Runtime;
    SceneObject& root = SceneObject::Create("figure");
    SceneObject::Create("arm", &SceneObject::Create("body", &root)).SetLocalPosition({-1, 0, 0});
    SceneObject::Create("leg", &root);

    const auto idle = Slide("Idle", "arm", 1, 10), down = Slide("Down", "leg", 2, 4);
    idle->events = {{0, "lift"}, {0.5f, "step", true}};
    down->loop = false;
    const auto controller = std::make_shared<AnimatorController>();
    controller->clips = {idle, down};
    Player& player = root.AddComponent<Player>();
    player.SetController(controller);
    return player;
}

inline float XOf(const Runtime::Component& figure, std::string_view node) {
    return figure.Object().FindDescendant(node)->LocalPosition().x;
}

}  // namespace Testing
