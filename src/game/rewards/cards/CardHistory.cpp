/*
 * Fills the two windows that look back on the cards. For redemptions, each server reply replaces
 * the rows of its kind in ActivityCardRecordModel, and the window draws both kinds merged. For the
 * sources of balance, the lists come from the local settings, read at game start, and the window
 * shows one kind at a time. Cells only copy ready-made texts, apart from the status, which
 * StateName turns into a word.
 */
#include "game/rewards/cards/CardHistory.h"

#include "framework/core/DateTimeMgr.h"
#include "framework/core/LogUtil.h"
#include "framework/core/WSNetDispatcher.h"
#include "framework/utils/PrefsUtil.h"
#include "game/economy/CommonGlobal.h"
#include "runtime/base/Format.h"

namespace ProjectApp {
namespace {

using Sources = std::vector<ActivityCardSourceInfo>;

std::string StateName(ActivityCardRecordState state) {
    switch (state) {
        case ActivityCardRecordState::Failed: return "Failed";
        case ActivityCardRecordState::Refused: return "Refused";
        case ActivityCardRecordState::Processing: return "Processing";
        case ActivityCardRecordState::Succeed: return "Succeed";
        case ActivityCardRecordState::Pending: return "Pending";
    }
    // Replace casts the server's status without checking it, so a number that has no name, such as
    // 5, ends up here.
    return ToText(state);
}

// A damaged entry shows as no rows, and is left as it is.
Sources LoadSources(const std::string& key) {
    // A key that does not exist yet is written as an empty list first, so the read below finds an
    // entry.
    if (!PrefsUtil::HasKey(key)) PrefsUtil::WriteObject(key, Sources());
    try {
        return PrefsUtil::ReadObject<Sources>(key).value_or(Sources());
    } catch (const JsonError& error) {
        LogUtil::LogWarning(Format("[ActivityCardSourceModel]Cannot read {0}: {1}", key, error.what()));
        return {};
    }
}

void ShowHintIfEmpty(Container& window, const List& list) {
    // Call this after the list has been filled, since it goes by the item count. The hint is
    // looked up by name because windows with different bindings share this function; one without a
    // hint is left alone.
    if (Widget* hint = window.Child("gp_empty")) hint->SetVisible(list.ItemCount() == 0);
}

}  // namespace

void ActivityCardRecordModel::Replace(const S2C_redeem_history_data& history) {
    const bool isPayPal = history.type == ActivityCardModel::PayPalRedeemName;
    // Any other type must stop here: the choice below knows only PayPal or not, so it would
    // overwrite the Google Play rows.
    if (!isPayPal && history.type != ActivityCardModel::GooglePlayRedeemName) return;

    auto& rows = isPayPal ? PayPalRecordInfos : GooglePlayRecordInfos;
    const std::string prefix = isPayPal ? "PayPal Gift Card " : "Google Play Gift Card ";
    // The old rows go first, so that asking again at each opening does not list a redemption
    // twice.
    rows.clear();
    for (const SpecCoinRecordData& record : history.records) {
        // A PayPal record with currency "$" and amount 10 reads "PayPal Gift Card $10". The raw
        // time is kept beside its text because AllRecordInfos sorts by it.
        rows.push_back({record.time, DateTimeMgr::TimestampToString(record.time),
                        prefix + record.currency + ToText(record.amount),
                        static_cast<ActivityCardRecordState>(record.status)});
    }
}

std::vector<ActivityCardRecordInfo> ActivityCardRecordModel::AllRecordInfos() const {
    // The merge works on a copy, so the stored lists keep their order. Times 100 and 300 from
    // PayPal with 200 from Google Play come out as 300, 200, 100. At equal times the stable sort
    // leaves PayPal rows ahead of Google Play rows.
    std::vector<ActivityCardRecordInfo> all = PayPalRecordInfos;
    all.insert(all.end(), GooglePlayRecordInfos.begin(), GooglePlayRecordInfos.end());
    std::ranges::stable_sort(all, std::greater(), &ActivityCardRecordInfo::timeStamp);
    return all;
}

void ActivityCardRecordGCtrl::OnRefreshUI() {
    ui->text_time->SetText(data.date);
    ui->text_gift->SetText(data.gift);
    ui->text_status->SetText(StateName(data.state));
}

void ActivityCardRecordUI::AddListener() {
    ui->btn_close->onTap.Add({this, &ActivityCardRecordUI::CtrlCloseUI});
}

void ActivityCardRecordUI::RefreshDisplay() {
    recordItems_.Fill(*ui->list_giftWalletList, GetModel<ActivityCardRecordModel>()->AllRecordInfos());
    ShowHintIfEmpty(*ui, *ui->list_giftWalletList);
}

void ActivityCardRecordUICtrl::OpenUI(const Payload& args) {
    // The window does not wait for the answers. It opens with the rows of the last replies, and
    // each new reply redraws it.
    for (const char* kind : {ActivityCardModel::PayPalRedeemName, ActivityCardModel::GooglePlayRedeemName}) {
        C2S_redeem_history request;
        request.data.type = kind;
        request.Send();
    }
    WindowCtrl::OpenUI(args);
}

void ActivityCardRecordUICtrl::AddServerListener() {
    Listen(WSNetDispatcher::Instance(), WSNetMsg::S2C_redeem_history,
           {this, &ActivityCardRecordUICtrl::OnHistoryRecordResp});
}

void ActivityCardRecordUICtrl::OnHistoryRecordResp(const S2C_redeem_history& reply) {
    if (!reply.err.empty()) return CommonGlobal::Instance().ShowTips(reply.err);
    // The model takes the rows even while the window is closed, since ActivityCardEmailModel asks
    // for histories too and they arrive by the same message. The window itself is touched only
    // when open.
    GetModel<ActivityCardRecordModel>()->Replace(reply.data.OrEmpty());
    if (IsUIOpen()) ui->RefreshDisplay();
}

void ActivityCardSourceModel::AddListener() {
    Listen(CtrlMsg::Game_Start, {this, &ActivityCardSourceModel::LoadPayPalLocalData});
    Listen(CtrlMsg::Game_Start, {this, &ActivityCardSourceModel::LoadGooglePlayLocalData});
}

void ActivityCardSourceModel::LoadPayPalLocalData() {
    PayPalSourceInfos = LoadSources(paypalSourceInfoKey);
}

void ActivityCardSourceModel::LoadGooglePlayLocalData() {
    GooglePlaySourceInfos = LoadSources(googlePlaySourceInfoKey);
}

void ActivityCardSourceModel::SavePayPalDataToLocal() const {
    // Writes the whole list over the stored entry, so the list must have been loaded before, or
    // the rows on the device are lost.
    PrefsUtil::WriteObject(paypalSourceInfoKey, PayPalSourceInfos);
}

void ActivityCardSourceModel::SaveGooglePlayDataToLocal() const {
    PrefsUtil::WriteObject(googlePlaySourceInfoKey, GooglePlaySourceInfos);
}

void ActivityCardSourceGCtrl::OnRefreshUI() {
    ui->text_date->SetText(data.date);
    ui->text_from->SetText(data.from);
    ui->text_change->SetText(data.change);
    ui->text_value->SetText(data.amount);
}

void ActivityCardSourceUI::AddListener() {
    ui->btn_close->onTap.Add({this, &ActivityCardSourceUI::CtrlCloseUI});
    ui->btn_paypalRecord->onTap.Add({this, [this] { ShowKind(ActivityCardType::PayPalCard); }});
    ui->btn_googlePlayRecord->onTap.Add({this, [this] { ShowKind(ActivityCardType::GooglePlayCard); }});
}

void ActivityCardSourceUI::ShowKind(ActivityCardType kind) {
    const auto model = GetModel<ActivityCardSourceModel>();
    const bool isPayPal = kind == ActivityCardType::PayPalCard;
    ui->cont_record->SetPage(isPayPal ? ui->Record_paypalCard : ui->Record_googlePlay);
    // Both kinds share one list control, so switching fills it anew, and the hint is judged again
    // for the kind now on show.
    recordItems_.Fill(*ui->list_record, isPayPal ? model->PayPalSourceInfos : model->GooglePlaySourceInfos);
    ShowHintIfEmpty(*ui, *ui->list_record);
}

}  // namespace ProjectApp
