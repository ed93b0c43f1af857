// The rows of the tables behind rewards, engagement and the named settings. Include Tables.h to look them up.
// Money is in US dollars.
#pragma once

#include "game/data/EconomyRows.h"

namespace ProjectApp {

struct TaskReward;

enum class ActivityCardType { GooglePlayCard = 1, PayPalCard };
enum class ActivityMissionType { ContinuousLoginDays = 1, FindDifferenceKindOfFish, PlayerLevel, InviteFriends };

// clang-format off

// One setting of CommonVOStatic, named by `staticKey`.
struct CommonVO : BaseVO {
    TABLE_COLUMNS((std::string, staticDesc), (std::string, staticType), (JsonValue, staticValue))
};

// One setting of AppCommonVOStatic.
struct AppCommonVO : BaseVO {
    TABLE_COLUMNS((JsonValue, staticValue))
};

// A cash-out tier.
struct RedeemVO : BaseVO {
    TABLE_COLUMNS((int, amount), (std::string, unit))
};

// By card number, from 1. The last row is never offered.
struct GPCardVO : BaseVO {
    TABLE_COLUMNS((float, card))
};

// A rung of the invitation ladder.
struct InviteVO : BaseVO {
    TABLE_COLUMNS((int, PayPalCardPrice), (int, InviteNum), (std::string, ActivityOpening))
};

struct ActivityCardVO : BaseVO {
    TABLE_COLUMNS(
        (ActivityCardType, CardType),
        (int, CardDenomination),
        (Ints, MissionIDArray),          // At most four; all must be met.
        (std::string, ActivityOpening))  // "yyyyMMdd"; only shown.
};

struct ActivityCardMissionVO : BaseVO {
    TABLE_COLUMNS(
        (std::string, introduce),
        (ActivityMissionType, MissionType),  // FindDifferenceKindOfFish counts stores.
        (std::string, MissionDesc),          // "{N}" stands for the target.
        (int, AchieveCondition))             // The target.
};

// By day of the cycle, from 1.
struct CheckInVO : BaseVO {
    TABLE_COLUMNS(
        (int, reward),        // Diamonds.
        (int, interstitial),  // The day has an advert of the one kind that is 1.
        (int, video))
};

// An entry of the activities list.
struct ShareConfigVO : BaseVO {
    TABLE_COLUMNS((std::string, jump), (std::string, androidLink), (std::string, iosLink))
};

// Rows with the same `guideIndex` form one step of the beginner guide. Messages are UICtrlMsg ids, or 0 for none.
struct GuidanceVO : BaseVO {
    TABLE_COLUMNS(
        (int, guideType),             // 0: in sequence. 1: started by `specialMsg`.
        (int, specialParam),          // Unless 0, the parameter that message must carry.
        (int, specialMsg),
        (int, guideIndex),
        (std::string, desc),
        (bool, isImportant),          // Finishing it advances the saved guide index.
        (std::string, talkContent),
        (int, maskBtnType),           // 2: ellipse. 3: rectangle.
        (Floats, maskSize),
        (int, completeType),          // 0: ends on a tap. 1: ends on `completeMsg`.
        (int, startMsg),              // Moves the mask to `onDragMaskPostionObj`.
        (int, resetMsg),              // Moves it back.
        (int, completeMsg),
        (std::string, onDragMaskPostionObj),
        (std::string, maskPositionObj),
        (Floats, handPosition),
        (Floats, maskCirclePosition),  // Used when `maskPositionObj` is empty.
        (std::string, handPostionObj),
        (bool, needwhiteMask),
        (int, waitSecond),
        (int, msgToSendAtBegin),
        (int, msgToSendFinish),
        (std::string, WorldPosObj))   // The view centres on it.
};

// By text key.
struct LanguageVO : BaseVO {
    TABLE_COLUMNS((std::string, en))
};

struct redbagVO : BaseVO {
    TABLE_COLUMNS((int, type), (Floats, rewardValue))
};

struct onlineRewardVO : BaseVO {
    TABLE_COLUMNS((int, type), (Floats, value), (int, time))
};

// By login day: the limit on all cash earned, cited to the server.
struct rewardsMaxVO : BaseVO {
    TABLE_COLUMNS((float, allCashRewardsMax))
};

// One step of a daily task or an achievement. Progress and claims are read afresh from the save at each call.
struct TaskVO : BaseVO {
    static constexpr int kDaily = 1;
    static constexpr int kAchievement = 2;

    TABLE_COLUMNS(
        (int, type),
        (std::string, taskKey),  // The counter it measures; the steps of one task share it.
        (int, value),            // The target.
        (std::string, name),
        (std::string, desc),     // "{0}" stands for the target.
        (int, rewardType),
        (int, joinId),           // Not 0 when another step follows.
        (int, reward))           // Diamonds.

    bool isAchieve() const { return type == kAchievement; }
    int GetRecord() const;
    bool IsFinish() const { return GetRecord() >= value; }
    int IsFinishInt() const { return IsFinish() ? 1 : 0; }
    bool IsClaim() const;
    TaskReward GetTaskRewardData() const;
    const std::string& GetName() const;
};

// clang-format on

}  // namespace ProjectApp
