/*
 * Shows the cards and the conditions of a single card, and leads a tap on towards the redemption.
 * The card window fills its two lists from ActivityCardModel; a tapped cell passes its table row
 * to the conditions popup, whose redeem button opens the email popup. The windows keep no balance
 * or progress, but ask the model whenever they draw. The model's lists must be refreshed before
 * the card window opens, because opening fills the cells from them.
 */
#include "game/rewards/cards/ActivityCardUI.h"

#include "framework/core/WSNetDispatcher.h"
#include "game/data/PreferencesMgr.h"
#include "game/data/Tables.h"
#include "game/economy/CommonGlobal.h"
#include "game/startup/DateUtils.h"
#include "game/startup/Helpers.h"
#include "platform/ChannelMgr.h"
#include "runtime/base/Format.h"

namespace ProjectApp {
namespace {

using namespace UI::G025_card;

// The cell and the popup number their pages alike.
void ShowCard(const ActivityCardVO& card, Controller& kind, TextField& amount) {
    // A kind without a value text leaves both the page and the amount as they were.
    const auto value = CardValueText(card.CardType, ToText(card.CardDenomination));
    if (!value) return;
    const bool isPayPal = card.CardType == ActivityCardType::PayPalCard;
    kind.SetPage(isPayPal ? com_paypalCard::Card_paypalCard : com_paypalCard::Card_googlePlay);
    amount.SetText(*value);
}

std::string Description(const ActivityCardMissionVO& mission) {
    constexpr std::string_view kTarget = "{N}";
    std::string text = mission.MissionDesc;
    // Replaces every mark, so "Invite {N} friends" with a target of 5 reads "Invite 5 friends".
    // The search starts over each time, and it ends because the number put in does not contain the
    // mark.
    for (size_t at; (at = text.find(kTarget)) != text.npos;) {
        text.replace(at, kTarget.size(), ToText(mission.AchieveCondition));
    }
    return text;
}

void ShowMission(const ActivityCardMissionVO& mission, com_star& row) {
    const auto model = GetModel<ActivityCardModel>();
    const bool isMet = model->IsMissionAchieved(mission);
    row.cont_star->SetPage(isMet ? com_star::Star_something : com_star::Star_nothing);
    // The star is already set here, so a mission without a description still shows whether it is
    // met.
    if (mission.MissionDesc.empty()) return;

    // A kind of mission without a progress value is shown as 0. Progress 3 with target 5 gives "
    // (3/5)", coloured by whether the mission is met.
    const std::string progress =
        Format(" ({0:n0}/{1:n0})", model->GetProgress(mission).value_or(0), mission.AchieveCondition);
    row.text_condition->SetText(Description(mission) + ColorUtils::GetUiColoredDesc(isMet, progress));
}

}  // namespace

std::optional<std::string> CardValueText(ActivityCardType kind, const std::string& dollars) {
    if (kind == ActivityCardType::GooglePlayCard) return "Gift Card: $" + dollars;
    if (kind == ActivityCardType::PayPalCard) return "Cash: $" + dollars;
    return std::nullopt;
}

void ActivityCardGCtrl::Init() {
    ui->onTap.Add({this, &ActivityCardGCtrl::OnItemClick});
}

void ActivityCardGCtrl::OnRefreshUI() {
    // By ActivityCardState.
    static constexpr std::pair<int, const char*> kLooks[] = {
        {com_paypalCard::State_convertible, "Available"},
        {com_paypalCard::State_unmetConditions, "Unavailable"},
        {com_paypalCard::State_redeemed, "Redeemed"},
    };
    ShowCard(*data, *ui->cont_card, *ui->text_amount);
    // The state's number is the index into kLooks: Available 0, Unavailable 1, Redeemed 2. A new
    // state needs its own row there, or this reads past the end.
    const auto& [page, name] = kLooks[static_cast<int>(GetModel<ActivityCardModel>()->GetCardState(*data))];
    ui->cont_state->SetPage(page);
    ui->text_state->SetText(name);
}

void ActivityCardGCtrl::OnItemClick() {
    const auto model = GetModel<ActivityCardModel>();
    // Only a redeemed card ignores the tap. An unavailable one may still open its conditions, so
    // that the player sees what is lacking, except a Google Play card with too little balance,
    // which gets the tip instead.
    if (model->GetCardState(*data) == ActivityCardState::Redeemed) return;
    if (data->CardType == ActivityCardType::GooglePlayCard && !model->HasBalanceFor(*data)) {
        return CommonGlobal::Instance().ShowTips("Conditions not met");
    }
    ChannelMgr::Instance().SendStatisticEvent(Format("id{0}_click", data->id));
    Send(UICtrlMsg::ActivityCardConditionUI_Open, data);
}

void ActivityCardUI::AddListener() {
    ui->btn_close->onTap.Add({this, &ActivityCardUI::CtrlCloseUI});
    ui->btn_rule->onTap.Add([] { Send(UICtrlMsg::ActivityCardRuleUI_Open); });
    ui->btn_giftWallet->onTap.Add([] { Send(UICtrlMsg::ActivityCardRecordUI_Open); });
    ui->btn_source->onTap.Add([] { Send(UICtrlMsg::ActivityCardSourceUI_Open); });
    // A cell works out its state only when it is drawn, so the lists are filled again after a
    // booked redemption and when new player information arrives.
    Listen(UICtrlMsg::ActivityCardUI_RedeemSuccess, {this, &ActivityCardUI::RefreshDisplay});
    Listen(WSNetDispatcher::Instance(), WSNetMsg::S2C_info, {this, &ActivityCardUI::RefreshDisplay});
}

void ActivityCardUI::RefreshDisplay() {
    const auto model = GetModel<ActivityCardModel>();
    paypalItems_.Fill(*ui->com_paypalGroup->list_cardItems, model->PayPalActivityConfigs);
    googlePlayItems_.Fill(*ui->com_googlePlayGroup->list_cardItems, model->GooglePlayActivityConfigs);
}

void ActivityCardUICtrl::OpenUI(const Payload& args) {
    GetModel<ActivityCardModel>()->RefreshDisplayConfigs();
    WindowCtrl::OpenUI(args);

    auto& save = PreferencesMgr::Instance();
    if (save.ActivityCard_HasShownRuleUI()) return;
    // Sent after the card window's own opening, because the rules belong over it and both use the
    // Top layer. The flag is kept in the save, so later openings end at the return above.
    Send(UICtrlMsg::ActivityCardRuleUI_Open);
    save.SetActivityCard_HasShownRuleUI(true);
}

void ActivityCardConditionUI::AddListener() {
    ui->btn_close->onTap.Add({this, &ActivityCardConditionUI::CtrlCloseUI});
    ui->btn_redeem->onTap.Add({this, &ActivityCardConditionUI::OnRedeemClick});
}

void ActivityCardConditionUI::OnOpen(const Payload& card) {
    // Off until the new card has been shown and checked, so that the button cannot keep the
    // enabled state of the card before it.
    ui->btn_redeem->SetEnabled(false);
    card_ = card.Get<const ActivityCardVO*>();
    ShowCard(*card_, *ui->cont_conditions, *ui->text_amount);
    ShowMissions(*card_);

    const auto model = GetModel<ActivityCardModel>();
    // These are the conditions that GetCardState also checks, without the redemptions still out.
    // Such a redemption does not disable the button; SendRequest turns a second one away.
    ui->btn_redeem->SetEnabled(model->HasBalanceFor(*card_) && model->AreMissionsAchieved(*card_));
    const DateTime opening = DateUtil::GetDateTimeFromString(card_->ActivityOpening);
    ui->text_startDate->SetText("Start Date:\n" + DateUtil::GetShorthandDateString(opening));
}

void ActivityCardConditionUI::ShowMissions(const ActivityCardVO& card) {
    const Handle<com_star> rows[] = {ui->com_star1, ui->com_star2, ui->com_star3, ui->com_star4};
    for (size_t i = 0; i < std::size(rows); ++i) {
        // A card with two missions fills the first two rows and hides the others. A mission beyond
        // the fourth has no row, yet AreMissionsAchieved still counts it.
        const bool isUsed = i < card.MissionIDArray.size();
        rows[i]->SetVisible(isUsed);
        const auto* mission = isUsed ? ActivityCardMissionVOModel::Instance().GetVO(card.MissionIDArray[i]) : nullptr;
        if (mission) ShowMission(*mission, *rows[i]);
    }
}

void ActivityCardConditionUI::OnRedeemClick() {
    // Until the player has agreed, the notice opens in place of the email popup. Nothing here
    // resumes the redemption afterwards, so it takes another tap.
    if (PreferencesMgr::Instance().PrivacyState() != static_cast<int>(E_PrivacyState::Agree)) {
        return Send(UICtrlMsg::PrivacyNoticeUI_Open);
    }
    Send(UICtrlMsg::ActivityCardEmailUI_Open, card_);
}

void ActivityCardRuleUI::AddListener() {
    ui->btn_close->onTap.Add({this, &ActivityCardRuleUI::CtrlCloseUI});
    ui->btn_ok->onTap.Add({this, &ActivityCardRuleUI::CtrlCloseUI});
}

}  // namespace ProjectApp
