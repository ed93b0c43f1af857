// The task counters in the save, and the rows that measure them.
#include "framework/core/LogUtil.h"
#include "framework/core/modules/ModuleMgr.h"
#include "game/data/DataRules.h"
#include "game/data/PreferencesMgr.h"
#include "net/info/InfoModel.h"

namespace ProjectApp {
namespace {

// Applies the change to the daily and the lifetime counter of the key separately, each from its
// own count, then saves both.
template <class Change>
void ChangeCounters(const std::string& key, Change change) {
    PreferencesMgr& save = PreferencesMgr::Instance();
    for (NamedCounts* counters : {&save.Daily(), &save.LifeCounts()}) (*counters)[key] = change(counters->GetOr(key));
    save.SaveDaily();
    save.SaveLife();
}

Personal PlayerDetails() {
    const auto info = GetModel<InfoModel>();
    return info ? info->infoData.personal.OrEmpty() : Personal();
}

}  // namespace

void TaskCounters::SaveTaskOffset(const std::string& key, int value) {
    // Summed as doubles, so 2147483647 + 1 doesn't overflow before the cast back to int.
    ChangeCounters(key, [=](int count) { return SaturateCast<int>(static_cast<double>(count) + value); });
}

void TaskCounters::RecordMaxValue(const std::string& key, int value) {
    // With 5 recorded, a daily 3 becomes 5 while a lifetime 8 stays. Zero or less changes and
    // saves nothing.
    if (value > 0) ChangeCounters(key, [=](int count) { return std::max(count, value); });
}

int TaskVO::GetRecord() const {
    const Preferences& record = *PreferencesMgr::Instance().preferences;
    const auto& counters = isAchieve() ? record.life : record.daily;
    // These two tasks bypass the counters: they read 1 once the player's details hold an email or
    // a mobile number, else 0.
    if (taskKey == "Landing_account") return PlayerDetails().email.empty() ? 0 : 1;
    if (taskKey == "Binding_phone") return PlayerDetails().mobile.empty() ? 0 : 1;
    return counters ? counters->GetOr(taskKey) : 0;
}

bool TaskVO::IsClaim() const {
    PreferencesMgr& save = PreferencesMgr::Instance();
    const auto* steps = (isAchieve() ? save.Claim_achievements() : save.Claim_dailytasks()).Find(taskKey);
    // Claims are kept per step under the task's key: a row with value 10 looks for "10".
    return steps && steps->Contains(std::to_string(value));
}

TaskReward TaskVO::GetTaskRewardData() const {
    return {.c = rewardType, .get = reward};
}

const std::string& TaskVO::GetName() const {
    LogUtil::Log(taskKey);
    return taskKey;
}

}  // namespace ProjectApp
