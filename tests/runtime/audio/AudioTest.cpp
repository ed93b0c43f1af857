/*
 * Checks playback both without an output device, where frame time alone moves a clip along, and
 * with SDL's dummy device, where the number of busy voices shows what each source holds. It also
 * feeds cut-off files to the decoder and checks the length of the game's own effects. Each device
 * test sets the SDL driver variable before it opens the device.
 */
#include "runtime/audio/Audio.h"

#include <cstdlib>

#include "runtime/io/Files.h"
#include "runtime/scene/SceneObject.h"
#include "support/Testing.h"

using namespace Runtime;
using namespace Testing;

namespace {

AudioSource& SourceOf(const std::string& name) {
    auto& source = SceneObject::Create("speaker").AddComponent<AudioSource>();
    source.SetClip(Resources::Load<AudioClip>("Audio/" + name));
    return source;
}

TEST(Audio, WithoutADeviceAClipStillPlaysForItsLength) {
    LogCapture log;
    setenv("SDL_AUDIODRIVER", "none-such", true);
    EXPECT_FALSE(Audio::OpenDevice());

    AudioSource& source = SourceOf("bgm_MainScene");
    ASSERT_EQ(source.Clip()->Length(), 40);
    // The argument is a delay in seconds and counts as playing. After 3 s the clip is 2 s in, and
    // the pause keeps it there however long it lasts.
    source.Play(1);
    EXPECT_TRUE(source.IsPlaying());
    RunSeconds(3);
    source.Pause();
    RunSeconds(60);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_NEAR(source.PositionInSamples(), 2 * 44100, 1);

    source.Play();
    // 38 of the 40 seconds are left after the pause, so the clip ends between 37.9 and 38.1.
    RunSeconds(37.9);
    EXPECT_TRUE(source.IsPlaying());
    RunSeconds(0.2);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(log.errors.empty());
}

TEST(Audio, SourcesControlOnlyTheirOwnVoicesAndMusicAlwaysFindsOne) {
    setenv("SDL_AUDIODRIVER", "dummy", true);
    ASSERT_TRUE(Audio::OpenDevice());
    AudioSource& first = SourceOf("bgm_MainScene");
    first.Play();
    first.Stop();
    SourceOf("bgm_MainScene").Play();
    // This source gave its voice back at the first Stop. A second one must not silence the other
    // source, which may have been given that voice.
    first.Stop();
    EXPECT_EQ(Audio::VoiceCount(), 1);

    for (int i = 0; i < 50; ++i) Audio::PlayOneShot(first.Clip());
    // However many of the fifty effects found a voice, the looping music must still get one more.
    const int crowded = Audio::VoiceCount();
    first.loop = true;
    first.Play();
    EXPECT_EQ(Audio::VoiceCount(), crowded + 1);
    first.SetEnabled(false);
    EXPECT_EQ(Audio::VoiceCount(), crowded);
    first.SetEnabled(true);
    first.Play();
    EXPECT_EQ(Audio::VoiceCount(), crowded + 1);
    first.Object().DestroyNow();
    EXPECT_EQ(Audio::VoiceCount(), crowded);
}

TEST(Audio, ADamagedFileIsNoClip) {
    const std::string whole = *Files::Read(Paths::Assets() / "Audio/up.wav");
    // Nothing at all, a piece of the header, and a plain WAV header with no samples after it.
    for (const size_t size : {0, 10, 44}) {
        EXPECT_THROW(AudioClip::Decode({"up", ".wav", whole.substr(0, size)}), std::runtime_error) << size;
    }
}

TEST(Audio, TheGameHasItsEffectsAndTheyAreShort) {
    for (const std::string name : {"ui_ButtonDefault", "money", "up", "openshop", "clerk", "task", "buff", "atm",
                                   "customer", "delete", "merge1", "merge20"}) {
        const auto clip = Resources::Load<AudioClip>("Audio/" + name);
        ASSERT_TRUE(clip) << name;
        EXPECT_LT(clip->Length(), 2.5) << name;
    }
}

}  // namespace
