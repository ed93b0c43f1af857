/*
 * Keeps the Google Play card track in the player's preferences: the next row, today's count and
 * the running total. The model has no fields, so queries read the save and grants write straight
 * back to it. The grants check no limits themselves; a caller asks CanAddGooglePlayCard first.
 */
#include "game/rewards/google_play/GPCardExchangeModel.h"

#include "framework/core/LogUtil.h"
#include "game/data/PreferencesMgr.h"
#include "game/data/StaticSettings.h"
#include "game/data/Tables.h"
#include "game/economy/CommonGlobal.h"
#include "net/CommonConfig.h"

namespace ProjectApp {
namespace {

// The limit itself is refused: with a limit of 5, counts 0 to 4 pass.
bool IsBelow(const char* name, int count, int limit) {
    if (count < limit) return true;
    LogUtil::LogFormat("[GPCardCongratulationUICtrl] CanAddGooglePlayCard  {0}:{1}, reach max return false", name,
                       count);
    return false;
}

}  // namespace

void GPCardExchangeModel::AddListener() {
    // Only the daily count starts again; the total and the next row carry over.
    Listen(CtrlMsg::ServerNewDays, [] { PreferencesMgr::Instance().SetTodayGooglePlayCardRewardCount(0); });
}

int GPCardExchangeModel::GooglePlayCardID() const {
    // A save without an entry reads 0, while the track starts at row 1. The first grant therefore
    // stores 2.
    const int saved = PreferencesMgr::Instance().GooglePlayCardID();
    return saved == 0 ? 1 : saved;
}

int GPCardExchangeModel::TodayAddGPCardCount() const {
    return PreferencesMgr::Instance().TodayGooglePlayCardRewardCount();
}

float GPCardExchangeModel::TotalGooglePlayCard() const {
    return PreferencesMgr::Instance().TotalGooglePlayCardReward();
}

bool GPCardExchangeModel::IsGooglePlayCardVisable() const {
    return CommonGlobal::Instance().GiftSwitch() && CommonConfig::GooglePlayCardUI;
}

bool GPCardExchangeModel::CanAddGooglePlayCard() const {
    const int rows = static_cast<int>(GPCardVOModel::Instance().GetList().size());
    return IsGooglePlayCardVisable() && IsBelow("GooglePlayCardID", GooglePlayCardID(), rows) &&
           IsBelow("TodayAddGPCardCount", TodayAddGPCardCount(), AppCommonVOStatic::gpCardRewardDailyMaxCount);
}

// Afterwards the ID names the following card, so a caller must read the present card's value
// before this call.
void GPCardExchangeModel::AddGooglePlayCard(float value) {
    AddGooglePlayCardFromOtherModule(value);
    PreferencesMgr::Instance().SetGooglePlayCardID(GooglePlayCardID() + 1);
}

void GPCardExchangeModel::AddGooglePlayCardFromOtherModule(float value) {
    auto& save = PreferencesMgr::Instance();
    save.SetTotalGooglePlayCardReward(TotalGooglePlayCard() + value);
    save.SetTodayGooglePlayCardRewardCount(TodayAddGPCardCount() + 1);
}

}  // namespace ProjectApp
