/*
 * Plays sound through one shared SDL_mixer device, while the state of each source follows the
 * clock, so that a source runs its course even when nothing sounds. Play makes a source wait,
 * Update starts it once its delay has passed, and the mixer hands back a voice number by which
 * later volume, pause and stop calls find the channel. Voice 0 stands for no channel. Muting,
 * pausing and the count of listeners act on the master volume alone, and a change to one of them
 * must be followed by RefreshVolume.
 */
#include "runtime/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>

#include "runtime/base/Format.h"
#include "runtime/base/Log.h"
#include "runtime/base/Static.h"
#include "runtime/scene/Clock.h"

namespace Runtime {
namespace {

// On a machine without a sound card the system's sound library prints a screenful of errors that are none to us.
class QuietStderr {
public:
    QuietStderr() : saved_(dup(STDERR_FILENO)) {
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        dup2(nowhere, STDERR_FILENO);
        close(nowhere);
    }
    QuietStderr(const QuietStderr&) = delete;
    ~QuietStderr() {
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }

private:
    int saved_;
};

// The stream reads the string's own memory without copying it, so the bytes must outlive the
// stream.
SDL_RWops* StreamOver(const std::string& bytes) {
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

int MixerVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME);
}

// A voice is one sound on one channel. Channels are reused, so a source holds its voice's number instead.
class Mixer {
public:
    ~Mixer() {
        if (isOpen_) {
            // Channels stop first because they play out of the chunks freed next, and the device
            // closes before its driver is shut down.
            Mix_HaltChannel(kAllChannels);
            for (const auto& [clip, chunk] : chunks_) Mix_FreeChunk(chunk);
            Mix_CloseAudio();
        }
        if (hasDriver_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Open() {
        if (isOpen_) return true;
        {
            const QuietStderr quiet;
            // SDL counts these calls, so a second attempt to open must not start the driver again:
            // the destructor stops it once.
            hasDriver_ = hasDriver_ || SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
            // At our clips' own rate, so that none has to be resampled as it loads.
            isOpen_ = hasDriver_ && Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) == 0;
        }
        if (!isOpen_) {
            // The driver stays up until the end: stopping it waits a tenth of a second for its watch on devices.
            Log::Info(Format("[Audio]Playing without sound: {0}", SDL_GetError()));
            return false;
        }
        Mix_AllocateChannels(voices_.size());
        // Muting, or enabling a listener, before the device was open could not reach it, so the
        // volume is applied here.
        RefreshVolume();
        return true;
    }

    // 0 when it cannot be heard: there is no device, or every channel is busy.
    std::uint64_t Start(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
        Mix_Chunk* chunk = isOpen_ ? ChunkOf(clip) : nullptr;
        if (!chunk) return 0;
        // The first channel is kept for loops, so that a shower of coins cannot shut the music out.
        for (int channel = loop ? 0 : 1; channel < std::ssize(voices_); ++channel) {
            // A paused channel still counts as playing here, so its source finds it again on
            // resuming.
            if (Mix_Playing(channel)) continue;
            Mix_Volume(channel, MixerVolume(volume));
            Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
            // Overwriting the number cuts off the former holder: if voice 5 ended on channel 2 and
            // voice 9 takes it, a Stop for 5 finds nothing and leaves 9 playing.
            return voices_[channel] = ++lastVoice_;
        }
        return 0;
    }

    template <class F>
    void WithChannel(std::uint64_t voice, F action) {
        const auto found = std::ranges::find(voices_, voice);
        // Channels that were never used hold 0 as well, so a search for 0 would hit one of them.
        if (voice != 0 && found != voices_.end()) action(static_cast<int>(found - voices_.begin()));
    }

    int VoiceCount() const { return isOpen_ ? Mix_Playing(kAllChannels) - Mix_Paused(kAllChannels) : 0; }

    void RefreshVolume() const {
        if (isOpen_) Mix_MasterVolume(isMuted || isPaused || listeners == 0 ? 0 : MIX_MAX_VOLUME);
    }

    bool isMuted = false;
    bool isPaused = false;
    int listeners = 0;

private:
    static constexpr int kAllChannels = -1;

    Mix_Chunk* ChunkOf(const std::shared_ptr<AudioClip>& clip) {
        const auto [entry, isNew] = chunks_.try_emplace(clip);
        if (isNew) entry->second = Mix_LoadWAV_RW(StreamOver(clip->FileBytes()), SDL_TRUE);
        return entry->second;
    }

    bool isOpen_ = false;
    bool hasDriver_ = false;
    std::array<std::uint64_t, 16> voices_{};
    std::uint64_t lastVoice_ = 0;
    std::map<std::shared_ptr<AudioClip>, Mix_Chunk*> chunks_;
};

Mixer& TheMixer() {
    return Static<Mixer>();
}

}  // namespace

// Decodes the samples only to check the file and measure its length; the clip keeps the file's
// bytes, which the mixer decodes for itself on first use.
std::shared_ptr<AudioClip> AudioClip::Decode(const AssetFile& file) {
    SDL_AudioSpec spec;
    Uint8* samples = nullptr;
    Uint32 size = 0;
    if (!SDL_LoadWAV_RW(StreamOver(file.bytes), SDL_TRUE, &spec, &samples, &size)) {
        throw std::runtime_error(SDL_GetError());
    }
    SDL_FreeWAV(samples);
    if (size == 0) throw std::runtime_error("it holds no sound");

    auto clip = std::make_shared<AudioClip>();
    clip->fileBytes_ = file.bytes;
    clip->sampleRate_ = spec.freq;
    // A second of 16-bit stereo at 44100 Hz is 176400 bytes: times 8 is 1411200 bits, over 16 is
    // 88200 samples, over 2 channels is 44100 frames, over the rate is 1.
    clip->length_ = size * 8.0 / SDL_AUDIO_BITSIZE(spec.format) / spec.channels / spec.freq;
    return clip;
}

bool Audio::OpenDevice() {
    return TheMixer().Open();
}

bool Audio::IsMuted() {
    return TheMixer().isMuted;
}

void Audio::SetMuted(bool muted) {
    TheMixer().isMuted = muted;
    TheMixer().RefreshVolume();
}

void Audio::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume) {
    if (clip && volume > 0) TheMixer().Start(clip, volume, false);
}

