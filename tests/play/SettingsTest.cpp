#include "framework/engine/AudioMgr.h"
#include "game/economy/CommonGlobal.h"
#include "net/verify/Countries.h"
#include "runtime/input/Input.h"
#include "support/MarketTest.h"

namespace Testing {
namespace {

using Settings = MarketTest;

TEST_F(Settings, SoundMusicAndVibrationAreSwitchedAndRememberedByTheNextRun) {
    {
        GameProcess game;
        game.ReachMainScreen();
        game.Run(Format("send ui {0}\nwait 0.2", UICtrlMsg::CareerUI_Open));
        game.Run("tap CareerUI/com_setting/btn_music\ntap CareerUI/com_setting/btn_shake");
        EXPECT_EQ(game.Stop(), 0);
    }
    StartWorld();
    AudioMgr& audio = AudioMgr::Instance();
    const auto switches = [&] {
        return std::tuple(audio.IsOpenEffect(), audio.IsOpenBGM(), CommonGlobal::Instance().Vibration());
    };
    EXPECT_EQ(switches(), std::tuple(false, false, false));

    Raise(UICtrlMsg::CareerUI_Open);
    Shot("CareerUI_off");
    Run("tap CareerUI/com_setting/btn_music");
    EXPECT_EQ(switches(), std::tuple(true, true, false));
    Run("tap CareerUI/com_setting/btn_shake");
    EXPECT_EQ(switches(), std::tuple(true, true, true));
}

TEST_F(Settings, SigningInShowsTheNewProfileAndIsThenNoLongerOffered) {
    StartWorld();
    Run("set level_progress 45");
    Raise(UICtrlMsg::CareerUI_Open);
    Shot("CareerUI");
    const std::string name = "CareerUI/com_setting/text_name", signIn = "tap CareerUI/com_setting/btn_signin\nwait 0.2";
    EXPECT_EQ(Text(name), CommonGlobal::Instance().LoginData().invite_code);

    Run(signIn);
    Shot("LoginUI");
    Run("tap LoginUI/btn_googleLogin\nuntil closed LoginUI\nwait 0.2");
    C2S_info request;
    request.data.fields = {"personal"};
    request.Send();
    Run("wait 0.2\n" + signIn);
    EXPECT_EQ(Text(name), Account()["personal"]["nick"]);
    EXPECT_FALSE(IsOpen("LoginUI"));

    Raise(UICtrlMsg::GuideBase);
    EXPECT_FALSE(IsOpen("CareerUI"));
}

class Phone : public MarketTest {
protected:
    void TypeOneByOne(std::string_view keys) {
        for (const char key : keys) Run(std::string("type ") + key);
    }
    std::string Number() { return Text("GetVerifyCodeUI/text_phone"); }

    // Gives the code that the server has printed.
    std::string AskForCode() {
        Raise(UICtrlMsg::GetVerifyCodeUI_Open);
        TypeOneByOne("13800138000");
        EXPECT_EQ(Number(), "+86 138 0013 8000");
        Shot("GetVerifyCodeUI");
        log.lines.clear();
        Run("tap GetVerifyCodeUI/btn_send_sms\nuntil open VerifyCodeUI\nwait 0.2");
        for (const std::string& line : log.lines) {
            if (line.starts_with("[TestServer]The code for +8613800138000")) return line.substr(line.rfind(' ') + 1);
        }
        return "";
    }
    void Enter(const std::string& code) {
        Run("type " + code);
        Shot("VerifyCodeUI");
        Run("tap VerifyCodeUI/btn_continue\nuntil closed VerifyCodeUI\nwait 0.3");
        EXPECT_FALSE(IsOpen("GameLoadingUI"));
    }
};

TEST_F(Phone, AWrongCodeIsRefusedAndTheRightOneBindsTheNumber) {
    AllowErrors();  // Every refusal is logged as one.
    StartWorld();
    const int& bound = Count(CtrlMsg::BindMobileFinish);
    Enter(AskForCode() + "0");
    EXPECT_TRUE(Shows("Wrong code"));
    EXPECT_EQ(Account()["personal"]["mobile"], "");

    Run("wait 2");
    Enter(AskForCode());
    EXPECT_EQ(Account()["personal"]["mobile"], "+8613800138000");
    EXPECT_EQ(bound, 1);
}

TEST_F(Phone, ThePickerOpensOnTopAtTheCurrentCountryAndEscapeLeaves) {
    StartWorld();
    Raise(UICtrlMsg::GetVerifyCodeUI_Open);
    Run("tap GetVerifyCodeUI/gld_flag\nwait 0.2");
    Shot("CountryListDialogUI");
    EXPECT_TRUE(Shows("China(+86)"));
    EXPECT_FALSE(Shows("Andorra"));

    const auto row = Countries::getCountryPhoneInfo("DM") - Countries::getList().data();
    Run(Format("tap CountryListDialogUI/list/{0}\nuntil closed CountryListDialogUI", row));
    TypeOneByOne("7675550100");
    EXPECT_EQ(Number(), "+1 767-555-0100");

    Run("tap GetVerifyCodeUI/gld_flag");
    Input::PushKey(Key::Escape);
    Run("wait 0.2");
    EXPECT_FALSE(IsOpen("GetVerifyCodeUI"));
    EXPECT_FALSE(IsOpen("CountryListDialogUI"));
}

TEST_F(Phone, ACountryOutOfViewIsScrolledToWhenTapped) {
    StartWorld();
    Raise(UICtrlMsg::GetVerifyCodeUI_Open);
    for (const int row : {0, 27, 40, 235}) {
        Run(Format("tap GetVerifyCodeUI/gld_flag\nwait 0.2\ntap CountryListDialogUI/list/{0}", row));
        Run("until closed CountryListDialogUI");
        EXPECT_EQ(Number(), "+" + Countries::getList().at(row).countryNum) << row;
    }
}

TEST(PhoneNumber, ItsCountryIsTheFirstWithItsCodeAndOnlyNumbersAreSent) {
    EXPECT_EQ(Countries::getList().size(), 236u);
    for (const auto& [typed, country] : {std::pair("+1", "AG"), {"+7 9", "KZ"}, {"3831", "XK"}}) {
        EXPECT_EQ(PhoneNumber::CountryOf(typed)->countryShortName, country);
    }
    EXPECT_EQ(PhoneNumber::CountryOf("+38"), nullptr);

    EXPECT_EQ(PhoneNumber::ForServer(" +(49) 30-123.45/6"), "+(49)30123.45/6");
    for (const char* mistake : {"", "+", "+12345)6", "+1 (555) 0100", "12+3", "call me"}) {
        EXPECT_EQ(PhoneNumber::ForServer(mistake), std::nullopt) << mistake;
    }
}

}  // namespace
}  // namespace Testing
