// Sound clips and the sources that play them. Clips play by the clock, whether or not there is a device to hear them
// on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/io/Resources.h"
#include "runtime/scene/Component.h"

namespace Runtime {

class AudioClip final : public Asset {
public:
    static constexpr std::string_view kExtensions[] = {".wav"};
    static std::shared_ptr<AudioClip> Decode(const AssetFile& file);

    int SampleRate() const { return sampleRate_; }
    double Length() const { return length_; }
    const std::string& FileBytes() const { return fileBytes_; }

private:
    std::string fileBytes_;
    int sampleRate_ = 0;
    double length_ = 0;
};

namespace Audio {

// False when there is none, which is no error. It is closed at shutdown.
bool OpenDevice();
bool IsMuted();
void SetMuted(bool muted);
// For a sound that nobody needs to stop.
void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume = 1);
// How many sounds the device is mixing.
int VoiceCount();

}  // namespace Audio

// Nothing is heard without one, or while the application is paused.
class AudioListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnPause(bool isPaused) override;
};

// Plays one clip at a time, on real time. Disabling it pauses it.
class AudioSource : public Component {
public:
    AudioSource() = default;
    AudioSource(const AudioSource&) = delete;

    bool loop = false;  // Counts from the next start.

    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    // Stops what it plays.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float Volume() const { return volume_; }
    void SetVolume(float volume);

    // Goes on after a pause, and otherwise starts from the beginning. Needs a clip, and the source to be enabled.
    void Play(float delay = 0);
    void Pause();
    void Stop();
    // Also while it waits out a delay.
    bool IsPlaying() const;
    int PositionInSamples() const;

    void Update() override;
    void OnDisable() override { Pause(); }
    void OnDestroy() override { Stop(); }

private:
    enum class State { Stopped, Waiting, Playing, Paused };

    double Elapsed() const;

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    State state_ = State::Stopped;
    bool isLooping_ = false;
    double startTime_ = 0;
    double pauseTime_ = 0;
    std::uint64_t voice_ = 0;
};

}  // namespace Runtime
