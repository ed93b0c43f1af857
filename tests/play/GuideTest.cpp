#include "framework/core/ui/UIMgr.h"
#include "game/economy/guide/GuideUI.h"
#include "game/economy/main_screen/MainModel.h"
#include "support/MarketTest.h"

namespace Testing {
namespace {

const Arguments kGuideOn{"--switch", "needGuide=on"};

Arguments ShippedGuide() {
    return {"--tables", Paths::Assets() / "guide_tables"};
}

class Guide : public MarketTest {
protected:
    static auto& Overlay() { return *dynamic_cast<GuideUI&>(*UIMgr::Instance().GetDynamicUI("GuideUI")).ui; }
    void TapOverlay() { Run("tap 360 900\nwait 0.3"); }
};

TEST_F(Guide, FromANewInstallItWaitsForThePrivacyNoticeThenLeadsTheFirstShopperThroughASale) {
    Launch(kGuideOn + ShippedGuide());
    Run("until started\nwait 1");
    EXPECT_TRUE(IsOpen("PrivacyNoticeUI"));
    EXPECT_FALSE(IsOpen("GuideUI")) << "it would take the taps meant for the notice";
    Run("tap PrivacyNoticeUI/btn_agree\nwait 0.5");
    ASSERT_FALSE(IsOpen("PrivacyNoticeUI"));
    EXPECT_EQ(Saved().PrivacyState(), 2);
    const double coins = Saved().Coin();
    double spent = 0;
    for (const GuidanceVO& step : GuidanceVOModel::Instance().GetList()) {
        WaitUntil([&] { return Logged(Format("begin:{0}", step.id)); });
        EXPECT_TRUE(LogicConst::isGuiding);
        EXPECT_EQ(Saved().GuideIndex(), step.guideIndex - 1);
        if (step.guideIndex == 1) {
            EXPECT_EQ(Dump()["shoppers"], 1) << step.desc;
        }
        Run("wait 0.5");
        Shot(Format("GuideUI_{0}", step.id));
        if (step.desc != "The upgrades") {
            if (step.completeType == 0) TapOverlay();
            continue;
        }
        // The hand points at Price, and the tap it asks for buys it as well as leading on.
        const double before = Saved().Coin(), cost = UpgradeTrack::kPrice.NextCost();
        Run("tap MainUI/btn_priceLvUp\nwait 0.3");
        EXPECT_EQ(Saved().PriceLv(), 1);
        EXPECT_EQ(Saved().Coin(), before - cost);
        spent += cost;
    }
    EXPECT_GT(spent, 0) << "the guide has a step named \"The upgrades\"";
    EXPECT_FALSE(IsOpen("GuideUI"));
    EXPECT_FALSE(LogicConst::isGuiding);
    EXPECT_EQ(Saved().GuideIndex(), 2);
    EXPECT_GT(Saved().Coin() + spent, coins);
    WaitUntil([this] { return Dump()["shoppers"] > 2; });
}

TEST_F(Guide, NothingOpensWhileItIsSwitchedOff) {
    StartWorld(ShippedGuide());
    Raise(UICtrlMsg::GuideBase);
    EXPECT_FALSE(IsOpen("GuideUI"));
}

TEST_F(Guide, ASpecialGuideWaitsForItsParameterAndADragStepForItsMessage) {
    StartWorld(kGuideOn + WithTable("Guidance", R"([
        {"id": 1, "guideType": 1, "guideIndex": 9, "specialMsg": 100048, "specialParam": 5, "maskBtnType": 2,
         "maskSize": [100, 100], "maskPositionObj": "From", "onDragMaskPostionObj": "To", "startMsg": 100009,
         "resetMsg": 100010, "completeType": 1, "completeMsg": 102003, "msgToSendFinish": 102027, "waitSecond": 1},
        {"id": 2, "guideType": 1, "guideIndex": 9, "maskBtnType": 1, "isImportant": true, "talkContent": "Done"},
        {"id": 3, "guideType": 1, "guideIndex": 9, "maskBtnType": 1, "talkContent": "Bye"}])"));
    const Vec2 from(100, 400), to(500, 400);
    LogicHelp::SetPosDic("From", from);
    LogicHelp::SetPosDic("To", to);
    const int& finishes = Count(UICtrlMsg::CloseBag);

    Raise(UICtrlMsg::GoToBagByCookId, "4");
    EXPECT_FALSE(IsOpen("GuideUI"));
    Raise(UICtrlMsg::GoToBagByCookId, "5");
    EXPECT_THAT(Saved().SpecialGuideList(), testing::ElementsAre(9));
    TapOverlay();
    EXPECT_GT(Overlay().com_hand->Position().x, from.x) << "the hand shows the drag";

    const Graph& hole = *Overlay().com_mask->gh_circle;
    Send(UICtrlMsg::BeginDragBagItem);
    EXPECT_EQ(hole.Center(), to);
    EXPECT_FALSE(hole.Background().isEllipse);
    Send(UICtrlMsg::EndDragBagItem);
    EXPECT_EQ(hole.Center(), from);
    EXPECT_TRUE(hole.Background().isEllipse);

    Raise(UICtrlMsg::CombineSucceed);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(Overlay().com_hand->Position(), Vec2(10000, 0));
    EXPECT_FALSE(Shows("Done"));
    Run("wait 0.7\ntap 360 900\ntap 360 900\nwait 0.3");
    EXPECT_EQ(Saved().GuideIndex(), 9) << "a double tap finishes the step once";
    EXPECT_TRUE(Shows("Bye"));
    TapOverlay();
    EXPECT_FALSE(IsOpen("GuideUI"));
}

TEST_F(Guide, MistakesInTheTableAreLoggedAndNeverLockTheGame) {
    AllowErrors();
    StartWorld(kGuideOn + WithTable("Guidance", R"([
        {"id": 1, "guideIndex": 1, "maskBtnType": 2, "maskPositionObj": "Moon", "handPostionObj": "Mars",
         "isImportant": true},
        {"id": 2, "guideIndex": 3}])"));
    TapOverlay();
    EXPECT_THAT(log.errors,
                testing::ElementsAre("Moon is Null", "Not Exist Postion:Mars", "[Guide]Guide 2 has no rows"));
    EXPECT_FALSE(IsOpen("GuideUI"));
    EXPECT_FALSE(LogicConst::isGuiding);
}

}  // namespace
}  // namespace Testing
