// Rigged figures for windows and effects: clips on several tracks, with queues, fades and events.
//
// A bone is a node. A slot is a node whose children are its attachments, of which one is shown.
// Nodes named "Skin_NAME" belong to that skin, and are shown only while it is worn.
#pragma once

#include <deque>
#include <map>

#include "runtime/anim/AnimationClip.h"
#include "runtime/scene/Clock.h"
#include "runtime/scene/Component.h"

namespace Runtime {

class Renderer;

// One request to play a clip.
struct TrackEntry {
    static constexpr int kForever = 0;

    std::shared_ptr<const AnimationClip> clip;
    int playCount = 1;
    float time = 0;  // Seconds played, over all loops.
    float timeScale = 1;
    float fadeIn = 0;  // Seconds over which it takes over from the entry before it.
    bool isStopped = false;
    bool isComplete = false;  // It then holds its last pose.

    const std::string& Name() const { return clip->name; }
    bool IsPlaying() const { return !isStopped && !isComplete; }
};

// What the three kinds of figure below have in common. Higher tracks override lower ones. A copy plays nothing.
class Skeleton : public Component {
public:
    using Entry = std::shared_ptr<TrackEntry>;
    using EntryEvent = Event<const TrackEntry&>;
    using KeyedEvent = Event<const TrackEntry&, const AnimationEvent&>;

    Skeleton() = default;
    Skeleton(const Skeleton& other);

    float timeScale = 1;
    TimeBase timeBase = TimeBase::Scaled;

    EntryEvent onStart;
    EntryEvent onLoop;      // Each time the clip reaches its end.
    EntryEvent onComplete;  // After the last play.
    EntryEvent onEnd;       // The entry was replaced or cleared.
    KeyedEvent onEvent;
    KeyedEvent onSound;

    const std::shared_ptr<AnimatorController>& Controller() const { return controller_; }
    void SetController(std::shared_ptr<AnimatorController> controller) { controller_ = std::move(controller); }

    // Replaces what the track plays and has queued. An unknown name is reported, changes nothing and gives null.
    Entry Play(std::string_view name, int playCount = 1, int track = 0, float fadeIn = 0);
    // Starts when the entry before it has finished, or has come to the end of a loop if it never will.
    Entry Queue(std::string_view name, int playCount = 1, int track = 0);
    Entry Current(int track = 0) const;
    // The nodes stay as they stand.
    void ClearTrack(int track);
    void ClearTracks();
    void Advance(float seconds);

    void SetToSetupPose();
    void SetSlotsToSetupPose();
    void SetSkin(std::string_view name);
    void SetAttachment(std::string_view slot, std::string_view attachment);
    SceneObject* FindNode(std::string_view name) const;

    // Apart from the scale that its holder gives it; negative mirrors it. Zero is ignored.
    float ScaleX() const { return scaleX_; }
    void SetScaleX(float scale);
    Color Tint() const { return tint_; }
    void SetTint(Color tint);

    void Update() override { Advance(Clock::DeltaTime(timeBase)); }

private:
    struct Track {
        Entry current;
        Entry previous;
        std::deque<Entry> queue;
    };

    Entry MakeEntry(std::string_view name, int playCount) const;
    void Begin(int track, const Entry& entry);
    void AdvanceTrack(int track, float seconds);
    void RaiseKeyedEvents(const TrackEntry& entry, float from, float to);
    void Pose();

    std::shared_ptr<AnimatorController> controller_;
    Rig rig_;
    std::map<int, Track> tracks_;
    float scaleX_ = 1;
    Color tint_;
    std::vector<std::pair<Handle<SceneObject>, bool>> setupAttachments_;
    std::vector<std::pair<Handle<Renderer>, Color>> setupColors_;
};

// A figure in the world, or in a widget that holds a scene object. The models under "Skeleton/" have one.
class SkeletonAnimation final : public Skeleton {};

// A figure that belongs to the interface, and so ignores the game's speed.
class UiSkeleton final : public Skeleton {
public:
    UiSkeleton() { timeBase = TimeBase::Unscaled; }
};

// A figure that plays one clip at a time, a given number of times, and is sorted as a whole.
class Armature final : public Skeleton {
public:
    // The present entry, if it plays that clip.
    Entry State(std::string_view name) const;
    void Stop();
    // Goes on with a stopped clip, or plays the last one (at first the default one) again.
    void Resume(int playCount);

    int SortingOrder() const;
    void SetSortingOrder(int order);

    // The attachment that the slot shows.
    SceneObject* SlotDisplay(std::string_view slot) const;
    // Puts a copy of the slot's attachment `name` in the place of attachment `index`; -1 is the one shown.
    void ReplaceSlotDisplay(std::string_view slot, std::string_view name, int index);
};

// Keeps its object where a bone is, so that things can hang on a figure without being part of it.
class BoneFollower : public Component {
public:
    Handle<SceneObject> bone;

    void LateUpdate() override;
};

// Pins a bone to this component's object, whatever the clips say.
class BoneConstraint : public Component {
public:
    Handle<SceneObject> bone;

    void LateUpdate() override;
};

class BoneUtility : public Component {
public:
    // A child of this object that holds a following object for every bone, in the bones' own arrangement.
    SceneObject& SpawnFollowers();
};

}  // namespace Runtime
