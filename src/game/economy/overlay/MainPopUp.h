// The overlay on the market: pointers to offers that are out of view, buff countdowns, and missing dishes.
#pragma once

#include <deque>

#include "framework/core/ui/WindowCtrl.h"
#include "game/economy/ItemList.h"
#include "game/economy/buffs/BuffItems.h"
#include "game/economy/overlay/OverlayItems.h"

namespace ProjectApp {

class MainPopUpUI : public BoundUI<UI::G010_bubblePop_up::com_bubblePop_up> {
    using E_WorldPos = LogicHelp::E_WorldPos;

    void SetUIInfo(UIInfo& info) override;
    void AddListener() override;
    void OnOpen(const Payload&) override;
    void Update() override;

    void InitPointData();
    PointItem* FindPointer(E_WorldPos object) const;
    void SetOffer(E_WorldPos object, bool isAd) { FindPointer(object)->data->isAd = isAd; }
    void OnBuffTipdataChange(const Payload& offer);
    void OnUpdateVisibleState(const Payload& report);

    void InitBuffTimeData();

    void InitLackOfCook();
    void OnLackOfCook(const Payload& dish);
    void CheckPool();
    void OnSlidIn(LackCookItem& item);
    void SlideOut(LackCookItem& item);

    std::vector<std::shared_ptr<PointItem>> pointItemList;
    ItemList<BuffTipItem> items;
    ItemList<BuffTimeItem> buffTimeItems;

    std::shared_ptr<LackCookItem> item1, item2;
    Vec2 pos1{0, 0}, pos2{0, 0};  // Of the newer bubble, and of the older.
    std::deque<int> lackPool;     // Dishes that wait for a bubble.
};

class MainPopUpModel : public BaseModel {};
class MainPopUpCtrl : public BaseCtrl, public ModuleInstance<MainPopUpCtrl> {};

// It listens to no message: the game does not show the overlay.
class MainPopUpUICtrl : public WindowCtrl<MainPopUpUI> {};

}  // namespace ProjectApp
