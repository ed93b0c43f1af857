// The game's tables. Each has a row `storeVO`, column names `storeVOField` and a model `storeVOModel`:
//
//     const storeVO* row = storeVOModel::Instance().GetVO(id);
#pragma once

#include "game/data/EconomyRows.h"
#include "game/data/RewardRows.h"

namespace ProjectApp {

// TABLE(name, source, load group, index), in the order they are parsed.
// clang-format off
#define GAME_TABLES(TABLE) \
    TABLE(ActivityCardMission, "C_Card任务类型表_C.xlsx", Client, IdOnly) \
    TABLE(ActivityCard, "C_Card表_A.xlsx", All, IdOnly) \
    TABLE(AppCommon, "T_应用通用表_A.xlsx", All, StaticField) \
    TABLE(CheckIn, "Q_签到数值表_A.xlsx", All, IdOnly) \
    TABLE(Checkout, "S_收银台_A.xlsx", All, IdOnly) \
    TABLE(Common, "T_通用表_A.xlsx", All, StaticField) \
    TABLE(consume, "X_消耗表_A.xlsx", All, IdOnly) \
    TABLE(CounterPeople, "H_货柜人数表_A.xlsx", All, IdOnly) \
    TABLE(customer, "G_顾客表_A.xlsx", All, IdOnly) \
    TABLE(foodLevel, "C_菜品升级表_A.xlsx", All, IdOnly) \
    TABLE(food, "C_菜品表_A.xlsx", All, IdOnly) \
    TABLE(GPCard, "G_谷歌卡表_A.xlsx", All, IdOnly) \
    TABLE(Guidance, "X_新手引导_A.xlsx", All, IdOnly) \
    TABLE(idle, "Y_养成表_A.xlsx", All, IdOnly) \
    TABLE(InApp, "N_内购表_A.xlsx", All, IdOnly) \
    TABLE(Invite, "Y_邀请兑换表_A.xlsx", All, IdOnly) \
    TABLE(jackpot, "N_扭蛋蛋池表_A.xlsx", All, IdOnly) \
    TABLE(Language, "Y_语言表_A.xlsx", All, StringKey) \
    TABLE(MarketModel, "S_市场模型表_A.xlsx", All, IdOnly) \
    TABLE(name, "S_随机姓名表_A.xlsx", All, IdOnly) \
    TABLE(newStoreDevelop, "X_新店铺等级表_A.xlsx", All, IdOnly) \
    TABLE(newStore, "X_新店铺表_A.xlsx", All, IdOnly) \
    TABLE(onlineReward, "Z_在线奖励_A.xlsx", All, IdOnly) \
    TABLE(player, "W_玩家等级表_A.xlsx", All, IdOnly) \
    TABLE(propaganda, "X_宣传表_A.xlsx", All, IdOnly) \
    TABLE(redbag, "H_红包表_A.xlsx", All, IdOnly) \
    TABLE(Redeem, "P_PP卡兑换_A.xlsx", All, IdOnly) \
    TABLE(rewardsMax, "Z_总产出上限表_A.xlsx", All, IdOnly) \
    TABLE(ShareConfig, "S_社媒入口_C.xlsx", Client, IdOnly) \
    TABLE(shopUp, "S_商店升级表_A.xlsx", All, IdOnly) \
    TABLE(shop, "S_商店表_A.xlsx", All, IdOnly) \
    TABLE(storeDevelop, "D_店铺养成_A.xlsx", All, IdOnly) \
    TABLE(store, "D_店铺表_A.xlsx", All, IdOnly) \
    TABLE(super, "C_超级制作表_A.xlsx", All, IdOnly) \
    TABLE(Talent, "T_天赋表_A.xlsx", All, IdOnly) \
    TABLE(Task, "R_任务表_A.xlsx", All, IdOnly) \
    TABLE(upWaiter, "D_店铺升级消耗_A.xlsx", All, IdOnly)
// clang-format on

#define DECLARE_TABLE(table, ...)                                                \
    using table##VOField = table##VO::Field;                                     \
    class table##VOModel final : public BaseVOModel<table##VOModel, table##VO> { \
    public:                                                                      \
        table##VOModel();                                                        \
                                                                                 \
    private:                                                                     \
        void InitVOStaticField() override;                                       \
    };
GAME_TABLES(DECLARE_TABLE)
#undef DECLARE_TABLE

// All of them, in the order they are parsed.
std::vector<BaseDataVOModel*> AllTables();

// Hands them to ConfigMgr, with the means to open the stored document. Call it before the managers start.
void RegisterTables();

}  // namespace ProjectApp
