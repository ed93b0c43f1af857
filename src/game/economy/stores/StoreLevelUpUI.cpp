/*
 * Fills the popup from a store whose level has already risen, then plays its animation.
 */
#include "game/economy/stores/StoreLevelUpUI.h"

#include "game/economy/LogicHelp.h"
#include "runtime/base/Format.h"

namespace ProjectApp {

void StoreLevelUpUI::SetUIInfo(UIInfo& info) {
    info.layerType = UILayerType::Top;
    info.isNeedUIAnimation = true;
    info.isNeedUIMask = true;
}

void StoreLevelUpUI::OnOpen(const Payload& store) {
    ui->btn_tap->onTap.Add({this, &StoreLevelUpUI::CtrlCloseUI});

    // The opener must pass a non-null shared pointer to the store.
    const StoreData& data = *store.Get<std::shared_ptr<StoreData>>();
    ui->gld_counterImg->SetTexture(LogicHelp::GetNTexture(Format("Sprite/StoreUnlock/{0}", data.id)));
    if (const storeVO* row = data.storeVo()) ui->text_counterName->SetText(row->name);
    // The old level is worked out backwards: a store now at 5 shows Lv.4 and Lv.5.
    ui->text_lvBefore->SetText(Format("Lv.{0}", data.lv - 1));
    ui->text_lvAfter->SetText(Format("Lv.{0}", data.lv));
    ui->tra_store->Play();
}

}  // namespace ProjectApp
