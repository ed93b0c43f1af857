// Steps that the tests of the cards and of the invitations share.
#pragma once

#include "runtime/io/Files.h"
#include "support/Play.h"

namespace Testing {

// Cards and rungs whose prices do not change when the shipped tables are tuned.
inline Arguments PinnedRewards() {
    const auto folder = Folder("tables");
    Runtime::Files::Replace(folder / "ActivityCard.json", R"([
        {"id": 1, "CardType": 2, "CardDenomination": 5, "MissionIDArray": [1, 2], "ActivityOpening": "20240305"},
        {"id": 2, "CardType": 2, "CardDenomination": 10, "MissionIDArray": [1, 2, 3, 4]},
        {"id": 3, "CardType": 1, "CardDenomination": 2, "MissionIDArray": []},
        {"id": 4, "CardType": 1, "CardDenomination": 1, "MissionIDArray": [5]},
        {"id": 5, "CardType": 1, "CardDenomination": 1, "MissionIDArray": [99]}])");
    Runtime::Files::Replace(folder / "ActivityCardMission.json", R"([
        {"id": 1, "MissionType": 1, "MissionDesc": "Log in on {N} day", "AchieveCondition": 1},
        {"id": 2, "MissionType": 4, "MissionDesc": "Invite {N} friends", "AchieveCondition": 2},
        {"id": 3, "MissionType": 2, "MissionDesc": "Open {N} store", "AchieveCondition": 1},
        {"id": 4, "MissionType": 3, "MissionDesc": "Reach level {N}", "AchieveCondition": 1000},
        {"id": 5, "MissionType": 5, "MissionDesc": "Unknown", "AchieveCondition": 0}])");
    Runtime::Files::Replace(folder / "Invite.json", R"([
        {"id": 1, "PayPalCardPrice": 2, "InviteNum": 1}, {"id": 2, "PayPalCardPrice": 5, "InviteNum": 3}])");
    return {"--tables", folder};
}

inline const std::string kInviteWindow = "NewInviteUI/com_inviteWindow/";

// Types a friend's code into the open invite window and sends it.
inline void EnterCode(Player& game, const std::string& code) {
    game.Run(Runtime::Format("tap {0}text_inputInviteCode\ntype {1}\ntap {0}btn_get", kInviteWindow, code));
}

// Types the address twice on an e-mail page and signs in, so that the next tap on its button sends the request.
inline void FillInAndSignIn(Player& game, const std::string& page) {
    game.Run(Runtime::Format("until open {0}\nwait 0.4", page));
    game.Run(Runtime::Format("tap {0}/textp_email\ntype ann@example.com", page));
    game.Run(Runtime::Format("tap {0}/textp_retype\ntype ann@example.com", page));
    game.Shot(page + "_email");
    game.Run(Runtime::Format("tap {0}/btn_redeem", page));
    game.Shot(page + "_login");
    game.Run(Runtime::Format("tap {0}/btn_google\nwait 0.2", page));
}

}  // namespace Testing
