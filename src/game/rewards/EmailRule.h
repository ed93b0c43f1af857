// The check that every e-mail page runs on its two fields before it asks for a payout.
#pragma once

#include "framework/core/messages/Dispatchers.h"
#include "game/startup/Helpers.h"

namespace ProjectApp::EmailRule {

// What is wrong with the two texts, as the player is told it; empty when they are accepted.
inline std::string Complaint(std::string_view email, std::string_view retype) {
    if (email.empty() || retype.empty()) return "EMAIL IS BLANK";
    if (!CheckMgr::IsEmail(email) && !CheckMgr::IsEmail(retype)) return "EMAIL NOT RIGHT";
    return email == retype ? "" : "EMAIL NOT EQUAL";
}

// Shows the complaint, if there is one, as a toast.
inline bool Accept(std::string_view email, std::string_view retype) {
    const std::string complaint = Complaint(email, retype);
    if (!complaint.empty()) Send(UICtrlMsg::C_OpenTipsUI, complaint);
    return complaint.empty();
}

}  // namespace ProjectApp::EmailRule
