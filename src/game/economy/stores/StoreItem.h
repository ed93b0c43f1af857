// One slot of the shelves of StoreModel's store: a tap fills it, clears it or buys it.
#pragma once

#include "framework/core/ui/GCtrl.h"
#include "game/data/SavedRecords.h"
#include "ui_bindings/G001_playing.h"

namespace ProjectApp {

enum class E_ShelvesType {
    Shelves,   // It holds a dish,
    Shopping,  // which a shopper is buying.
    Empty,
    Unlocking,  // The next slot, for sale.
    Lock,
};

struct StoreItemData {
    E_ShelvesType type = E_ShelvesType::Lock;
    std::shared_ptr<StoreShelvesData> shelveData;
};

// Its `index` is the slot. A dish that is dropped on it gets it as a Handle<StoreItem>.
class StoreItem : public BaseGCtrl<UI::G001_playing::btn_synthesis, StoreItemData> {
public:
    void OnFloatValue(float scale) { ui->SetScale(Vec2(scale)); }
    void SetColor(Color color) { ui->img_bg->SetTint(color); }

    Color originColor;  // Of the cost text, as laid out.

private:
    void Init() override;
    void OnItemClick();
    void QuickFill(StoreData& store);
    void TakeOffSale(StoreData& store);
};

}  // namespace ProjectApp
