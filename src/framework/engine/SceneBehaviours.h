// Small components that templates may carry, and a helper for particle effects.
#pragma once

#include "framework/engine/AssetKinds.h"
#include "runtime/render/Renderers.h"
#include "runtime/scene/Routine.h"

namespace Corvel {

// Lets models ask for these components, and for those that adapt to the screen, by their class names.
// A model's settings go by the names of the public fields.
void RegisterSceneBehaviours();

struct ShaderPropertyConst {
    static inline const int Center = Shader::PropertyId("_Center");
    static inline const int Slider = Shader::PropertyId("_Slider");
    static inline const int SliderX = Shader::PropertyId("_SliderX");
    static inline const int SliderY = Shader::PropertyId("_SliderY");
};

// Both reach every emitter on the object and its active descendants.
namespace EffectUtil {
void Play(SceneObject& effect);
void Stop(SceneObject& effect);
}  // namespace EffectUtil

struct ShakePositionData : DataAsset {
    struct Key {
        float time = 0, value = 0;
        JSON_FIELDS(time, value)
    };

    static std::shared_ptr<ShakePositionData> Decode(const AssetFile& file);

    // Over 0 to 1, in ascending time. It eases from each key to the next.
    std::vector<Key> shakeCurve{{0, 0}, {1, 1}};
    JSON_FIELDS(shakeCurve)

    float Evaluate(float time) const;
};

// Moves its object along a direction by a curve, and puts it back.
class ShakePosition : public Component {
public:
    std::shared_ptr<ShakePositionData> shakeData;
    Vec3 direction{1, 0, 0};
    float duration = 0.5f;
    float magnitude = 0.5f;
    bool isInShake = false;

    // Does nothing during a shake, or without data.
    void Shake();

    void OnCreate() override { isInShake = false; }

private:
    Routine Run();
};

// Blends its mesh towards a colour. Values are set first, and show once they are applied.
class MPBFillColor : public Component {
public:
    static inline const int FillColor = Shader::PropertyId("_FillColor");
    static inline const int FillPhase = Shader::PropertyId("_FillPhase");

    Color color;
    float phase = 0;

    void SetProperty(Color value) { pendingColor_ = value; }
    void SetProperty(float value) { pendingPhase_ = value; }
    void SetProperty(Color newColor, float newPhase);
    void ApplyPropertyBlock();
    template <class... Values>
    void ApplyPropertyBlock(Values... values) {
        SetProperty(values...);
        ApplyPropertyBlock();
    }
    void ApplyComponentPropertyBlock() { ApplyPropertyBlock(color, phase); }

private:
    std::optional<Color> pendingColor_;
    std::optional<float> pendingPhase_;
};

// Notes its sprite's size. It changes no sorting order.
class PosSortingOrder2D : public Component {
public:
    static constexpr int BasicsSortingNumer = 100;

    float m_floorHeight = 0;
    float m_spriteHalfWidth = 0, m_spriteHalfHeight = 0;

    void ClearFloorHeight();
    void DebugSortingOrder() const;

    void OnStart() override;
};

class IsometricStaticObject : public Component {
public:
    float m_floorHeight = 0;
    float m_spriteLowerBound = 0, m_spriteHalfWidth = 0;

    void OnStart() override;
};

class FollowTransform : public Component {
public:
    Handle<SceneObject> target;

    void Update() override;
};

// Runs a task once, some scaled seconds after it starts.
class EffectTask : public Component {
public:
    float duration = 2;
    bool isFollowObj = true;
    Delegate<void(SceneObject&)> taskFunc;

    // The time that has passed still counts unless Reset comes first.
    void Execute();
    void Reset();
    void OnTask() { taskFunc(Object()); }

    void OnStart() override { Execute(); }
    void Update() override;
    void OnDisable() override { Reset(); }

private:
    bool isTime = false;
    float currTime = 0;
};

// Marks an object that only shows a level designer where something goes.
class CubeGizmos : public Component {};

}  // namespace Corvel
