/*
 * Fills the popup from its request and leaves the tap to the request's callback.
 */
#include "game/rewards/congratulation/CommonCongratulation.h"

#include "game/startup/Helpers.h"
#include "game/startup/Pictures.h"
#include "runtime/base/Format.h"

namespace ProjectApp {

void CommonCongratulationUI::SetUIInfo(UIInfo& info) {
    info.layerType = UILayerType::Top;
    info.isNeedUIMask = true;
}

void CommonCongratulationUI::OnOpen(const Payload& request) {
    // Without a request, nobody else would close it.
    const auto data = request.GetOr(CommonCongratulateData{.callback = {this, &CommonCongratulationUI::CtrlCloseUI}});
    onGet_ = data.callback;
    ui->gld_reward->SetSource(CommonLoadMgr::LoadGameUiUrl(data.rewardUrl));
    ui->text_content->SetText(Format(data.rewardContent, data.rewardNumber));

    Button* get = &*ui->btn_get;
    get->onTap.Add({this, &CommonCongratulationUI::GetEvent});
    // Taps are ignored until the opening animation reaches its "end" hook, so the callback cannot
    // run halfway through. GetEvent takes the callback out before running it, so a second tap
    // cannot run it again.
    get->SetTouchable(false);
    ui->tra_open->SetHook("end", {get, [get] { get->SetTouchable(true); }});
    ui->tra_open->Play();
}

}  // namespace ProjectApp
