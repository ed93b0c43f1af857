// The diamond shop, which sells packs for real money.
#pragma once

#include "framework/core/ui/StackingWindowCtrl.h"
#include "game/data/EconomyRows.h"
#include "game/economy/ItemList.h"
#include "ui_bindings/G015_diamondPurchase.h"

namespace ProjectApp {

class DiamondExchangeItem : public BaseGCtrl<UI::G015_diamondPurchase::com_diamondBar, const InAppVO*> {
public:
    void OnRefreshUI() override;

private:
    void Init() override;
};

class DiamondExchangeUI : public BoundUI<UI::G015_diamondPurchase::com_diamondPurchase> {
    void SetUIInfo(UIInfo& info) override { info.layerType = UILayerType::Top; }
    void OnOpen(const Payload&) override;
    void OnClose() override;

    ItemList<DiamondExchangeItem> packs_;
};

class DiamondExchangeModel : public BaseModel {};
class DiamondExchangeCtrl : public BaseCtrl, public ModuleInstance<DiamondExchangeCtrl> {};

// Credits the packs whether or not the shop is open.
class DiamondExchangeUICtrl : public StackingWindowCtrl<DiamondExchangeUI> {
public:
    DiamondExchangeUICtrl() : StackingWindowCtrl(UICtrlMsg::DiamondExchangeUI_Open) {}

private:
    void AddServerListener() override;
};

}  // namespace ProjectApp
