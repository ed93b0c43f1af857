/*
 * Decides which guide runs next and opens its overlay. The saved guide index is the last finished
 * one, and the overlay plays the guide after it. Sequence guides start at Game_Start and again on
 * GuideBase; special ones start on the message of their row, once the index has been moved to just
 * before them. A privacy notice holds either kind back until it is closed.
 */
#include "game/economy/guide/GuideModule.h"

#include "framework/core/LogUtil.h"
#include "framework/core/ui/UIMgr.h"
#include "game/data/PreferencesMgr.h"
#include "game/economy/LogicHelp.h"
#include "game/engagement/privacy/PrivacyNotice.h"
#include "game/startup/Helpers.h"

namespace ProjectApp {
namespace {

constexpr int kSequenceGuide = 0, kSpecialGuide = 1;

// With no sequence rows it gives -1, so an index of 0 or more counts as finished.
int LastSequenceGuide() {
    int last = -1;
    for (const GuidanceVO& row : GuidanceVOModel::Instance().GetList()) {
        if (row.guideType == kSequenceGuide) last = std::max(last, row.guideIndex);
    }
    return last;
}

bool HasRun(int specialGuide) {
    return CommonExtention::Contasins(PreferencesMgr::Instance().SpecialGuideList(), specialGuide);
}

bool IsPrivacyNoticeUp() {
    return static_cast<bool>(UIMgr::Instance().GetDynamicUI<PrivacyNoticeUI>());
}

}  // namespace

void GuideUICtrl::AddListener() {
    Listen(CtrlMsg::Game_Start, {this, &GuideUICtrl::OnSequenceGuide});
    Listen(CtrlMsg::Game_Start, {this, &GuideUICtrl::InitSpecialGuide});
    Listen(UICtrlMsg::GuideBase, {this, &GuideUICtrl::OnSequenceGuide});
    Listen(AppMsg::UIEvent_UIClose, {this, &GuideUICtrl::OnWindowClosed});
}

void GuideUICtrl::OpenUI(const Payload& args) {
    LogicConst::isGuiding = true;
    // The overlay takes every tap, so under it the notice could never be answered. Until then nothing else starts.
    isWaitingForNotice_ = IsPrivacyNoticeUp();
    if (isWaitingForNotice_) return LogUtil::Log("[Guide]Waits for the privacy notice");
    WindowCtrl::OpenUI(args);
    Send(UICtrlMsg::OnBeginGuide);
}

void GuideUICtrl::OnWindowClosed() {
    // This runs for the closing of any window, so it acts only on a waiting guide whose notice is
    // gone.
    if (isWaitingForNotice_ && !IsPrivacyNoticeUp()) OpenUI();
}

void GuideUICtrl::OnSequenceGuide() {
    if (!LogicConst::needGuide) return;
    const int done = PreferencesMgr::Instance().GuideIndex();
    if (done >= LastSequenceGuide()) return LogUtil::LogWarning("顺序引导已全部结束");
    // An overlay without steps would never go away.
    if (GuideInfo::OfGuide(done + 1).empty()) return LogUtil::LogErrorFormat("[Guide]Guide {0} has no rows", done + 1);
    OpenUI();
}

void GuideUICtrl::InitSpecialGuide() {
    for (const GuidanceVO& row : GuidanceVOModel::Instance().GetList()) {
        if (row.guideType != kSpecialGuide || row.specialMsg == 0 || HasRun(row.guideIndex)) continue;
        const auto trigger = [this, guide = row.guideIndex, wanted = row.specialParam](const Payload& param) {
            if (wanted == 0 || param.GetOr(0) == wanted) OnSpecialGuide(guide);
        };
        // With a parameter, messages with another value may come first and must not use the
        // listener up, so it stays; without one the first message is the right one.
        const Tier tier = row.specialParam == 0 ? Tier::Once : Tier::Normal;
        Listen(static_cast<UICtrlMsg>(row.specialMsg), {this, trigger}, tier);
    }
}

void GuideUICtrl::OnSpecialGuide(int guideIndex) {
    // A running or waiting guide is not interrupted: isGuiding is set from OpenUI until the
    // overlay closes.
    if (!LogicConst::needGuide || LogicConst::isGuiding) return;
    auto& save = PreferencesMgr::Instance();
    if (HasRun(guideIndex)) {
        LogUtil::LogErrorFormat("新手引导特殊触发出现异常:{0}", guideIndex);
    } else {
        save.SpecialGuideList().push_back(guideIndex);
        LogicHelp::StatisticState("guide_Index", guideIndex);
        save.SaveSpecialGuideList();
    }
    // There is one saved index for both kinds, so the sequence afterwards goes on from this guide.
    save.SetGuideIndex(guideIndex - 1);
    LogUtil::LogFormat("开始特殊引导:{0}", save.GuideIndex());
    OpenUI();
}

}  // namespace ProjectApp
