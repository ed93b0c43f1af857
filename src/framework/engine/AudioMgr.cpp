/*
 * Finds clips by name and plays them on audio sources, subject to one switch for music and one for
 * effects. The play methods go through Cue, which puts a clip on a source, and Cue asks FindClip
 * when the source does not hold that clip yet. Music and single effects have a source each, while
 * overlapping effects draw on a pool that grows on demand. Init has to run before anything plays,
 * because it creates the sources that are dereferenced here.
 */
#include "framework/engine/AudioMgr.h"

#include "framework/core/scenes/SceneMgr.h"
#include "framework/engine/ResMgr.h"
#include "framework/utils/PrefsUtil.h"
#include "runtime/widgets/Stage.h"

namespace Corvel {
namespace {

bool HoldsClip(const AudioSource& source, const std::string& audioName) {
    return source.Clip() && source.Clip()->Name() == audioName;
}

}  // namespace

void AudioMgr::Init() {
    Object().AddComponent<AudioListener>();
    m_bgmSource = Object().AddComponent<AudioSource>();
    m_bgmSource->loop = true;
    m_effectSource = Object().AddComponent<AudioSource>();
    dynamicEffectSourcesGo = SceneObject::Create("DynamicAudioSource", &Object());
    InitAudioMode();
}

void AudioMgr::InitAudioMode() {
    // The fields are set directly and not through the setters, so reading the settings neither
    // writes them back nor starts any music.
    isOpenBGM = PrefsUtil::ReadBool(PrefsKeyConst::AudioMgr_isOpenBGM, true);
    isOpenEffect = PrefsUtil::ReadBool(PrefsKeyConst::AudioMgr_isOpenEffect, true);
    WidgetSettings::Instance().soundVolume = isOpenEffect ? 1 : 0;
}

void AudioMgr::InitPermanentAudioClip() {
    for (const auto& [path, kind] : ResMgr::Instance().GetPermanentAssets()) {
        // The key is the whole path, which FindClip matches against ResourceDir plus the name. A
        // null clip is stored too, and FindClip then returns it without trying to load.
        if (kind == UAssetType::AudioClip) audioClipCacheDict[path] = ResMgr::Loader().GetInCache<AudioClip>(path);
    }
}

void AudioMgr::InitDefaultButtonSound(const std::string& btnSound) {
    const std::string name = btnSound.empty() ? AudioConst::UIButtonDefault : btnSound;
    // The widgets keep the button sound they had when this clip cannot be loaded.
    if (auto clip = ResMgr::Loader().SyncLoadAudioClip(ResourceDir + name)) {
        WidgetSettings::Instance().buttonSound = std::move(clip);
    }
}

void AudioMgr::SetIsOpenBGM(bool value) {
    isOpenBGM = value;
    PrefsUtil::WriteBool(PrefsKeyConst::AudioMgr_isOpenBGM, value);
    // Before Init there is no source yet, so the choice is only stored.
    if (!m_bgmSource) return;
    m_bgmSource->SetEnabled(value);
    // Pausing leaves the clip on the source, so there is still a track to play when music is
    // switched on again.
    value ? m_bgmSource->Play() : m_bgmSource->Pause();
}

void AudioMgr::SetIsOpenEffect(bool value) {
    isOpenEffect = value;
    PrefsUtil::WriteBool(PrefsKeyConst::AudioMgr_isOpenEffect, value);
}

void AudioMgr::PlayBGM(const std::string& audioName) {
    // Asking for the track already on the source changes nothing, so it does not start over.
    // StopBGM takes the clip off, after which the same name plays again.
    if (audioName.empty() || HoldsClip(*m_bgmSource, audioName)) return;
    // Cue has to come before the switch is tested: the other way round, a track asked for while
    // music is off would not be noted.
    if (Cue(*m_bgmSource, audioName) && isOpenBGM) m_bgmSource->Play();
}

void AudioMgr::PlayOnceEffect(const std::string& audioName, bool isLoop) {
    PlayOnceEffect(*m_effectSource, audioName, isLoop);
}

void AudioMgr::PlayOnceEffect(AudioSource& source, const std::string& audioName, bool isLoop) {
    // Cue stands last, so no clip is looked up or loaded while effects are off.
    if (!isOpenEffect || audioName.empty() || !Cue(source, audioName)) return;
    source.loop = isLoop;
    source.Play();
}

void AudioMgr::PlayFullOnceEffect(AudioSource& source, const std::string& audioName) {
    if (!source.IsPlaying()) PlayOnceEffect(source, audioName);
}

AudioSource& AudioMgr::NewAudioSource() {
    if (!newSource) newSource = Object().AddComponent<AudioSource>();
    return *newSource;
}

void AudioMgr::PlayDynamicEffect(const std::string& audioName, float delay) {
    if (!isOpenEffect || audioName.empty()) return;
    AudioSource& source = IdleDynamicSource();
    // Without a clip the source is not started, and a later call can pick it again.
    if (Cue(source, audioName)) source.Play(delay);
}

std::shared_ptr<AudioClip> AudioMgr::FindClip(const std::string& audioName) const {
    const std::string path = ResourceDir + audioName;
    if (const auto known = audioClipCacheDict.find(path); known != audioClipCacheDict.end()) return known->second;
    auto& scenes = SceneMgr::Instance();
    // The loader chosen here notes the path if it has to load it, so clearing that loader's cache
    // later drops the clip from the permanent cache.
    AssetLoader& loader = scenes.GetCurrScene() ? scenes.GetCurrLoader() : ResMgr::Loader();
    return loader.GetCache<AudioClip>(path, UAssetType::AudioClip);
}

bool AudioMgr::Cue(AudioSource& source, const std::string& audioName) const {
    auto clip = HoldsClip(source, audioName) ? source.Clip() : FindClip(audioName);
    // When no clip is found the source keeps its old one, so callers must check the result before
    // they play.
    if (clip) source.SetClip(clip);
    return clip != nullptr;
}

AudioSource& AudioMgr::IdleDynamicSource() {
    // With three sources of which the second is idle, the second is returned; with all three
    // playing, a fourth is added below.
    for (const Handle<AudioSource>& source : dynamicEffectSources) {
        if (!source->IsPlaying()) return *source;
    }
    return *dynamicEffectSources.emplace_back(dynamicEffectSourcesGo->AddComponent<AudioSource>());
}

}  // namespace Corvel
