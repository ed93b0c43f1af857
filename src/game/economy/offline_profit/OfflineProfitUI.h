// Offers the coins of an absence: as they are, or doubled for a video.
#pragma once

#include "framework/core/ui/BaseUI.h"
#include "ui_bindings/G016_offlineRevenue.h"

namespace ProjectApp {

class OfflineProfitUI : public BoundUI<UI::G016_offlineRevenue::com_offlinemain2> {
public:
    // Two offers that the layout has no button for.
    void CollectTripleForDiamonds();
    void OfferManager() { Send(UICtrlMsg::GeneralManagerUI_Open); }

private:
    void SetUIInfo(UIInfo& info) override { info.layerType = UILayerType::Highest; }
    void OnOpen(const Payload&) override;
    void OnClose() override;
    void OnVideoClick();
    void Collect(int ratio);
};

}  // namespace ProjectApp
