// The framework's defaults for playing animations: on animators, on skeletons and on armatures.
#pragma once

#include "framework/utils/EngineUtil.h"
#include "runtime/anim/Animator.h"
#include "runtime/anim/Skeleton.h"
#include "runtime/render/Renderers.h"

namespace Corvel {

namespace AnimConst {
// Tied to SecondRateUnit, its reciprocal: GetAnimTimeByAnimFrame multiplies the two and relies on
// a product of about 1, so they must change together.
inline constexpr float AnimFrameRate = 30;
inline constexpr float SecondRateUnit = 0.033333335f;
inline constexpr float RiseAnimTime = 2.6666667f;
inline constexpr int IdleFrameRate = 6, MoveFrameRate = 8, AtkFrameRate = 10, SkillFrameRate = 10;
inline constexpr int DizzyFrameRate = 6, RiseFrameRate = 6;

inline constexpr char IdleName[] = "Idle", MoveName[] = "Move", AtkName[] = "Atk", SkillName[] = "Skill";
inline constexpr char DizzyName[] = "Dizzy", RiseName[] = "Rise";
// The hashes are computed from the names above at compile time, so a changed name carries its hash
// along.
inline constexpr int IdleHash = Animator::StateHash(IdleName), MoveHash = Animator::StateHash(MoveName);
inline constexpr int AtkHash = Animator::StateHash(AtkName), SkillHash = Animator::StateHash(SkillName);
inline constexpr int DizzyHash = Animator::StateHash(DizzyName), RiseHash = Animator::StateHash(RiseName);
}  // namespace AnimConst

// These are tables of one-line operations, and read best as such.
// clang-format off
namespace AnimUtil {

// Uses the same hash as the constants above, so the result for "Idle" equals IdleHash.
constexpr int GetAnimNameHash(std::string_view animName) { return Animator::StateHash(animName); }
inline void PlayAnim(Animator& animator, std::string_view animName) { animator.Play(animName); }
// Leaves the speed at -1.
void PlayReverseAnim(Animator& animator, std::string_view animName);
// Compares the name of the current clip, and is false when there is no clip.
bool IsPlayingAnim(const Animator& animator, std::string_view animName);
inline float GetCurAnimProgress(const Animator& animator) { return animator.Progress(); }
// Takes the clip's own frame rate, where SkeletonAnimHelper::GetTimeByFrame assumes 30: frame 12
// at 8 frames a second is about 1.5 seconds.
float GetAnimTimeByAnimFrame(int keyFrame, int animRate);
// 0 when there is no such clip.
float GetClipLength(const Animator* animator, std::string_view clipName);
// Puts the animator on scaled time before it plays, replacing a time base that was set earlier.
void PlayableClip(Animator& animator, std::shared_ptr<const AnimationClip> clip);

}  // namespace AnimUtil

// Whatever names no track works on track 0. The forms that take an object do nothing when it has no skeleton.
namespace SkeletonAnimHelper {

using Entry = Skeleton::Entry;
using EntryFunc = Skeleton::EntryEvent::Listener;
using KeyedFunc = Skeleton::KeyedEvent::Listener;

// Null when the object has no SkeletonAnimation. PlayDefaultAnim for an object looks only here, so
// an object with just a UiSkeleton is left alone by it.
inline SkeletonAnimation* GetAnimCom(const SceneObject& obj) { return obj.GetComponent<SkeletonAnimation>(); }
inline UiSkeleton* GetAnimUICom(const SceneObject& obj) { return obj.GetComponent<UiSkeleton>(); }

inline Entry PlayAnim(Skeleton& com, std::string_view name) { return com.Play(name); }
inline Entry LoopPlayAnim(Skeleton& com, std::string_view name) { return com.Play(name, TrackEntry::kForever); }
inline Entry AddPlayAnim(Skeleton& com, std::string_view name) { return com.Queue(name); }
inline Entry AddLoopPlayAnim(Skeleton& com, std::string_view name) { return com.Queue(name, TrackEntry::kForever); }
// Relies on the skeleton having a clip with exactly the name in IdleName.
inline Entry PlayDefaultAnim(Skeleton& com) { return LoopPlayAnim(com, AnimConst::IdleName); }
void PlayDefaultAnim(SceneObject& obj);

inline float GetAnimTimeScale(const Skeleton& com) { return com.timeScale; }
inline void SetTimeScale(Skeleton& com, float timeScale) { com.timeScale = timeScale; }
// Pausing overwrites the time scale and resuming sets it to 1, so a speed of 2 comes back as 1
// after a pause. To keep it, read GetAnimTimeScale first and set it again afterwards.
inline void PauseAnim(Skeleton& com) { com.timeScale = 0; }
inline void ResumePlayAnim(Skeleton& com, int /*times*/ = 1) { com.timeScale = 1; }

inline void SetToSetupPose(Skeleton& com) { com.SetToSetupPose(); }
inline void ClearTracks(Skeleton& com) { com.ClearTracks(); }
inline void ClearTrack(Skeleton& com) { com.ClearTrack(0); }
void ClearAnimPose(Skeleton& com);
// Empties track 0 before playing, where PlayAnim starts the animation over whatever the track
// holds.
void ClearPlayAnim(Skeleton& com, std::string_view name);

// Can be null, which is why GetCurrAnimName tests it before asking for a name.
inline Entry GetCurrAnimTrack(const Skeleton& com) { return com.Current(); }
// Empty when there is none.
inline std::string GetCurrAnimName(const Skeleton& com) { return com.Current() ? com.Current()->Name() : ""; }
// By name alone: also when it is paused or over.
inline bool IsPlayingAnim(const Skeleton& com, std::string_view name) { return GetCurrAnimName(com) == name; }

// Seconds at 30 frames a second: frame 45 gives about 1.5.
inline float GetTimeByFrame(int keyFrameNum) { return keyFrameNum * AnimConst::SecondRateUnit; }
// A null entry comes back as null, so the forms below need no check of their own for an empty
// track. With stop, the entry's own time scale becomes 0 and it holds the new position.
Entry JumpToTime(Entry entry, float time, bool stop);
inline Entry JumpToTime(Skeleton& com, int track, float time, bool stop) {
    return JumpToTime(com.Current(track), time, stop);
}
// The argument's type decides its unit: 15.f means 15 seconds, while 15 in the next overload means
// frame 15, about 0.5 seconds. A double fits both equally and does not compile.
inline void StopCurrAnimJumpToFrame(Skeleton& com, float time) { JumpToTime(com, 0, time, true); }
inline void StopCurrAnimJumpToFrame(Skeleton& com, int frame) { JumpToTime(com, 0, GetTimeByFrame(frame), true); }

// Only a scale of exactly -1 counts as flipped; -0.5 does not. SetFlipX writes 1 or -1, so another
// horizontal scale is lost.
inline bool GetFlipX(const Skeleton& com) { return com.ScaleX() == -1; }
inline void SetFlipX(Skeleton& com, bool isFlipX) { com.SetScaleX(isFlipX ? -1 : 1); }

// A figure's parts each have a renderer: the getters read the first, and the setters write them all.
inline Renderer* GetRenderer(const Skeleton& com) { return com.Object().GetComponentInChildren<Renderer>(true); }
// Switches drawing alone: time scale and tracks are not touched.
void EnabledRenderer(Skeleton& com, bool enabled);
// 0 also stands for a skeleton without a renderer.
int GetSortingOrder(const Skeleton& com);
void SetSortingOrder(Skeleton& com, int order);
// Only of the renderer on the object itself.
void SetSortingOrder(SceneObject& obj, int order);
inline void SetAllSortingOrder(SceneObject& obj, int order) { EngineUtil::SetSortingOrder(obj, order); }

// Adding and removing go to the skeleton's own events, so a listener hears the entries of every
// track and must tell them apart by the entry if that matters.
inline void AddStartEvent(Skeleton& com, const EntryFunc& func) { com.onStart.Add(func); }
inline void RemoveStartEvent(Skeleton& com, const EntryFunc& func) { com.onStart.Remove(func); }
inline void AddEndEvent(Skeleton& com, const EntryFunc& func) { com.onEnd.Add(func); }
inline void RemoveEndEvent(Skeleton& com, const EntryFunc& func) { com.onEnd.Remove(func); }
// Heard at the end of every loop.
inline void AddCompleteEvent(Skeleton& com, const EntryFunc& func) { com.onLoop.Add(func); }
inline void RemoveCompleteEvent(Skeleton& com, const EntryFunc& func) { com.onLoop.Remove(func); }
inline void AddCustomEvent(Skeleton& com, const KeyedFunc& func) { com.onEvent.Add(func); }
inline void RemoveCustomEvent(Skeleton& com, const KeyedFunc& func) { com.onEvent.Remove(func); }

// Replaces the alpha too.
inline void SetColor(Skeleton& com, Color color) { com.SetTint(color); }
// Resets the colour to white: a red tint of (1, 0, 0, 1) with alpha 0.5 becomes (1, 1, 1, 0.5).
// SetRawColorAlpha keeps the colour and gives (1, 0, 0, 0.5).
inline void SetColorAlpha(Skeleton& com, float alpha) { com.SetTint({1, 1, 1, alpha}); }
void SetRawColorAlpha(Skeleton& com, float alpha);

// Leaves the slots as they are, where SwitchSkin also returns them to their setup pose.
inline void SetSkin(Skeleton& com, std::string_view skin) { com.SetSkin(skin); }
void SwitchSkin(Skeleton& com, std::string_view skin);
inline void SetAttachment(Skeleton& com, std::string_view slot, std::string_view name) { com.SetAttachment(slot, name); }

inline BoneUtility& AddBoneUtility(Skeleton& com) { return com.Object().AddComponent<BoneUtility>(); }
// Adds a BoneUtility of its own on each call, so a caller that already holds one can call
// SpawnFollowers on that instead.
inline SceneObject& SpawnBoneHierarchy(Skeleton& com) { return AddBoneUtility(com).SpawnFollowers(); }
inline BoneFollower& AddUtilityBone(Skeleton& com) { return com.Object().AddComponent<BoneFollower>(); }
inline BoneConstraint& AddUtilityConstraint(Skeleton& com) { return com.Object().AddComponent<BoneConstraint>(); }

}  // namespace SkeletonAnimHelper

// A play count of 0 repeats for ever. The forms that take an object do nothing when it has no armature.
namespace ArmatureAnimHelper {

inline constexpr float kFadeInSeconds = 0.1f;

inline void PlayAnim(Armature& com, std::string_view name, int times = 1) { com.Play(name, times); }
inline void LoopPlayAnim(Armature& com, std::string_view name) { PlayAnim(com, name, 0); }
inline void PlayDefaultAnim(Armature& com) { LoopPlayAnim(com, AnimConst::IdleName); }
void PlayDefaultAnim(SceneObject& obj);
// Same play count rule as PlayAnim, with a fade of kFadeInSeconds on top.
inline void FadeInPlayAnim(Armature& com, std::string_view name, int times = 1) {
    com.Play(name, times, 0, kFadeInSeconds);
}
inline void LoopFadeInPlayAnim(Armature& com, std::string_view name) { FadeInPlayAnim(com, name, 0); }
inline void StopAnim(Armature& com) { com.Stop(); }
inline void ContinuePlayAnim(Armature& com, int times) { com.Resume(times); }

// Can be null; the two checks below take that as false.
inline Skeleton::Entry GetAnimState(const Armature& com, std::string_view name) { return com.State(name); }
bool IsPlayingAnim(const Armature& com, std::string_view name);
// Reads the state's completion flag, so it can tell a finished animation from one that has no
// state, for which both checks are false.
bool IsCompletedPlayingAnim(const Armature& com, std::string_view name);
inline void SetAnimTimeScale(Armature& com, float timeScale) { com.timeScale = timeScale; }

inline int GetSortingOrder(const Armature& com) { return com.SortingOrder(); }
inline void SetSortingOrder(Armature& com, int order) { com.SetSortingOrder(order); }
// Needs an Armature on the object, where the form of the same name for skeletons needs a Renderer.
void SetSortingOrder(SceneObject& obj, int order);
// Destroys the whole scene object with all its components, so the armature must not be used
// afterwards.
inline void DeleteAnim(Armature& com) { com.Object().Destroy(); }
void DeleteAnim(SceneObject& obj);

using SkeletonAnimHelper::AddStartEvent, SkeletonAnimHelper::RemoveStartEvent;
using SkeletonAnimHelper::EntryFunc, SkeletonAnimHelper::KeyedFunc;
using SkeletonAnimHelper::GetAnimTimeScale, SkeletonAnimHelper::GetTimeByFrame;
using SkeletonAnimHelper::GetFlipX, SkeletonAnimHelper::SetFlipX;

inline void AddLoopCompleteEvent(Armature& com, const EntryFunc& func) { com.onLoop.Add(func); }
inline void RemoveLoopCompleteEvent(Armature& com, const EntryFunc& func) { com.onLoop.Remove(func); }
// Bound to onComplete here, while SkeletonAnimHelper::AddCompleteEvent listens to onLoop. Code
// moved from skeletons to armatures needs AddLoopCompleteEvent to keep hearing each loop.
inline void AddCompleteEvent(Armature& com, const EntryFunc& func) { com.onComplete.Add(func); }
inline void RemoveCompleteEvent(Armature& com, const EntryFunc& func) { com.onComplete.Remove(func); }
inline void AddFrameEvent(Armature& com, const KeyedFunc& func) { com.onEvent.Add(func); }
inline void RemoveFrameEvent(Armature& com, const KeyedFunc& func) { com.onEvent.Remove(func); }
// Sounds have an event of their own, so a listener added with AddFrameEvent is not subscribed to
// them.
inline void AddSoundEvent(Armature& com, const KeyedFunc& func) { com.onSound.Add(func); }
inline void RemoveSoundEvent(Armature& com, const KeyedFunc& func) { com.onSound.Remove(func); }

// Bones and slots are looked up by the same call, so a name used for both gives the same node from
// GetBone and GetSlot.
inline SceneObject* GetBone(const Armature& com, std::string_view bone) { return com.FindNode(bone); }
inline SceneObject* GetSlot(const Armature& com, std::string_view slot) { return com.FindNode(slot); }
// Gives what the slot displays, where GetSlot gives the node found under the slot's name.
inline SceneObject* GetSlotSceneObject(const Armature& com, std::string_view slot) { return com.SlotDisplay(slot); }
inline void ReplaceSelfSlotDisplay(Armature& com, std::string_view slot, std::string_view display, int index) {
    com.ReplaceSlotDisplay(slot, display, index);
}

}  // namespace ArmatureAnimHelper
// clang-format on
}  // namespace Corvel
