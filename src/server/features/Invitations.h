// How players are named to each other. A uid is a credential, so it is never used for that.
#pragma once

#include "server/Feature.h"

namespace Server {

std::string FriendId(Serial serial);
// The account that has this id; null when there is none.
Json* FindFriend(Store& store, const std::string& friendId);

}  // namespace Server
