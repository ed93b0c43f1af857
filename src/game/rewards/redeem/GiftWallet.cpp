/*
 * Turns gift, cash and special coin redemptions into uniform rows and shows one kind of them in
 * the wallet window. Opening the window picks the kind, requests fresh data and draws what is
 * already held; later answers redraw it. Gift and cash records are rebuilt from the player
 * information each time, while special coin records come from the last accepted history reply,
 * which the controller keeps.
 */
#include "game/rewards/redeem/GiftWallet.h"

#include "framework/core/DateTimeMgr.h"
#include "framework/core/WSNetDispatcher.h"
#include "game/economy/CommonGlobal.h"
#include "runtime/base/Format.h"

namespace ProjectApp {
namespace {

using Row = UI::C503_redeem::com_giftWalletIten;

// Pairs a record's status with the page of the row that shows it, for example -2 with the failed
// page. A status that is not listed matches nothing and leaves the row's page as it was.
constexpr std::pair<int, int> kPageOfStatus[] = {
    {0, Row::Showstatus_processing}, {1, Row::Showstatus_succeed},    {2, Row::Showstatus_pending},
    {-2, Row::Showstatus_failed},    {-1, Row::Showstatus_vioaltion},
};

// Currency and amount follow the name with no separator, so nameOf supplies any space it wants:
// "Amazon" and "gift" with USD and 25 read "Amazon gift USD25".
template <class Record, class Name>
std::vector<WalletRecord> Describe(const std::vector<Record>& records, Name nameOf) {
    std::vector<WalletRecord> described;
    for (const Record& record : records) {
        described.push_back({record.time, record.status, nameOf(record) + record.currency + ToText(record.amount)});
    }
    return described;
}

}  // namespace

std::vector<WalletRecord> GiftWalletRecords() {
    return Describe(CommonGlobal::Instance().InfoData().gifts.OrEmpty(),
                    [](const GiftRecordData& gift) { return gift.provider + " " + gift.type + " "; });
}

std::vector<WalletRecord> CashWalletRecords() {
    return Describe(CommonGlobal::Instance().InfoData().redeem_cashes.OrEmpty(), [](auto&) { return "cash redeem"; });
}

void GiftWalletItemGCtrl::OnRefreshUI() {
    ui->text_time->SetText(DateTimeMgr::DateTimeToYYYYMMDD(DateTimeMgr::GetDateTime(data.time)));
    ui->text_gift->SetText(data.description);
    for (const auto& [status, page] : kPageOfStatus) {
        if (status == data.status) ui->cont_showStatus->SetPage(page);
    }
}

void GiftWalletUI::AddListener() {
    ui->btn_close->onTap.Add({this, &GiftWalletUI::CtrlCloseUI});
}

void GiftWalletUI::ShowRecords(std::vector<WalletRecord> records) {
    // Must come before Fill, because the records are moved away there and can no longer be asked
    // whether they are empty.
    ui->Child("gp_empty")->SetVisible(records.empty());
    items_.Fill(*ui->list_giftWalletList, std::move(records));
}

void GiftWalletUICtrl::AddListener() {
    Listen(CtrlMsg::Info_Updated, {this, &GiftWalletUICtrl::OnUpdataInfo});
}

void GiftWalletUICtrl::AddServerListener() {
    Listen(WSNetDispatcher::Instance(), WSNetMsg::S2C_redeem_history, {this, &GiftWalletUICtrl::OnHistory});
}

void GiftWalletUICtrl::OpenUI(const Payload& kind) {
    // An open wallet keeps its kind and sends nothing; it has to be closed before it can show
    // another.
    if (IsUIOpen()) return;
    giftsType = kind.GetOr(GiftsType::diamondCard);
    switch (giftsType) {
        case GiftsType::diamondCard: Send(CtrlMsg::RequsetRedeemRecord, C2S_info::field_gifts); break;
        case GiftsType::palPayCard: Send(CtrlMsg::RequsetRedeemRecord, C2S_info::field_redeem_cashes); break;
        case GiftsType::specCoin: C2S_redeem_history().Send(); break;
    }
    WindowCtrl::OpenUI(kind);
    // Has to follow WindowCtrl::OpenUI, since OnUpdataInfo draws nothing while the window is
    // closed.
    OnUpdataInfo();
}

// The card window asks for the Google Play history with the same message.
void GiftWalletUICtrl::OnHistory(const S2C_redeem_history& reply) {
    // Absent data has no type equal to "PP", so it leaves here too, and the dereference below is
    // reached with data present.
    if (!reply.err.empty() || reply.data.OrEmpty().type != "PP") return;
    SpecCoinRecordList = reply.data->records;
    OnUpdataInfo();
}

void GiftWalletUICtrl::OnUpdataInfo() {
    if (IsUIOpen()) ui->ShowRecords(Records());
}

std::vector<WalletRecord> GiftWalletUICtrl::Records() const {
    switch (giftsType) {
        case GiftsType::diamondCard: return GiftWalletRecords();
        case GiftsType::palPayCard: return CashWalletRecords();
        case GiftsType::specCoin: return Describe(SpecCoinRecordList, [](auto&) { return "paypal redeem"; });
    }
    // Reached when giftsType holds a number outside the enumeration; the wallet then shows as
    // empty.
    return {};
}

}  // namespace ProjectApp
