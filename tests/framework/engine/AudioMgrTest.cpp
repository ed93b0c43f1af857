/*
 * Checks which sounds are heard after calls to the audio manager, and which vibrations reach the
 * motor. The fixture initialises the manager for each test and finds its audio sources under its
 * object; Playing lists the clips being heard. Time is run forward between calls so that clips
 * end, loop or overlap. The on and off switches are stored, and the last two tests check that they
 * survive.
 */
#include "framework/engine/AudioMgr.h"

#include "framework/engine/VibrationHelper.h"
#include "framework/utils/PrefsUtil.h"
#include "runtime/widgets/Stage.h"
#include "support/Testing.h"

using namespace Corvel;
using namespace Testing;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Sounds : public testing::Test {
protected:
    Sounds() { audio.Init(); }

    std::vector<AudioSource*> Sources() const { return audio.Object().GetComponentsInChildren<AudioSource>(); }
    // Names come in the order of the sources, not in the order in which the sounds were started.
    std::vector<std::string> Playing() const {
        std::vector<std::string> names;
        for (const AudioSource* source : Sources()) {
            if (source->IsPlaying()) names.push_back(source->Clip()->Name());
        }
        return names;
    }

    AudioMgr& audio = AudioMgr::Instance();
    LogCapture log;
};

TEST_F(Sounds, MusicLoopsOutlastsAMissingTrackAndWaitsForItsSwitch) {
    audio.PlayBGM("bgm_MainScene");
    RunSeconds(45);
    // Asking for the current track again must not restart it, and a missing track leaves it
    // playing. The missing one is requested twice but reported once.
    for (const char* name : {"bgm_MainScene", "", "nothing", "nothing"}) audio.PlayBGM(name);
    EXPECT_THAT(Playing(), ElementsAre("bgm_MainScene"));
    EXPECT_GT(Sources()[0]->PositionInSamples(), 0) << "it did not start again";
    EXPECT_THAT(log.errors, ElementsAre("[ResourcesLoader]Load Asset Is Null:Audio/nothing"));

    audio.SetIsOpenBGM(false);
    // A track requested while music is off is silent but remembered, so switching on starts this
    // one and not the earlier track.
    audio.PlayBGM("buffbgm");
    EXPECT_THAT(Playing(), IsEmpty());
    audio.SetIsOpenBGM(true);
    EXPECT_THAT(Playing(), ElementsAre("buffbgm"));
}

TEST_F(Sounds, OverlappingEffectsGrowAPoolThatIsThenReused) {
    audio.PlayDynamicEffect("money");
    audio.PlayDynamicEffect("money");
    audio.PlayDynamicEffect("task", 5);
    RunSeconds(3);
    audio.PlayDynamicEffect("up");
    // Both "money" clips have ended by now, so "up" takes a free source that comes before the one
    // playing "task". The pool stays at three beside the two fixed sources.
    EXPECT_THAT(Playing(), ElementsAre("up", "task"));
    EXPECT_EQ(Sources().size(), 2u + 3);
}

TEST_F(Sounds, TheEffectSourcePlaysOneAtATime) {
    // Played with false, "up" ends within three seconds, as the end of this test shows. Hearing it
    // after three seconds here means that true repeats it.
    audio.PlayOnceEffect("up", true);
    RunSeconds(3);
    audio.PlayFullOnceEffect("task");
    EXPECT_THAT(Playing(), ElementsAre("up"));
    audio.PlayOnceEffect("up", false);
    // The pause holds the clip for longer than its own length, so it can only be heard afterwards
    // if its position was kept.
    audio.PauseOnceEffect();
    RunSeconds(3);
    audio.ContinuousOnceEffect();
    EXPECT_THAT(Playing(), ElementsAre("up"));
    RunSeconds(3);
    EXPECT_THAT(Playing(), IsEmpty());
}

TEST_F(Sounds, SwitchesAreKeptForTheNextStart) {
    audio.InitDefaultButtonSound("");
    EXPECT_EQ(WidgetSettings::Instance().buttonSound->Name(), "ui_ButtonDefault");
    audio.SetIsOpenEffect(false);
    audio.PlayDynamicEffect("money");
    audio.PlayUIAudio();
    EXPECT_THAT(Playing(), IsEmpty());
    EXPECT_EQ(WidgetSettings::Instance().soundVolume, 1);

    // The new manager is fetched after the old object is gone, and its Init reads the stored
    // switches. Only then does the widget volume drop to 0.
    audio.Object().DestroyNow();
    AudioMgr& next = AudioMgr::Instance();
    next.Init();
    EXPECT_TRUE(next.IsOpenBGM() && !next.IsOpenEffect());
    EXPECT_EQ(WidgetSettings::Instance().soundVolume, 0);
}

TEST(Vibration, OneSwitchSilencesEveryWay) {
    using namespace VibrationHelper;
    std::vector<std::int64_t> felt;
    // -1 stands for a cancel, since no real duration is negative.
    SetMotor({[&](std::int64_t milliseconds) { felt.push_back(milliseconds); }, [&] { felt.push_back(-1); }});
    for (const bool isOn : {true, false}) {
        SetIsOpenVibration(isOn);
        Vibrate();
        HapticLv0();
        HapticLv7();
        PlatformVibrate(0, 255);
        PlatformVibrate(100, 0);
        PlatformCancelVibrate();
    }
    // With the switch on, three of the six calls reach the motor; with it off, none do.
    EXPECT_THAT(felt, ElementsAre(40, 80, -1));
    // The default passed is true, so reading false proves that the switch was really stored.
    EXPECT_FALSE(PrefsUtil::ReadBool("Common_isOpenVibration", true));
}

}  // namespace
