/*
 * Fills the dish popups as they open, and decides whether the unlock popup opens at all. Each
 * OnOpen takes the shared record out of its payload and writes it into the widgets. Only the level
 * reward carries something over to its closing: OnOpen asks for the diamonds through reward_, and
 * OnClose flies them in.
 */
#include "game/economy/merge_area/CookPopups.h"

#include "framework/core/LogUtil.h"
#include "game/data/PreferencesMgr.h"
#include "game/data/StaticSettings.h"
#include "game/economy/merge_area/DishLabels.h"
#include "runtime/base/Format.h"

namespace ProjectApp {
namespace {

constexpr float kSparkDelay = 0.1f;
constexpr int kFirstRewardLevel = 5;

}  // namespace

void CookUnlockUICtrl::OpenUI(const Payload& dish) {
    // The test counts the saved dishes, so the first dish must already be in the list when this is
    // called. An empty list would let the popup open.
    if (PreferencesMgr::Instance().CookDataList().size() == 1) return LogUtil::Log("第一次解锁菜品,不显示解锁UI");
    StackingWindowCtrl::OpenUI(dish);
}

void CookUnlockUI::OnOpen(const Payload& dish) {
    const foodVO* food = foodVOModel::Instance().Require(dish.Get<std::shared_ptr<CookData>>()->id);
    // An id without a table row closes the popup before a widget is filled from it.
    if (!food) return Close();

    ui->text_name->SetText(food->name);
    ui->gld_cook->SetTexture(LogicHelp::GetNTexture(LogicHelp::GetNoDishIconPathById(food->id)));
    ShowStore(LogicHelp::GetStoreVoByType(food->type), *ui->text_storeName, *ui->gld_storeImg);
    LogicHelp::SetPosDic("TapCloseBtn", ui->btn_tap->Center());

    Graph* holder = &*ui->gh_spark;
    LogicHelp::DelayCall(kSparkDelay, {holder, [holder] { LogicHelp::ShowSpark(*holder); }});
}

void CookLevelRewardUI::OnOpen(const Payload& item) {
    const BagData& dish = *item.Get<std::shared_ptr<BagData>>();
    // One flag picks both the amount and the key of the row cited for it, so the two must change
    // together. Level 5 takes firstReward, and any other level takes secondReward.
    const bool isFirst = dish.lv == kFirstRewardLevel;
    const int reward = isFirst ? CommonVOStatic::firstReward : CommonVOStatic::secondReward;

    LogicHelp::ShowSpark(*ui->gh_spark);
    ShowDish(dish, *ui->gld_img);
    ui->text_level->SetText(ToText(dish.lv));
    ui->text_diamond->SetText(Format("+{0}", reward));
    // Owed: the dish has passed its level, and nothing offers the reward again.
    reward_.Ask(reward, CommonVOModel::Instance().GetVOByStaticKey(isFirst ? "firstReward" : "secondReward"),
                CommonVO::Field::staticValue, true);
}

void CookLevelRewardUI::OnClose() {
    reward_.FlyIn();
}

void StrengthCombineUI::OnOpen(const Payload& item) {
    const BagData& dish = *item.Get<std::shared_ptr<BagData>>();
    LogicHelp::ShowSpark(*ui->gh_spark);
    ShowDish(dish, *ui->gld_img);
    // A strengthLv of 0 shows as 1. The value is widened before the addition, so that an int at
    // its maximum does not overflow.
    ui->text_num->SetText(ToText(std::int64_t{dish.strengthLv} + 1));
}

}  // namespace ProjectApp
