// The talent window: every talent with its level and effects, bought with diamonds or won at the egg machine.
#pragma once

#include "framework/core/ui/BaseUI.h"
#include "game/data/EconomyRows.h"
#include "game/economy/ItemList.h"
#include "ui_bindings/G022_talentPoint.h"

namespace ProjectApp {

class TalentItem : public BaseGCtrl<UI::G022_talentPoint::com_talentItem, const TalentVO*> {
public:
    void OnRefreshUI() override;

private:
    void Init() override;
    void ShowPrice(int nextLevel);
    void Buy();

    // The cell that prices the next level.
    const consumeVO* consumeVo = nullptr;
    const char* costString = "";
    int costDiamond = 0;  // Negative.
};

class TalentUI : public BoundUI<UI::G022_talentPoint::com_talenPoint> {
    void SetUIInfo(UIInfo& info) override { info.layerType = UILayerType::Top; }
    void AddListener() override;
    void OnOpen(const Payload&) override;
    void OnClose() override;

    ItemList<TalentItem> items;
};

}  // namespace ProjectApp
