/*
 * Works out where a clip stands from a clock reading and the seconds played at that reading,
 * rather than adding up frames. Seek sets this pair, and changes of clip, speed or time base go
 * through it. Enabled animators share one list, from which clips that play once are posed in the
 * animation phase and all are posed by PoseAll. A pose is skipped when its time has not changed.
 */
#include "runtime/anim/Animator.h"

#include <algorithm>

#include "runtime/base/Format.h"
#include "runtime/base/Log.h"
#include "runtime/base/Static.h"
#include "runtime/scene/FrameLoop.h"
#include "runtime/scene/SceneObject.h"

namespace Runtime {

// Holds plain pointers, so OnDisable must remove an animator before it goes away. Posing must not
// enable or disable animators, as that would change the list during the loop.
struct Animator::Crowd : Tracked {
    std::vector<Animator*> running;

    Crowd() { FrameLoop::On(Phase::Animation).Add({this, &Crowd::PoseSinglePlays}); }

    void PoseSinglePlays() {
        for (Animator* animator : running) {
            if (animator->clip_ && !animator->clip_->loop) animator->Pose();
        }
    }
};

void Animator::PoseAll() {
    for (Animator* animator : Static<Crowd>().running) animator->Pose();
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    // With no controller the clip becomes null, and the nodes keep their last pose.
    PlayClip(controller_ ? controller_->DefaultClip() : nullptr);
}

void Animator::Play(std::string_view state, float progress) {
    if (auto clip = controller_ ? controller_->Find(state) : nullptr) return PlayClip(std::move(clip), progress);
    Log::Error(Format("[Animator]{0} has no state {1}", Object().Name(), state));
}

void Animator::Play(int stateHash, float progress) {
    for (size_t i = 0; controller_ && i < controller_->clips.size(); ++i) {
        const auto& clip = controller_->clips[i];
        if (clip && StateHash(clip->name) == stateHash) return PlayClip(clip, progress);
    }
    Log::Error(Format("[Animator]{0} has no state with the hash {1}", Object().Name(), stateHash));
}

void Animator::PlayClip(std::shared_ptr<const AnimationClip> clip, float progress) {
    clip_ = std::move(clip);
    // The length has to be known before Seek: progress 0.5 of a 4 second clip starts at 2.
    length_ = clip_ ? clip_->Length() : 0;
    posedTime_.reset();
    Seek(progress * length_);
}

float Animator::Progress() const {
    return length_ > 0 ? static_cast<float>(Seconds() / length_) : 0;
}

void Animator::SetSpeed(float speed) {
    // Banks the time played at the old speed. Otherwise 3 seconds played at speed 1 would turn
    // into 6 on a change to speed 2.
    Seek(Seconds());
    speed_ = speed;
}

void Animator::SetTimeBase(TimeBase base) {
    // Read on the old clock before the switch, as the two clocks may show different times.
    const double seconds = Seconds();
    timeBase_ = base;
    Seek(seconds);
}

void Animator::Pose() {
    if (!clip_) return;
    const double seconds = Seconds();
    // Rounding down also wraps backward play: with length 2, 5 seconds becomes 1 and -0.5 becomes
    // 1.5. A clip that plays once stays at its end.
    const auto time = static_cast<float>(clip_->loop && length_ > 0 ? seconds - std::floor(seconds / length_) * length_
                                                                    : std::clamp<double>(seconds, 0, length_));
    if (posedTime_ == time) return;
    if (!posedTime_) rig_.Rest();  // The last clip may have moved nodes that this one does not.
    posedTime_ = time;
    rig_.Pose(Object(), clip_, time);
}

void Animator::OnEnable() {
    Static<Crowd>().running.push_back(this);
    posedTime_.reset();
    // Drops any progress given to Play while the animator was disabled.
    Seek(0);
}

void Animator::OnDisable() {
    // Does nothing when there is no list, rather than creating one just to leave it.
    if (Crowd* crowd = ExistingStatic<Crowd>()) std::erase(crowd->running, this);
}

double Animator::Now() const {
    return timeBase_ == TimeBase::Scaled ? Clock::Time() : Clock::UnscaledTime();
}

void Animator::Seek(double seconds) {
    secondsThen_ = seconds;
    then_ = Now();
}

}  // namespace Runtime
