/*
 * Builds the list of promotions and handles the taps on its rows. The model puts the built-in rows
 * first and the table's rows after them, then keeps a description for each known jump found in
 * that list, so the list has to be complete before the descriptions are made. A row's button
 * either sends a message for another window or opens a web link.
 */
#include "game/engagement/activities/Activity.h"

#include "framework/core/LogUtil.h"
#include "game/economy/CommonGlobal.h"
#include "game/engagement/check_in/CheckIn.h"
#include "game/startup/Pictures.h"
#include "platform/Channel.h"
#include "runtime/render/Display.h"

namespace ProjectApp {
namespace {

constexpr char kCheckIn[] = "CheckIn";
constexpr char kInvite[] = "Invite";
constexpr int kCheckInId = 1000001;
constexpr int kInviteId = 1000002;

constexpr std::pair<const char*, const char*> kDescriptions[] = {
    {kCheckIn, "Daily Check in Activity To Win 18000 Diamonds"},
    {kInvite, "Rewards Activity To Invite Friends"},
    {"Facebook", "Follow Facebook HomePage to Participate in the Lucky Draw"},
    {"Instagram", "Follow Instagram HomePage to Join Activities to Win Rewards"},
    {"Twitter", "Follow Twitter HomePage to Participate in Rewards Activites"},
    {"Youtube", "Subscribe to Youtube Channel to join Rewards Activites"},
};

ShareConfigVO BuiltInRow(int id, const char* jump) {
    ShareConfigVO row;
    row.id = id;
    row.jump = jump;
    return row;
}

std::string IconOf(std::string jump) {
    // The unsigned char matters: std::tolower is undefined for the negative values that a signed
    // char can hold.
    std::ranges::transform(jump, jump.begin(), [](unsigned char c) { return std::tolower(c); });
    // The jump "Facebook" looks for "icon_facebook"; when no address is found, the general
    // activity icon is used.
    const std::string url = CommonLoadMgr::LoadGameUiUrl("icon_" + jump);
    return url.empty() ? CommonLoadMgr::LoadGameUiUrl("icon_activity") : url;
}

}  // namespace

void ActivityModel::OnReadData() {
    if (!CommonConfig::ActivityUI) return;
    InitActivityList();
    InitActivityContentDic();
}

void ActivityModel::InitActivityList() {
    // Emptied first, so that reading the data again does not double the rows.
    activityList.clear();
    if (CommonConfig::CheckInUI) activityList.push_back(BuiltInRow(kCheckInId, kCheckIn));
    if (CommonConfig::InviteUI) activityList.push_back(BuiltInRow(kInviteId, kInvite));
    std::ranges::copy(ShareConfigVOModel::Instance().GetList(), std::back_inserter(activityList));
}

void ActivityModel::InitActivityContentDic() {
    activityContentDic.clear();
    for (const auto& [jump, description] : kDescriptions) {
        // A table row whose jump is not in kDescriptions gets no entry here. It then shows the
        // jump itself as its text, and its button opens no link.
        if (HasShareVoByJump(jump)) activityContentDic[jump] = description;
    }
    UpdataActivityContent();
}

bool ActivityModel::HasShareVoByJump(std::string_view jump) const {
    return std::ranges::find(activityList, jump, &ShareConfigVO::jump) != activityList.end();
}

void ActivityModel::UpdataActivityContent() {
    // There is no entry to change when the check-in is left out of the list.
    std::string* description = activityContentDic.Find(kCheckIn);
    if (description && CommonGlobal::Instance().GiftSwitch()) *description = "Daily Check in Activity To Win $1 Cash";
}

void ActivityItemGCtrl::OnRefreshUI() {
    const bool isCheckIn = data.jump == kCheckIn;
    // GetCheckInDays includes today's check-in once it is taken, so with 30 days in the table and
    // 4 taken this is 26. At 0 the button is disabled.
    const int daysLeft = CheckInGlobal::GetCheckInAllDays() - CheckInGlobal::Instance().GetCheckInDays();
    ui->text_acitivityIntroduce->SetText(ActivityModel::Instance().activityContentDic.GetOr(data.jump, data.jump));
    ui->com_box->gld_activityIcon->SetSource(IconOf(data.jump));
    ui->text_downTime->SetText(isCheckIn ? Format("In {0} Days", daysLeft) : "");
    ui->btn_letGo->SetEnabled(!isCheckIn || daysLeft > 0);
}

void ActivityItemGCtrl::OnLetGoEvent() {
    if (data.jump == kCheckIn) return Send(UICtrlMsg::C_OpenCheckInUI);
    if (data.jump == kInvite) return Send(UICtrlMsg::C_OpenInviteUI);
    if (!ActivityModel::Instance().activityContentDic.Contains(data.jump) || !CheckWebAddress(data.androidLink)) return;
    LogUtil::LogFormat("[ActivityUI]Open link {0}", data.androidLink);
    Display::Instance().OpenLink(data.androidLink);
}

void ActivityUI::SetUIInfo(UIInfo& info) {
    info.layerType = UILayerType::Top;
    info.isNeedUIMask = true;
}

void ActivityUICtrl::AddListener() {
    // The gift switch may be on by now though it was off when the data was read, so the text is
    // looked at again with each update.
    Listen(CtrlMsg::Info_Updated, [] { ActivityModel::Instance().UpdataActivityContent(); });
}

}  // namespace ProjectApp
