/*
 * Drives figures by playing clips on numbered tracks, with fades, queues and events. Each update
 * advances all tracks first, raising events and starting queued entries, and then poses the figure
 * once from its rest pose, in ascending track order. Listeners may play or clear clips in the
 * middle of this, so state is changed before events are raised and checked again afterwards.
 * Skins, slots and tints work directly on nodes and renderers, apart from the tracks. The follower
 * and constraint components do their work in LateUpdate.
 */
#include "runtime/anim/Skeleton.h"

#include <algorithm>

#include "runtime/anim/Animator.h"
#include "runtime/base/Format.h"
#include "runtime/base/Log.h"
#include "runtime/render/Renderers.h"
#include "runtime/scene/SceneTemplate.h"

namespace Runtime {
namespace {

constexpr std::string_view kSkinPrefix = "Skin_";

// A clip without length is over as soon as any time has passed.
float LengthOf(const TrackEntry& entry) {
    // The minimum also keeps the divisions by length in this file from dividing by zero.
    return std::max(entry.clip->Length(), 0.001f);
}

float ClipTime(const TrackEntry& entry) {
    const float length = LengthOf(entry);
    // The remainder alone would jump back to the first frame at the end. With length 2 and three
    // plays, time 5 gives 1, but time 6 gives 2 and not 0.
    const bool isOver = entry.playCount != TrackEntry::kForever && entry.time >= length * entry.playCount;
    return isOver ? length : std::fmod(entry.time, length);
}

void AddFollowers(const std::vector<SceneObject*>& bones, SceneObject& parent) {
    for (SceneObject* bone : bones) {
        SceneObject& object = SceneObject::Create(bone->Name(), &parent);
        auto& follower = object.AddComponent<BoneFollower>();
        follower.bone = bone;
        // Places the follower at once, before its children are added, instead of leaving it at its
        // starting place until the next LateUpdate.
        follower.LateUpdate();
        AddFollowers(bone->Children(), object);
    }
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::Decode(const AssetFile& file) {
    const auto model = SceneTemplate::Decode(file);
    if (!model) return nullptr;
    // An Animator takes precedence over a Skeleton, even when its controller is null.
    if (const auto* animator = model->Root().GetComponentInChildren<Animator>(true)) return animator->Controller();
    const auto* skeleton = model->Root().GetComponentInChildren<Skeleton>(true);
    return skeleton ? skeleton->Controller() : nullptr;
}

// Tracks, listeners, the rig and the recorded attachments and colours are left out, since they
// belong to the other figure's state and nodes. scaleX_ comes along because SetScaleX divides by
// it.
Skeleton::Skeleton(const Skeleton& other)
    : Component(other),
      timeScale(other.timeScale),
      timeBase(other.timeBase),
      controller_(other.controller_),
      scaleX_(other.scaleX_) {}

Skeleton::Entry Skeleton::Play(std::string_view name, int playCount, int track, float fadeIn) {
    const Entry entry = MakeEntry(name, playCount);
    if (!entry) return nullptr;
    entry->fadeIn = fadeIn;
    // Emptied before Begin, so that whatever a listener queues during onEnd or onStart is kept.
    tracks_[track].queue.clear();
    Begin(track, entry);
    return entry;
}

Skeleton::Entry Skeleton::Queue(std::string_view name, int playCount, int track) {
    // A finished entry is still current, so one queued behind it starts at the next advance, not
    // here.
    if (!Current(track)) return Play(name, playCount, track);
    const Entry entry = MakeEntry(name, playCount);
    if (entry) tracks_[track].queue.push_back(entry);
    return entry;
}

Skeleton::Entry Skeleton::Current(int track) const {
    const auto found = tracks_.find(track);
    return found == tracks_.end() ? nullptr : found->second.current;
}

// Tracks are emptied but never removed, so that listeners may do as they like during a loop over them.
void Skeleton::ClearTrack(int track) {
    // The track is emptied before the event, so a listener can play something new on it. Queued
    // entries are dropped without an onEnd, as they never started.
    const Entry ended = std::exchange(tracks_[track], {}).current;
    if (ended) onEnd(*ended);
}

void Skeleton::ClearTracks() {
    for (const auto& track : tracks_) ClearTrack(track.first);
}

void Skeleton::Advance(float seconds) {
    for (const auto& track : tracks_) AdvanceTrack(track.first, seconds * timeScale);
    Pose();
}

Skeleton::Entry Skeleton::MakeEntry(std::string_view name, int playCount) const {
    if (auto clip = controller_ ? controller_->Find(name) : nullptr) {
        // Negative counts become 0, which is kForever.
        return std::make_shared<TrackEntry>(TrackEntry{std::move(clip), std::max(playCount, 0)});
    }
    Log::Error(Format("[Skeleton]{0} has no animation {1}", Object().Name(), name));
    return nullptr;
}

// `entry` must be the caller's own pointer, not a reference into the track, because listeners may
// change the track while it is in use.
void Skeleton::Begin(int track, const Entry& entry) {
    const Entry ended = tracks_[track].previous = std::exchange(tracks_[track].current, entry);
    // Posed before the events, so that listeners see the figure in its new pose. onStart is raised
    // even if an onEnd listener has already replaced the entry.
    Pose();
    if (ended) onEnd(*ended);
    onStart(*entry);
}

void Skeleton::AdvanceTrack(int track, float seconds) {
    const Entry entry = Current(track);
    if (!entry) return;

    // Lets a clip that finished in an earlier frame make way for one queued since. A stopped clip
    // that is not complete holds up the queue.
    bool givesWay = entry->isComplete;
    if (entry->IsPlaying()) {
        const float length = LengthOf(*entry);
        const bool isEndless = entry->playCount == TrackEntry::kForever;
        const float from = entry->time;
        entry->time = std::max(0.f, from + seconds * entry->timeScale);
        entry->isComplete = !isEndless && entry->time >= length * entry->playCount;
        if (entry->isComplete) entry->time = length * entry->playCount;
        // With length 2, going from 1.9 to 2.1 crosses a loop. A long frame that crosses several
        // still raises onLoop once.
        const bool hasLooped = entry->isComplete || std::floor(entry->time / length) > std::floor(from / length);
        givesWay = isEndless ? hasLooped : entry->isComplete;

        RaiseKeyedEvents(*entry, from, entry->time);
        if (hasLooped) onLoop(*entry);
        if (entry->isComplete) onComplete(*entry);
    }

    auto& queue = tracks_[track].queue;
    // If a listener has put another entry on the track, the queue now waits for that one.
    if (!givesWay || queue.empty() || Current(track) != entry) return;
    const Entry next = queue.front();
    queue.pop_front();
    // The next entry starts from its own time; what this one overshot is not carried over.
    Begin(track, next);
}

void Skeleton::RaiseKeyedEvents(const TrackEntry& entry, float from, float to) {
    const float length = LengthOf(entry);
    for (const AnimationEvent& event : entry.clip->events) {
        // The first time from `from` on that the key comes round. One on the very last frame counts at completion.
        const float loop = std::max(0.f, std::ceil((from - event.time) / length));
        // With length 2 and a key at 0.5, a frame from 2.4 to 2.6 gives loop 1 and due 2.5, so the
        // event is raised. A key is raised at most once per call, and not at all when time runs
        // backwards.
        const float due = event.time + loop * length;
        // `to` itself is left to the next frame, except at completion, when there is none. The
        // loop check keeps a key at 0 from sounding once more at the end: for one play of length 2
        // it is due at 2, but in loop 1.
        const bool isPassed = due < to || (entry.isComplete && due <= to && loop < entry.playCount);
        if (isPassed) (event.isSound ? onSound : onEvent)(entry, event);
    }
}

void Skeleton::Pose() {
    // With nothing playing the nodes are left alone, which is why a cleared figure keeps its last
    // pose.
    if (std::ranges::none_of(tracks_, [](const auto& track) { return track.second.current != nullptr; })) return;
    // Starting from rest keeps fades from building up over frames and returns nodes that only an
    // ended clip had moved.
    rig_.Rest();
    for (const auto& [index, track] : tracks_) {
        if (!track.current) continue;
        const TrackEntry& entry = *track.current;
        // 0.1 seconds into a fade of 0.4 gives 0.25. Without a fade the condition is false, so
        // nothing is divided by zero.
        const float weight = entry.time < entry.fadeIn && !entry.isComplete ? entry.time / entry.fadeIn : 1;
        // The previous entry no longer advances, so the fade starts from the pose in which it was
        // replaced. Without one, it starts from rest or from the lower tracks.
        if (weight < 1 && track.previous) rig_.Pose(Object(), track.previous->clip, ClipTime(*track.previous));
        rig_.Pose(Object(), entry.clip, ClipTime(entry), weight);
    }
}

void Skeleton::SetToSetupPose() {
    // Entries stay on their tracks, so any that are current pose the figure again at the next
    // advance.
    rig_.Rest();
    SetSlotsToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    // Emptying the list lets the next SetAttachment record the setup state afresh.
    for (const auto& [attachment, isShown] : std::exchange(setupAttachments_, {})) {
        if (attachment) attachment->SetActive(isShown);
    }
}

void Skeleton::SetSkin(std::string_view name) {
    const std::string worn = std::string(kSkinPrefix).append(name);
    if (!FindNode(worn)) return Log::Error(Format("[Skeleton]{0} has no skin {1}", Object().Name(), name));
    // Parts are gathered first, so that switching them cannot disturb the walk through the nodes.
    std::vector<SceneObject*> parts;
    Object().Visit([&](SceneObject& node) {
        if (node.Name().starts_with(kSkinPrefix)) parts.push_back(&node);
    });
    for (SceneObject* part : parts) part->SetActive(part->Name() == worn);
}

// An empty attachment name hides everything in the slot.
void Skeleton::SetAttachment(std::string_view slot, std::string_view attachment) {
    const SceneObject* node = FindNode(slot);
    if (!node || (!attachment.empty() && !node->Find(attachment))) {
        return Log::Error(Format("[Skeleton]{0} has no attachment {1} in slot {2}", Object().Name(), attachment, slot));
    }
    for (SceneObject* child : node->Children()) {
        // Only a child's state before its first change is recorded; later calls must not overwrite
        // it.
        const bool isKnown =
            std::ranges::any_of(setupAttachments_, [&](const auto& old) { return old.first == child; });
        if (!isKnown) setupAttachments_.emplace_back(child, child->IsActiveSelf());
        child->SetActive(child->Name() == attachment);
    }
}

SceneObject* Skeleton::FindNode(std::string_view name) const {
    return Object().FindDescendant(name);
}

void Skeleton::SetScaleX(float scale) {
    if (scale == 0) return;
    // Only the ratio is applied, which preserves the holder's scale. With a holder's scale of 2,
    // going from 1 to -1 gives -2, and then to 0.5 gives 1. A stored zero could not be divided out
    // again.
    Object().SetLocalScale(Object().LocalScale() * Vec3(scale / std::exchange(scaleX_, scale), 1, 1));
}

void Skeleton::SetTint(Color tint) {
    tint_ = tint;
    // Colours are recorded at the first tint, and each tint multiplies those, so 0.5 set twice
    // stays 0.5. Renderers added after that are not tinted.
    if (setupColors_.empty()) {
        for (Renderer* renderer : Object().GetComponentsInChildren<Renderer>(true)) {
            setupColors_.emplace_back(renderer, renderer->material.color);
        }
    }
    for (const auto& [renderer, color] : setupColors_) {
        if (renderer) renderer->material.color = color * tint;
    }
}

// Looks at track 0 only, and also returns an entry that is stopped or complete.
Skeleton::Entry Armature::State(std::string_view name) const {
    const Entry entry = Current();
    return entry && entry->Name() == name ? entry : nullptr;
}

void Armature::Stop() {
    if (const Entry entry = Current()) entry->isStopped = true;
}

void Armature::Resume(int playCount) {
    const Entry entry = Current();
    if (entry && entry->isStopped && !entry->isComplete) {
        entry->isStopped = false;
        // Plays are counted afresh, so earlier loops are taken off. With length 2, time 5 becomes
        // 1, and a count of 2 then ends at 4.
        entry->time = ClipTime(*entry);
        entry->playCount = std::max(playCount, 0);
    } else if (const auto clip = entry ? entry->clip : Controller() ? Controller()->DefaultClip() : nullptr) {
        // Also reached while a clip is still running, which then starts over. It is looked up by
        // name, so the controller must have it.
        Play(clip->name, playCount);
    }
}

int Armature::SortingOrder() const {
    const auto* group = Object().GetComponent<SortingGroup>();
    return group ? group->sortingOrder : 0;
}

void Armature::SetSortingOrder(int order) {
    Object().GetOrAddComponent<SortingGroup>().sortingOrder = order;
}

SceneObject* Armature::SlotDisplay(std::string_view slot) const {
    const SceneObject* node = FindNode(slot);
    if (!node) return nullptr;
    const auto displays = node->Children();
    const auto shown = std::ranges::find_if(displays, &SceneObject::IsActiveSelf);
    // Null if every attachment is hidden. If several are active, the first one counts.
    return shown == displays.end() ? nullptr : *shown;
}

void Armature::ReplaceSlotDisplay(std::string_view slot, std::string_view name, int index) {
    SceneObject* node = FindNode(slot);
    if (!node) return;
    SceneObject* old = index < 0 ? SlotDisplay(slot) : node->Child(index);
    const SceneObject* wanted = node->Find(name);
    if (!old || !wanted || old == wanted) return;

    SceneObject& copy = wanted->Clone(node);
    // Slots find their attachments by name, so the copy has to carry the original's.
    copy.SetName(wanted->Name());
    copy.SetActive(old->IsActiveSelf());
    // Taking the old attachment's index keeps those at other positions where they were, once the
    // old one has moved to the end.
    copy.SetSiblingIndex(old->SiblingIndex());
    // Kept, hidden and last, so that it can be brought back by name.
    old->SetActive(false);
    old->SetSiblingIndex(node->ChildCount() - 1);
}

void BoneFollower::LateUpdate() {
    if (!bone) return;
    Object().SetPosition(bone->Position());
    Object().SetRotation(bone->Rotation());
    // The scale is local, unlike the position and rotation, because nested followers inherit their
    // parents' scale just as the bones do.
    Object().SetLocalScale(bone->LocalScale());
}

void BoneConstraint::LateUpdate() {
    // Runs after the clips have been posed in Update, so it has the last word. Only the position
    // is pinned.
    if (bone) bone->SetPosition(Object().Position());
}

SceneObject& BoneUtility::SpawnFollowers() {
    // Listed before "Bones" is created under the same object, which would otherwise get a follower
    // of its own.
    const std::vector<SceneObject*> bones = Object().Children();
    SceneObject& root = SceneObject::Create("Bones", &Object());
    AddFollowers(bones, root);
    return root;
}

}  // namespace Runtime
