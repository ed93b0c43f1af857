/*
 * Plays the game through scripted taps and waits, then compares three views of the diamonds: the
 * server's account, the client's own save and the text on screen. Purchases enter either as items
 * patched into the account or as purchases reported by the SDK, and the tests check that each is
 * granted exactly once. The egg machine tests swap in small price and pool tables before login, so
 * the cost and result of a draw are known in advance. An account patched during play reaches the
 * client only once it asks for its balances again.
 */
#include "framework/core/WSNetDispatcher.h"
#include "framework/core/app/App.h"
#include "framework/core/app/AppConst.h"
#include "framework/core/ui/BaseUI.h"
#include "framework/core/ui/UIMgr.h"
#include "net/WSNetMgr.h"
#include "net/messages/InfoMessages.h"
#include "net/messages/ReportMessages.h"
#include "support/MarketTest.h"

namespace Testing {
namespace {

class Diamonds : public MarketTest {
protected:
    // The result is dereferenced unchecked, so the table must hold a row of this type. The
    // reference points at the model's own row, not at a copy.
    static const InAppVO& Product(int type) {
        return *InAppVOModel::Instance().FindFirst([=](const InAppVO& row) { return row.type == type; });
    }
    void AskForBalances() {
        C2S_info request;
        request.data.fields = {"basic"};
        request.Send();
    }
    // Needs a logged-in session: the patch changes only the account, and the short wait lets the
    // answer bring the new balance to the client.
    void SetDiamonds(int diamonds) {
        PatchAccount({{"credit", diamonds}});
        AskForBalances();
        Run("wait 0.1");
    }
};

using Purchases = Diamonds;

TEST_F(Purchases, TheShopListsThePacksAndItsButtonsOnlyAskFiveTimesForAPurchase) {
    StartWorld();
    Raise(UICtrlMsg::DiamondExchangeUI_Open);
    Shot("DiamondExchangeUI");
    const InAppVO& pack = Product(InAppVO::kDiamondPack);
    EXPECT_EQ(Text("DiamondExchangeUI/list_diamond/0/text_valueCount"), ToText(pack.value));
    EXPECT_EQ(Text("DiamondExchangeUI/list_diamond/0/btn_price/text_price"), Format("$ {0:f2}", pack.cost));

    Run("tap DiamondExchangeUI/list_diamond/0/btn_price\nwait 13");
    // Whole lines are compared and the count is exact, so a sixth query within the 13 seconds
    // fails as well as a missing one.
    EXPECT_EQ(std::ranges::count(log.lines, "[Channel]查询订阅购买历史"), 5);
    EXPECT_EQ(Account()["credit"], 0);
    Run("tap DiamondExchangeUI/btn_close\nuntil closed DiamondExchangeUI");
}

TEST_F(Purchases, PacksOnTheServerAreCreditedOnceAndBeforeTheFlyInLands) {
    AllowErrors();  // Every refusal is logged as one.
    StartWorld();
    const InAppVO& pack = Product(InAppVO::kDiamondPack);
    const std::string payPalText = Text("TopInfoUI/com_top/btn_paypal/text_diamond");
    // The gift matches no product the client can grant, so it must be the one entry left in the
    // account at the end.
    PatchAccount({{"IAP_items", {{{"id", pack.productId}, {"count", 2}}, {{"id", "gift"}, {"count", 1}}}}});
    // Both answers list the packs, but the client asks for them again only once the first request is answered.
    AskForBalances();
    AskForBalances();
    Run("wait 0.3");
    // Two requests are out, so crediting the packs for each answer would give four times the value
    // instead of two.
    EXPECT_EQ(Account()["credit"], 2 * pack.value);
    EXPECT_FALSE(Logged("Nothing to consume"));

    Run("wait 1.15");
    // The account already holds the credit, but the total on screen must keep its old text until
    // the fly-in lands.
    EXPECT_EQ(Text("TopInfoUI/com_top/btn_paypal/text_diamond"), payPalText);
    AskForBalances();
    Run("wait 1");
    EXPECT_EQ(Saved().credit, 2 * pack.value);
    EXPECT_EQ(Account()["IAP_items"].size(), 1u);
    EXPECT_FALSE(Saved().HasManager());
}

TEST_F(Purchases, ACopyOfTheAnswerThatHandedOutAPackCreditsItNoMore) {
    StartWorld();
    const InAppVO& pack = Product(InAppVO::kDiamondPack);
    std::string answer;
    Listen(WSNetDispatcher::Instance(), WSNetMsg::S2C_consume_IAP_item,
           [&](const S2C_consume_IAP_item& reply) { answer = reply.json; });
    PatchAccount({{"IAP_items", {{{"id", pack.productId}, {"count", 1}}}}});
    AskForBalances();
    Run("wait 0.5");
    // Stops here if no answer was caught, because replaying an empty text would prove nothing.
    ASSERT_THAT(answer, testing::HasSubstr("request_id"));
    EXPECT_EQ(Account()["credit"], pack.value);

    // As a network that delivers a frame twice, or late, would hand it over.
    auto copy = std::make_shared<S2C_consume_IAP_item>(Runtime::FromJsonText<S2C_consume_IAP_item>(answer));
    copy->SetJson(answer);
    WSNetDispatcher::Instance().Dispatch(std::move(copy));
    Run("wait 2");
    EXPECT_EQ(Account()["credit"], pack.value);
    EXPECT_EQ(Saved().credit, pack.value);
}

TEST_F(Purchases, AnItemOwnedAtLoginIsGrantedWhenTheGameStarts) {
    Start();
    // Patched in while the first game still runs, so the second process finds the item waiting
    // when it logs in.
    PatchAccount({{"IAP_items", {{{"id", Product(InAppVO::kManager).productId}, {"count", 1}}}}});
    Quit();

    GameProcess game;
    game.Run("until started\nwait 0.2");
    EXPECT_EQ(game.Save()["hasManager"], true);
}

TEST_F(Purchases, TheManagerClosesHisWindowAndCannotBeHiredTwice) {
    AllowErrors();  // Every refusal is logged as one.
    StartWorld();
    Raise(UICtrlMsg::GeneralManagerUI_Open);
    Shot("GeneralManagerUI");
    // Each call really taps the button. The log is cleared first, so a line from an earlier tap
    // cannot count for this one.
    const auto canHire = [this] {
        log.ClearLines();
        Run("tap GeneralManagerUI/com_g1/btn_employment");
        return Logged("Main_OfflineManager_Buy");
    };
    EXPECT_TRUE(canHire());

    // Neither a refusal, nor an empty answer, nor another product hires him.
    for (const int type : {InAppVO::kManager, InAppVO::kDiamondPack}) {
        S2C_consume_IAP_item reply;
        WSNetMgr::Instance().ClientSimulationSendServerMsg(reply);
        reply.err = "No";
        // The refusal names a real product, so only its err sets it apart from a grant.
        reply.data = S2C_consume_IAP_item_data{Product(type).productId, 1, 0};
        WSNetMgr::Instance().ClientSimulationSendServerMsg(reply);
    }
    Game().Sdk().AddPurchase(Product(InAppVO::kDiamondPack).productId);
    Run("wait 2");
    EXPECT_EQ(Account()["credit"], Product(InAppVO::kDiamondPack).value);
    EXPECT_FALSE(Saved().HasManager());
    EXPECT_TRUE(IsOpen("GeneralManagerUI"));

    Game().Sdk().AddPurchase(Product(InAppVO::kManager).productId);
    Run("until closed GeneralManagerUI");
    EXPECT_TRUE(Saved().HasManager());

    Raise(UICtrlMsg::GeneralManagerUI_Open);
    Shot("GeneralManagerUI_hired");
    EXPECT_FALSE(canHire());
}

// A pack that the SDK reports is paid for, so the SDK must keep it until its credit has gone to the server.
TEST_F(Purchases, APackFromTheSdkSurvivesALostConnectionOrARestartBeforeItsCredit) {
    AllowErrors();  // The lost connection and the refused credit are logged as errors.
    StartWorld();
    const InAppVO& pack = Product(InAppVO::kDiamondPack);
    Game().Sdk().AddPurchase(pack.productId);
    WSNetMgr::Instance().Close();  // In the same frame: the credit can only be sent in a later one.
    Run("wait 30");
    // The 30 seconds must cover the reconnection; without a login the purchases below could not be
    // credited.
    ASSERT_TRUE(AppGlobal::IsLoginSucceed);
    EXPECT_EQ(Account()["credit"], pack.value);

    // The same product bought again is a new purchase, not a duplicate, and must be credited too.
    Game().Sdk().AddPurchase(pack.productId);
    Run("wait 1");
    EXPECT_EQ(Account()["credit"], 2 * pack.value);

    // A restart in place empties the queue that the grants wait in, of which a frame hands out ten.
    const double value = pack.value;
    // Eleven is one more than a frame hands out, so at least one grant is still waiting at the
    // restart. With the two earlier packs that makes 13.
    for (int bought = 0; bought < 11; ++bought) Game().Sdk().AddPurchase(pack.productId);
    App::Restart();
    Run("wait 0.1\nuntil started\nwait 1");
    EXPECT_EQ(Account()["credit"], 13 * value);
}

class EggMachine : public Diamonds {
protected:
    // Ends in a line break so that further script commands can be appended directly.
    static constexpr char kDraw[] = "tap GashaponUI/com_main/btn_getGacha\n";

