/*
 * Applies playback, pose and drawing-order changes to animators, skeletons and armatures. The
 * forms that take a scene object look up the component they need and skip the work when it is
 * missing. No state is kept here: speed, tracks, tint and order live in the objects passed in.
 */
#include "framework/engine/AnimHelpers.h"

namespace Corvel {

void AnimUtil::PlayReverseAnim(Animator& animator, std::string_view animName) {
    animator.SetSpeed(-1);
    animator.Play(animName, 1);
}

bool AnimUtil::IsPlayingAnim(const Animator& animator, std::string_view animName) {
    return animator.CurrentClip() && animator.CurrentClip()->name == animName;
}

float AnimUtil::GetAnimTimeByAnimFrame(int keyFrame, int animRate) {
    // The last two factors multiply to about 1, so this is the frame number over the rate: frame
    // 15 at 30 frames a second gives about 0.5 seconds. animRate must not be 0.
    return 1.f / animRate * keyFrame * AnimConst::AnimFrameRate * AnimConst::SecondRateUnit;
}

float AnimUtil::GetClipLength(const Animator* animator, std::string_view clipName) {
    if (!animator || !animator->Controller() || clipName.empty()) return 0;
    const auto clip = animator->Controller()->Find(clipName);
    return clip ? clip->Length() : 0;
}

void AnimUtil::PlayableClip(Animator& animator, std::shared_ptr<const AnimationClip> clip) {
    animator.SetTimeBase(TimeBase::Scaled);
    animator.PlayClip(std::move(clip));
}

void SkeletonAnimHelper::PlayDefaultAnim(SceneObject& obj) {
    if (SkeletonAnimation* com = GetAnimCom(obj)) PlayDefaultAnim(*com);
}

void SkeletonAnimHelper::ClearAnimPose(Skeleton& com) {
    com.SetToSetupPose();
    com.ClearTracks();
}

void SkeletonAnimHelper::ClearPlayAnim(Skeleton& com, std::string_view name) {
    // Only track 0 is emptied; animations on other tracks carry on.
    ClearTrack(com);
    PlayAnim(com, name);
}

Skeleton::Entry SkeletonAnimHelper::JumpToTime(Entry entry, float time, bool stop) {
    if (!entry) return nullptr;
    entry->time = time;
    // A jump back before the end of the last play makes the entry unfinished again. With a clip of
    // 2 seconds played 3 times, 5 clears the flag and 6 leaves it as it was.
    if (time < entry->clip->Length() * entry->playCount) entry->isComplete = false;
    // This freezes the entry and not the skeleton, so ResumePlayAnim, which sets the skeleton's
    // own scale, does not release it.
    if (stop) entry->timeScale = 0;
    return entry;
}

void SkeletonAnimHelper::EnabledRenderer(Skeleton& com, bool enabled) {
    for (Renderer* part : com.Object().GetComponentsInChildren<Renderer>(true)) part->SetEnabled(enabled);
}

int SkeletonAnimHelper::GetSortingOrder(const Skeleton& com) {
    const Renderer* renderer = GetRenderer(com);
    return renderer ? renderer->sortingOrder : 0;
}

void SkeletonAnimHelper::SetSortingOrder(Skeleton& com, int order) {
    // Parts that had different orders all end up with the same one.
    for (Renderer* part : com.Object().GetComponentsInChildren<Renderer>(true)) part->sortingOrder = order;
}

void SkeletonAnimHelper::SetSortingOrder(SceneObject& obj, int order) {
    if (auto* renderer = obj.GetComponent<Renderer>()) renderer->sortingOrder = order;
}

void SkeletonAnimHelper::SetRawColorAlpha(Skeleton& com, float alpha) {
    Color tint = com.Tint();
    tint.a = alpha;
    com.SetTint(tint);
}

void SkeletonAnimHelper::SwitchSkin(Skeleton& com, std::string_view skin) {
    com.SetSkin(skin);
    // The slots are reset after the skin is set, so the reset happens with the new skin in place.
    com.SetSlotsToSetupPose();
}

void ArmatureAnimHelper::PlayDefaultAnim(SceneObject& obj) {
    if (auto* com = obj.GetComponent<Armature>()) PlayDefaultAnim(*com);
}

bool ArmatureAnimHelper::IsPlayingAnim(const Armature& com, std::string_view name) {
    const auto state = com.State(name);
    // A name without a state counts as not playing.
    return state && state->IsPlaying();
}

bool ArmatureAnimHelper::IsCompletedPlayingAnim(const Armature& com, std::string_view name) {
    const auto state = com.State(name);
    return state && state->isComplete;
}

void ArmatureAnimHelper::SetSortingOrder(SceneObject& obj, int order) {
    if (auto* com = obj.GetComponent<Armature>()) SetSortingOrder(*com, order);
}

void ArmatureAnimHelper::DeleteAnim(SceneObject& obj) {
    if (auto* com = obj.GetComponent<Armature>()) DeleteAnim(*com);
}

}  // namespace Corvel
