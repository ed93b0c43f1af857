/*
 * Shows the PayPal special coin's balance with the friends that a cash-out needs, and leads on to
 * the e-mail page. Opening the window asks the server for the coin's fields but does not wait:
 * init fills the window from what CommonGlobal holds, and Refill runs init again when a reply
 * arrives. No figure is stored here, so each fill reads the shared data afresh. When redeeming is
 * allowed, initList also rebuilds the row of slots, with one kind of cell for friends who count
 * and another for the rest.
 */
#include "game/rewards/special_coin/PPRedeem.h"

#include "framework/core/WSNetDispatcher.h"
#include "framework/core/timers/TimerUtil.h"
#include "game/data/PreferencesMgr.h"
#include "game/economy/CommonGlobal.h"
#include "game/rewards/redeem/RedeemTypes.h"
#include "net/CommonConfig.h"
#include "net/messages/RedeemMessages.h"
#include "runtime/base/Format.h"
#include "runtime/widgets/Packages.h"

namespace ProjectApp {
namespace {

using namespace UI::CS613_pp_redeem;
using SlotType = SpecCoinRedeenItemType;

// The row has this length whatever the number of friends: Slots pads a shorter list and cuts a
// longer one.
constexpr size_t kSlotCount = 20;
constexpr int kMostDailyRedemptions = 4;
constexpr int kFriendsInHint = 5;
constexpr int kMostFriendsForHint = 2;
constexpr float kHintSeconds = 2;
constexpr int kSavingPage = 0, kRedeemPage = 1;  // Of cont_paypal.
constexpr int kInvitePage = 0, kFriendPage = 1;  // Of cont_player.

// A missing record reads as an empty one, so callers need no null checks. They get a reference
// into the shared data and read it at once instead of keeping it.
const SPEC_COIN_records_PP& Records() {
    return CommonGlobal::Instance().InfoData().SPEC_COIN_records.OrEmpty().PP.OrEmpty();
}

const SpecCoins_PP& Settings() {
    return CommonGlobal::Instance().ConfData().spec_coins.OrEmpty().PP.OrEmpty();
}

// Every earlier cash-out has used up its friends.
bool HasFriendsForNextSwitch() {
    // 64 bits keep the product below from overflowing an int. With 5 friends needed and 2
    // cash-outs made, 14 friends leave 14 - 10 = 4, which is too few, and 15 leave the 5 that are
    // enough.
    const std::int64_t needed = Settings().switch_pre.OrEmpty().friends;
    return Records().friend_cnt - needed * Records().switch_cnt >= needed;
}

// Friends who count come first, then those who do not yet, then empty slots: 3 and 2 people leave
// 15 empty. Because of this order, a list that is too long loses the friends who do not count
// before it loses one who does. The type is set here from the list a person came from.
std::vector<FriendItem> Slots() {
    std::vector<FriendItem> slots;
    const auto add = [&](const std::vector<FriendItem>& people, SlotType type) {
        for (const FriendItem& person : people) slots.push_back({person.uid, person.nick, person.icon, type});
    };
    add(Records().friends, SlotType::friend_);
    add(Records().pre_friends, SlotType::preFriend);
    slots.resize(kSlotCount);
    return slots;
}

void OpenInviteWindow() {
    Send(UICtrlMsg::C_OpenInviteUI);
}

// The game never raises the daily count: it can only come with the save.
void OnRedeemClick() {
    if (PreferencesMgr::Instance().SpecCoinRedeemTimes() >= kMostDailyRedemptions) {
        return CommonGlobal::Instance().ShowTips("Only redeem 5 times a day");
    }
    Send(UICtrlMsg::C_OpenCashLoginUI, SpecCoinData{});
}

}  // namespace

void PPFriendItem::OnRefreshUI() {
    ui->cont_player->SetPage(kFriendPage);
    ui->tv_name->SetText(data.nick);
    const std::string placeholder = Packages::ItemUrl(com_player::kPackage, "icon_friendnumber");
    // The placeholder goes in before the head is asked for, so the icon has a picture in the
    // meantime.
    ui->icon->SetSource(placeholder);
    CommonGlobal::Instance().GetPlayerHead(*ui->icon, data.icon, placeholder);
}

void PPRobotItem::Init() {
    ui->btn_invite->onTap.Add({this, &PPRobotItem::OnInviteClick});
}

// The base call has to come first: it selects the friend page and writes the name, and both are
// overridden afterwards. A friend who does not count yet keeps the name, while an empty slot gets
// question marks.
void PPRobotItem::OnRefreshUI() {
    PPFriendItem::OnRefreshUI();
    ui->cont_player->SetPage(kInvitePage);
    if (data.type == SlotType::preFriend) return ui->btn_invite->tv->SetText("INVITING");
    ui->tv_name->SetText("??????");
}

// An empty slot, or a third counted friend, leads straight to the invite window. Otherwise a tip
// comes first: with 2 friends counted it asks for 5 - 2 = 3 more.
void PPRobotItem::OnInviteClick() {
    const int counted = static_cast<int>(Records().friends.size());
    if (data.type != SlotType::preFriend || counted > kMostFriendsForHint) return OpenInviteWindow();
    CommonGlobal::Instance().ShowTips(Format("Need {0} Friend to redeem $1", kFriendsInHint - counted));
    // The delay leaves time to read the tip. The callback refers to no cell, because a refill may
    // have replaced this one before the time is up.
    TimerUtil::GlobalTimer().AddTimer(kHintSeconds, [] { OpenInviteWindow(); });
}

void PPRedeemUI::SetUIInfo(UIInfo& info) {
    info.layerType = UILayerType::Top;
    info.isNeedUIMask = true;
    info.isNeedUIAnimation = true;
}

void PPRedeemUI::AddListener() {
    auto& page = *ui->com_giftRedeem;
    ui->btn_close->onTap.Add({this, &PPRedeemUI::CtrlCloseUI});
    page.btn_get_more->onTap.Add({this, &PPRedeemUI::CtrlCloseUI});
    page.btn_giftWallet->onTap.Add([] { Send(UICtrlMsg::C_OpenGiftWalletUI, GiftsType::specCoin); });
    page.btn_redeem->onTap.Add([] { OnRedeemClick(); });
}

// Runs before each opening and again on a refill, so it may only overwrite what it shows and must
// not add handlers. Those belong in AddListener.
void PPRedeemUI::init() {
    auto& page = *ui->com_giftRedeem;
    const bool canRedeem = PPRedeemUICtrl::canRedeem();
    page.cont_paypal->SetPage(canRedeem ? kRedeemPage : kSavingPage);
    if (canRedeem) initList();
    page.tv_card_price->SetText(PPRedeemUICtrl::getSwitch_max());
    page.tv_card_price_2->SetText(PPRedeemUICtrl::getUserPPCashF());
    page.tv_max_price->SetText(PPRedeemUICtrl::getSwitch_max());
    page.tv_you_cash->SetText(PPRedeemUICtrl::getUserPPCash());
}

void PPRedeemUI::initList() {
    ui->com_giftRedeem->btn_redeem->SetEnabled(HasFriendsForNextSwitch());
    List& list = *ui->com_giftRedeem->list_friend;
    // Read before the children are removed and put back at the end, so a reply that arrives while
    // the player is looking through the list does not move it.
    const float scroll = list.ScrollPosition();
    list.RemoveChildren();
    slots_.clear();
    for (const FriendItem& entry : Slots()) {
        Widget* cell = &list.AddChild(Packages::Create(com_player::kPackage, com_player::kComponent));
        // Whatever is not marked friend_ gets the inviting cell, and that includes the empty
        // slots. The data follows after initialisation, because drawing writes to the bound
        // widgets.
        slots_.push_back(entry.type == SlotType::friend_ ? MakeInitialised<PPFriendItem>(cell)
                                                         : MakeInitialised<PPRobotItem>(cell));
        slots_.back()->SetData(entry);
    }
    list.ScrollTo(scroll);
}

void PPRedeemUICtrl::AddListener() {
    Listen(CtrlMsg::Game_StartBefore, {this, &PPRedeemUICtrl::sendC2S_info});
    Listen(CtrlMsg::DisposeDailyPerferences, {this, &PPRedeemUICtrl::OnNewDays});
}

void PPRedeemUICtrl::AddServerListener() {
    Listen(WSNetDispatcher::Instance(), WSNetMsg::S2C_info, {this, &PPRedeemUICtrl::OnS2CXXXResp});
    Listen(WSNetDispatcher::Instance(), WSNetMsg::S2C_redeem_spec_coin, {this, &PPRedeemUICtrl::Refill});
}

void PPRedeemUICtrl::OpenUI(const Payload& args) {
    if (!CommonConfig::PPRedeemUI) return;
    sendC2S_info();
    WindowCtrl::OpenUI(args);
}

bool PPRedeemUICtrl::canRedeem() {
    return CommonGlobal::Instance().PPRedeemGiftSwitch();
}

std::string PPRedeemUICtrl::getSwitch_max() {
    return Format("${0}", Settings().switch_max);
}

std::string PPRedeemUICtrl::getUserPPCashF() {
    return CommonGlobal::Instance().PPCash();
}

std::string PPRedeemUICtrl::getUserPPCash() {
    return Format("You Cash : ${0}", CommonGlobal::Instance().PPCashFloat());
}

void PPRedeemUICtrl::sendC2S_info() {
    C2S_info request;
    request.data.fields = {C2S_info::field_SPEC_COINs, C2S_info::field_SPEC_COIN_records};
    request.Send();
}

void PPRedeemUICtrl::OnNewDays() {
    PreferencesMgr::Instance().SetSpecCoinRedeemTimes(0);
}

void PPRedeemUICtrl::OnS2CXXXResp(const S2C_info& reply) {
    // On an error the window keeps the figures it already shows.
    if (reply.err.empty()) Refill();
}

void PPRedeemUICtrl::Refill() {
    // A reply can come while the window is closed, as the one to the start-up request may. Nothing
    // is lost then, since the next opening runs init anyway.
    if (IsUIOpen()) ui->init();
}

}  // namespace ProjectApp