    void OpenMachine(const std::string& pools) {
        // The first draw costs 10 and the second 20. The 0 in the third row does not make later
        // draws free: the price stays at 20.
        WithTable("consume", R"([{"id": 1, "gashapon": -10}, {"id": 2, "gashapon": -20}, {"id": 3, "gashapon": 0}])");
        LogIn(WithTable("jackpot", pools));
        OpenFeature(E_Function::Gashapon);
        Run("until started");
        Raise(UICtrlMsg::LevelUpPlayerUI_Close);
    }
    std::string Price() { return Text("GashaponUI/com_main/btn_getGacha/text_diamond"); }
};

TEST_F(EggMachine, EachDrawIsChargedOnceGrantedAtOnceAndShownAfterTheShake) {
    OpenMachine(R"([{"id": 1, "jackpot": [1]}, {"id": 2, "jackpot": [2, 10]}])");
    // One short of three draws: 49 - 10 - 20 leaves 19, and the third costs 20.
    SetDiamonds(49);
    Raise(UICtrlMsg::GashaponUI_Open);
    Run("wait 0.6");
    Shot("GashaponUI_normal");
    EXPECT_EQ(Price(), "10");

    const TalentVO& manager = *TalentVOModel::Instance().GetVO(1);
    // The second tap falls into the shake and must not be charged: 49 - 10 = 39, with the talent
    // granted before the confirm window opens.
    Run(std::string(kDraw) + kDraw + "wait 0.4");
    Shot("GashaponUI_shaking");
    EXPECT_EQ(LogicHelp::GetTalentLevelByVo(manager), 1);
    EXPECT_EQ(Account()["credit"], 39);
    EXPECT_FALSE(IsOpen("GashaponConfirmUI"));

    Run("until open GashaponConfirmUI\nwait 0.5");
    Shot("GashaponConfirmUI_manager");
    // The table holds a fraction, so 0.5 would be shown as 50%.
    EXPECT_EQ(Text("GashaponConfirmUI/list_talentDesc/2/text_percent"), Format("{0:f0}%", manager.upValue[2] * 100));
    Run("tap GashaponConfirmUI/btn_confirm");
    EXPECT_EQ(Price(), "20");

    // The other manager's store is not open yet, which leaves one talent.
    Run(std::string(kDraw) + "until open GashaponConfirmUI\nwait 0.5");
    Shot("GashaponConfirmUI");
    EXPECT_EQ(Text("GashaponConfirmUI/text_talentName"), TalentVOModel::Instance().GetVO(10)->txt);
    Run("tap GashaponConfirmUI/btn_confirm");
    EXPECT_EQ(Price(), "20");

    Run(std::string(kDraw) + "wait 0.2");
    EXPECT_EQ(Account()["credit"], 19) << "one diamond short";
    EXPECT_EQ(Saved().EggCount(), 2);
    EXPECT_EQ(Saved().EggCountDaily(), 2);
}

TEST_F(EggMachine, NoDrawIsMadeWhoseChargeCannotBeSent) {
    AllowErrors();
    OpenMachine(R"([{"id": 1, "jackpot": [1]}])");
    // Exactly the price of the first draw, so a lack of diamonds cannot be what stops it.
    SetDiamonds(10);
    Raise(UICtrlMsg::GashaponUI_Open);
    Game().StopServer();
    // The client must have noticed the loss before the tap, or this would test a different case.
    WaitUntil([this] { return Dump()["online"] == false; });

    // The reconnection window covers the button by now.
    auto& machine = *UIMgr::Instance().GetDynamicUI("GashaponUI")->baseUI;
    WidgetEvent tap;
    machine.FindByPath("com_main/btn_getGacha")->onTap(tap);
    EXPECT_EQ(Saved().EggCount(), 0);
    EXPECT_EQ(LogicHelp::GetTalentLevelByType(E_TalentType::Manager, 201), 0);
}

TEST_F(EggMachine, TwoTapsInOneFrameDrawOnceAndADrawWhoseChargeIsRefusedIsTakenBack) {
    AllowErrors();  // The refusal is logged.
    OpenMachine(R"([{"id": 1, "jackpot": [1]}])");
    SetDiamonds(25);  // The first draw costs 10 and the second 20.
    Raise(UICtrlMsg::GashaponUI_Open);
    auto& machine = *UIMgr::Instance().GetDynamicUI("GashaponUI")->baseUI;
    WidgetEvent tap;
    // Calling the handler directly puts both taps in one frame, as no script runs between them.
    machine.FindByPath("com_main/btn_getGacha")->onTap(tap);
    machine.FindByPath("com_main/btn_getGacha")->onTap(tap);
    Run("wait 0.2");
    EXPECT_EQ(Saved().EggCount(), 1);
    EXPECT_EQ(Account()["credit"], 15);
    Run("until open GashaponConfirmUI\nwait 0.5\ntap GashaponConfirmUI/btn_confirm\nwait 0.2");

    // Spent elsewhere meanwhile, so the device still believes it can pay.
    Saved().UpdateCredit(20);
    Run(std::string(kDraw) + "wait 0.2");
    EXPECT_EQ(Account()["credit"], 15);
    EXPECT_EQ(Saved().EggCount(), 1);
    EXPECT_EQ(Saved().EggCountDaily(), 1);
    // The first draw's level must survive; only the refused one is undone.
    EXPECT_EQ(LogicHelp::GetTalentLevelByType(E_TalentType::Manager, 201), 1);
    Run("wait 3");
    EXPECT_FALSE(IsOpen("GashaponConfirmUI"));
}

TEST_F(EggMachine, ItOffersNoDrawFromAnEmptyPoolAndDoesNotOpenBeforeItsLevel) {
    // Talent 2 cannot be drawn yet, so a pool holding nothing else counts as empty and no price is
    // shown.
    OpenMachine(R"([{"id": 1, "jackpot": [2]}])");
    Raise(UICtrlMsg::GashaponUI_Open);
    Run("wait 0.6");
    Shot("GashaponUI_full");
    EXPECT_EQ(Price(), "(not shown)");
    Run("tap GashaponUI/com_main/btn_tap\nuntil closed GashaponUI\nset level 1");

    Raise(UICtrlMsg::GashaponUI_Open);
    EXPECT_FALSE(IsOpen("GashaponUI"));
    EXPECT_TRUE(Shows(LogicConst::NotOpenStr));
}

}  // namespace
}  // namespace Testing
