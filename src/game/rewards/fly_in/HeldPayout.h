// Payouts that are asked for as their popup opens, and flown in only when the player takes them.
#pragma once

#include <memory>

namespace ProjectApp {

enum class HeldBalance { GooglePlayCard, PayPalCard, Diamonds };

// Announces a payout from the moment it is asked for until its fly-in starts: meanwhile the balance displays show the
// figure from before it, so that the flight rolls up from what the player has been seeing. Copies share the
// announcement, which Release or the last copy ends; either way the displays are told to refresh.
class HeldPayout {
public:
    HeldPayout() = default;
    HeldPayout(HeldBalance balance, double before, double amount);

    void Release() const;

    // The figure to show for a balance: without the amounts announced for it, yet never below the figure before the
    // first of them (a refused or lost request never comes in), nor above the balance itself.
    static double Shown(HeldBalance balance, double actual);

private:
    struct Announcement;
    std::shared_ptr<Announcement> announcement_;
};

}  // namespace ProjectApp
