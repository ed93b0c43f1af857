// What both invite windows do with codes: share the player's own, and send somebody else's to the server.
#pragma once

#include <string>

#include "framework/core/messages/Subscriber.h"

namespace ProjectApp {

void ShareInviteCode();

// Keeps the wait spinner up from the request until its reply, or until the connection is lost.
class InviteCodeEntry : public Tracked, private Subscriber {
public:
    // Nothing happens while offline.
    void Submit(const std::string& code);
    void EndWait();
};

}  // namespace ProjectApp
