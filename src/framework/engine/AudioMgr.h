// Music and effect sounds by clip name, and the player's two switches for them.
#pragma once

#include <map>
#include <vector>

#include "framework/core/managers/Managers.h"
#include "runtime/audio/Audio.h"

namespace Corvel {

namespace AudioConst {
inline constexpr char UIButtonDefault[] = "ui_ButtonDefault";
inline constexpr char BGMMainScene[] = "bgm_MainScene";
inline constexpr char BGMLobbyScene[] = "bgm_LobbyScene";
inline constexpr char BGMGamePlayScene[] = "bgm_GamePlayScene";
}  // namespace AudioConst

// An empty name plays nothing. A name without a clip is reported the first time.
class AudioMgr : public BaseComponentMgr<AudioMgr> {
public:
    static constexpr char ResourceDir[] = "Audio/";

    void Init() override;
    void InitAudioMode();
    void InitPermanentAudioClip();
    void InitDefaultButtonSound(const std::string& btnSound);

    bool IsOpenBGM() const { return isOpenBGM; }
    void SetIsOpenBGM(bool value);
    bool IsOpenEffect() const { return isOpenEffect; }
    // Effects that are playing go on, and so do the widgets' own sounds.
    void SetIsOpenEffect(bool value);

    float BgmVolume() const { return m_bgmSource->Volume(); }
    void SetBgmVolume(float volume) { m_bgmSource->SetVolume(volume); }
    float EffectVolume() const { return m_effectSource->Volume(); }
    void SetEffectVolume(float volume) { m_effectSource->SetVolume(volume); }

    // While music is off the track is only noted, to start when it is switched on.
    void PlayBGM(const std::string& audioName);
    void StopBGM() { m_bgmSource->SetClip(nullptr); }

    // These share one source, so each cuts the last one short; the "Full" form is dropped instead.
    void PlayOnceEffect(const std::string& audioName, bool isLoop = false);
    void PlayFullOnceEffect(const std::string& audioName) { PlayFullOnceEffect(*m_effectSource, audioName); }
    void StopOnceEffect() { StopOnceEffect(*m_effectSource); }
    void PauseOnceEffect() { m_effectSource->Pause(); }
    void ContinuousOnceEffect() { m_effectSource->Play(); }
    void PlayUIAudio() { PlayOnceEffect(AudioConst::UIButtonDefault); }

    void PlayOnceEffect(AudioSource& source, const std::string& audioName, bool isLoop = false);
    void PlayFullOnceEffect(AudioSource& source, const std::string& audioName);
    void StopOnceEffect(AudioSource& source) { source.SetClip(nullptr); }
    // The same extra source at every call.
    AudioSource& NewAudioSource();

    // These overlap freely.
    void PlayDynamicEffect(const std::string& audioName, float delay = 0);
    void PlayPlayGameAudio(const std::string& audioName, float delay = 0) { PlayDynamicEffect(audioName, delay); }

private:
    std::shared_ptr<AudioClip> FindClip(const std::string& audioName) const;
    // False when there is no such clip.
    bool Cue(AudioSource& source, const std::string& audioName) const;
    AudioSource& IdleDynamicSource();

    std::map<std::string, std::shared_ptr<AudioClip>> audioClipCacheDict;
    Handle<SceneObject> dynamicEffectSourcesGo;
    Handle<AudioSource> m_bgmSource;
    Handle<AudioSource> m_effectSource;
    Handle<AudioSource> newSource;
    std::vector<Handle<AudioSource>> dynamicEffectSources;
    bool isOpenBGM = false;
    bool isOpenEffect = false;
};

}  // namespace Corvel
