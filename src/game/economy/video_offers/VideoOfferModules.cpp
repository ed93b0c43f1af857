/*
 * Polls once a second, from the start of the game, whether each of the two videos may be watched.
 * Each Poll hands its verdict to CanVideo, whose callback logs it, plays a sound and sends a
 * statistic if the video is available, and sends a message with the new state.
 */
#include "game/economy/video_offers/VideoOfferModules.h"

#include "framework/core/DateTimeMgr.h"
#include "framework/core/LogUtil.h"
#include "framework/engine/AudioMgr.h"
#include "game/data/PreferencesMgr.h"
#include "game/data/StaticSettings.h"
#include "game/economy/CommonGlobal.h"
#include "game/economy/LogicHelp.h"
#include "game/economy/buffs/BuffModel.h"
#include "platform/ChannelMgr.h"
#include "runtime/base/Format.h"

namespace ProjectApp {
namespace {

Action StartPolling(Action poll) {
    // Returns an action instead of starting the loop, so that polling begins when Game_Start
    // arrives and not while listeners are being added.
    return [poll] { LogicHelp::LoopDelayCall(1, poll, Tween::kForever); };
}

bool HasCome(int serverTime) {
    return DateTimeMgr::Instance().GetServerCurrTimestamp() >= serverTime;
}

void AnnounceVideo(const char* event) {
    AudioMgr::Instance().PlayDynamicEffect("buff");
    ChannelMgr::Instance().SendStatisticEvent(event);
}

}  // namespace

void FastMergeUICtrl::AddListener() {
    Listen(CtrlMsg::Game_Start, StartPolling({this, &FastMergeUICtrl::Poll}));
    // The cool-down begins with the video, not with the next poll, or a second tap would get a second video.
    Listen(UICtrlMsg::DoubleMoneySucceed, {this, &FastMergeUICtrl::Poll});
}

void FastMergeUICtrl::Poll() {
    CanVideo.Change(HasCome(PreferencesMgr::Instance().NextSuperVideoTime()));
}

void FastMergeUICtrl::OnCanVideoChange() {
    LogUtil::LogFormat("超级制作Buff视频CD状态变化:{0}", CanVideo.Value());
    if (CanVideo.Value()) AnnounceVideo("FastMerge_Ad_Trigger");
    // Set before the message is sent, since the window's RefreshButton reads this flag and not the
    // payload.
    BuffModel::GetModel()->isDoubleBuffCanVideo = CanVideo.Value();
    Send(UICtrlMsg::SuperBuffCanVideoChange, CanVideo.Value());
}

void PromotionUICtrl::AddListener() {
    // The constructor gives None as the opening message, so the window's opening is subscribed to
    // here.
    Listen(UICtrlMsg::PromotionUI_Open, {this, &PromotionUICtrl::OpenUI}, Tier::Priority);
    Listen(CtrlMsg::Game_Start, StartPolling({this, &PromotionUICtrl::Poll}));
}

void PromotionUICtrl::OpenUI(const Payload& args) {
    Poll();  // A video watched a moment ago has begun its cool-down, whatever the last poll found.
    if (CanVideo.Value()) return WindowCtrl::OpenUI(args);
    LogUtil::LogWarningFormat("广告牌不能开放{0}", CommonGlobal::Instance().GiftSwitch());
}

void PromotionUICtrl::Poll() {
    const auto& save = PreferencesMgr::Instance();
    // All three must hold: the time has come, the gift switch is on, and the count is below the
    // limit. Were adMax 3, counts 0 to 2 would pass and 3 would not.
    CanVideo.Change(HasCome(save.NextPropogandaVideoTime()) && CommonGlobal::Instance().GiftSwitch() &&
                    save.PropogandaAdCount() < CommonVOStatic::adMax);
}

void PromotionUICtrl::OnCanVideoChange() {
    LogUtil::LogFormat("宣传Buff视频CD状态变化:{0}", CanVideo.Value());
    if (CanVideo.Value()) AnnounceVideo("BillBoard_Ad_Trigger");
    Send(UICtrlMsg::PropagandaBuffCanVideoChange, CanVideo.Value());
}

}  // namespace ProjectApp
