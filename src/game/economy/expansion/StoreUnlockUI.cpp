/*
 * Fills the popup with the name, text and picture of the store it is opened with, closes it on a
 * tap, and adds a spark shortly after.
 */
#include "game/economy/expansion/StoreUnlockUI.h"

#include "game/economy/LogicHelp.h"
#include "runtime/base/Format.h"

namespace ProjectApp {
namespace {

constexpr float kSparkDelay = 0.1f;

}  // namespace

void StoreUnlockUI::SetUIInfo(UIInfo& info) {
    info.layerType = UILayerType::Tips;
    info.isNeedUIMask = true;
}

void StoreUnlockUI::OnOpen(const Payload& store) {
    ui->btn_tap->onTap.Add({this, &StoreUnlockUI::Close});
    LogicHelp::SetPosDic("TapCloseBtn", ui->btn_tap->Center());

    const StoreData& data = *store.Get<std::shared_ptr<StoreData>>();
    if (const storeVO* row = data.storeVo()) {
        ui->text_storeName->SetText(row->name);
        ui->text_desc->SetText(row->dexc);
    }
    ui->gld_img->SetTexture(LogicHelp::GetNTexture(Format("Sprite/StoreUnlock/{0}", data.id)));

    const auto showSpark = [this] {
        // A tap can close the popup within the 0.1 second delay, so it is checked again before the
        // spark.
        if (IsOpen()) LogicHelp::ShowSpark(*ui->gh_spark);
    };
    LogicHelp::DelayCall(kSparkDelay, {this, showSpark});
}

}  // namespace ProjectApp