int Audio::VoiceCount() {
    return TheMixer().VoiceCount();
}

void AudioListener::OnEnable() {
    ++TheMixer().listeners;
    TheMixer().RefreshVolume();
}

void AudioListener::OnDisable() {
    --TheMixer().listeners;
    TheMixer().RefreshVolume();
}

void AudioListener::OnPause(bool isPaused) {
    TheMixer().isPaused = isPaused;
    TheMixer().RefreshVolume();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    TheMixer().WithChannel(voice_, [&](int channel) { Mix_Volume(channel, MixerVolume(volume_)); });
}

void AudioSource::Play(float delay) {
    if (!clip_ || !IsRunning()) return;
    if (state_ == State::Paused) {
        // Moves the start by the length of the pause: started at 10, paused at 13 and resumed at
        // 20, it becomes 17, and 3 seconds have elapsed as before.
        startTime_ += Clock::RealTime() - pauseTime_;
        state_ = State::Playing;
        return TheMixer().WithChannel(voice_, Mix_Resume);
    }
    Stop();
    state_ = State::Waiting;
    isLooping_ = loop;
    startTime_ = Clock::RealTime() + std::max(delay, 0.f);
    Update();
}

void AudioSource::Pause() {
    if (state_ == State::Paused) return;
    if (state_ == State::Waiting || !IsPlaying()) return Stop();
    state_ = State::Paused;
    pauseTime_ = Clock::RealTime();
    TheMixer().WithChannel(voice_, Mix_Pause);
}

void AudioSource::Stop() {
    state_ = State::Stopped;
    TheMixer().WithChannel(std::exchange(voice_, 0), Mix_HaltChannel);
}

bool AudioSource::IsPlaying() const {
    // The state stays Playing after a clip runs out, so the clock decides. The clip is there in
    // this state, since Play needs one and SetClip stops first.
    return state_ == State::Waiting || (state_ == State::Playing && (isLooping_ || Elapsed() < clip_->Length()));
}

int AudioSource::PositionInSamples() const {
    if (state_ == State::Waiting || (state_ != State::Paused && !IsPlaying())) return 0;
    // The remainder brings a loop back into the clip: 6 seconds into one of 2.5 gives second 1, or
    // sample 44100 at 44100 Hz.
    return static_cast<int>(std::fmod(Elapsed(), clip_->Length()) * clip_->SampleRate());
}

void AudioSource::Update() {
    if (state_ != State::Waiting || Elapsed() < 0) return;
    state_ = State::Playing;
    // Start may give 0, and the source then plays on unheard by the clock, without another
    // attempt.
    voice_ = TheMixer().Start(clip_, volume_, isLooping_);
}

double AudioSource::Elapsed() const {
    return (state_ == State::Paused ? pauseTime_ : Clock::RealTime()) - startTime_;
}

}  // namespace Runtime
