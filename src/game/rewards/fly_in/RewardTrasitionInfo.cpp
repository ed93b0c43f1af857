/*
 * Works out what a fly-in request leaves open: where the icons land, which text rolls, which icon
 * flies and how an amount is written. A screen registers its targets in one shared RewardConst,
 * and a request's own point or text wins over them. The getters read the shared targets at the
 * moment of the call, so a registration between two calls changes the answer. The diamond slot
 * serves two currencies, and a request that pays the one not on screen must leave the shown
 * balance alone.
 */
#include "game/rewards/fly_in/RewardTrasitionInfo.h"

#include "framework/utils/UnitConvertUtil.h"
#include "game/startup/Pictures.h"
#include "runtime/base/Format.h"

namespace ProjectApp {
namespace {

// Any kind but coin and cash falls to diamond. The result refers to one of the arguments, so these
// must outlive it.
template <class T>
const T& OfKind(RewardType kind, const T& coin, const T& diamond, const T& cash) {
    return kind == RewardType::coin ? coin : kind == RewardType::cash ? cash : diamond;
}

// The request pays one currency of the diamond slot, and the screen shows the other.
bool PaysOtherCurrency(const RewardTrasitionInfo& request) {
    return request.RewardType == RewardType::diamond && request.pays != RewardConst::Instance().diamondTextShows;
}

}  // namespace

RewardConst& RewardConst::Instance() {
    return Static<RewardConst>();
}

// Points, texts and formats are replaced even by empty values, so nothing of the previous screen's
// stays in use; only the icon names survive an empty entry.
void RewardConst::Register(const RewardDefaultConst& targets) {
    S_CoinPos = targets.coinPos;
    S_CoinText = targets.text_coin;
    S_DiamondsPos = targets.diamondPos;
    S_DiamondsText = targets.text_diamond;
    S_CashPos = targets.cashPos;
    S_CashText = targets.text_cash;
    topUI = targets.topUI;
    if (!targets.S_Cash.empty()) S_Cash = targets.S_Cash;
    if (!targets.S_Coin.empty()) S_Coin = targets.S_Coin;
    if (!targets.S_Diamonds.empty()) S_Diamonds = targets.S_Diamonds;
    cashTextEvent = targets.cashTextEvent;
    diamondTextEvent = targets.diamondTextEvent;
    coinTextEvent = targets.coinTextEvent;
    diamondTextShows = targets.diamondTextShows;
}

Vec2 RewardTrasitionInfo::GetPossition() const {
    // A zero vector means that no point was given.
    if (target != Vec3(0)) return Vec2(target);
    const RewardConst& targets = RewardConst::Instance();
    return OfKind(RewardType, targets.S_CoinPos, targets.S_DiamondsPos, targets.S_CashPos);
}

Handle<TextField> RewardTrasitionInfo::GetGTextField() const {
    if (gText) return gText;
    // The registered text shows the other currency here, so rolling it would display a wrong
    // balance. A text named by the request itself has already been returned.
    if (PaysOtherCurrency(*this)) return {};
    const RewardConst& targets = RewardConst::Instance();
    return OfKind(RewardType, targets.S_CoinText, targets.S_DiamondsText, targets.S_CashText);
}

std::string RewardTrasitionInfo::GetRewardURL() const {
    if (PaysOtherCurrency(*this) && pays == DiamondPayout::Diamonds) {
        return CommonLoadMgr::LoadGameUiUrl(RewardConst::kDiamondIcon);
    }
    const RewardConst& targets = RewardConst::Instance();
    return CommonLoadMgr::LoadGameUiUrl(OfKind(RewardType, targets.S_Coin, targets.S_Diamonds, targets.S_Cash));
}

std::string RewardTrasitionInfo::TextOf(double value) const {
    const RewardConst& targets = RewardConst::Instance();
    const auto& format = OfKind(RewardType, targets.coinTextEvent, targets.diamondTextEvent, targets.cashTextEvent);
    // The screen's format fits only the currency it shows. Without it, 12 reads "12.00" as cash
    // and "12" as diamonds.
    if (format && !PaysOtherCurrency(*this)) return format(value);
    if (RewardType == ProjectApp::RewardType::coin) return UnitConvertUtil::ConvertFloatUnitStr(value, 2);
    return ToText(value, RewardType == ProjectApp::RewardType::cash ? "f2" : "f0");
}

}  // namespace ProjectApp
