// Plays one clip at a time on the nodes below its object.
#pragma once

#include "runtime/anim/AnimationClip.h"
#include "runtime/scene/Clock.h"
#include "runtime/scene/Component.h"

namespace Runtime {

// Its time is worked out from the clock when asked for, and a looping clip is only posed for a frame that is drawn,
// so a crowd costs next to nothing otherwise. A clip that plays once may carry something that can be tapped into place,
// so it is posed in every frame until it ends. Enabling an animator starts its clip again.
class Animator : public Component {
public:
    static constexpr int StateHash(std::string_view name) {
        std::uint32_t hash = 2166136261u;
        for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        return static_cast<int>(hash);
    }

    // For the renderer, before it draws.
    static void PoseAll();

    const std::shared_ptr<AnimatorController>& Controller() const { return controller_; }
    // Starts its default state.
    void SetController(std::shared_ptr<AnimatorController> controller);

    // An unknown state is reported and changes nothing. `progress` is in lengths of the clip.
    void Play(std::string_view state, float progress = 0);
    void Play(int stateHash, float progress = 0);
    // Also one that the controller does not have.
    void PlayClip(std::shared_ptr<const AnimationClip> clip, float progress = 0);

    const AnimationClip* CurrentClip() const { return clip_.get(); }
    // Lengths of the clip played: 2.5 is half way through the third loop.
    float Progress() const;

    float Speed() const { return speed_; }
    void SetSpeed(float speed);
    void SetTimeBase(TimeBase base);
    // To be switched off before the first pose, for an object that something else steers.
    void SetRootMotion(bool on) { rig_.movesRoot = on; }

    void Pose();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Crowd;

    double Now() const;
    double Seconds() const { return secondsThen_ + (Now() - then_) * speed_; }
    void Seek(double seconds);

    std::shared_ptr<AnimatorController> controller_;
    std::shared_ptr<const AnimationClip> clip_;
    Rig rig_;
    TimeBase timeBase_ = TimeBase::Scaled;
    float speed_ = 1;
    float length_ = 0;
    double then_ = 0;
    double secondsThen_ = 0;
    std::optional<float> posedTime_;  // Nothing until this clip has been posed.
};

}  // namespace Runtime
