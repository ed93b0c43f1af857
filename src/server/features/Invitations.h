// How players are named to each other. A uid is a credential, so it is never used for that.
#pragma once

#include <string_view>
#include <utility>

#include "server/Feature.h"

namespace Server {

std::string FriendId(Serial serial);
// The account that has this id; null when there is none.
Json* FindFriend(Store& store, const std::string& friendId);

// The fields of `personal` that a player sets, each with the most bytes that a real value needs. The nick and the icon
// are in every list of the player's friends that others are sent, so that theirs bound what such a list costs.
inline constexpr std::pair<std::string_view, std::size_t> kPersonalFields[] = {
    {"nick", 128}, {"icon", 1024}, {"sex", 16}, {"mobile", 32}, {"email", 254}, {"firebase_token", 256}};

// A friend's nick or icon as others are shown it. A value that an older server kept past its bound is cut, or for an
// icon left out, as a cut address would lead elsewhere.
std::string ListedNick(const Json& profile);
std::string ListedIcon(const Json& profile);

}  // namespace Server
