/*
 * Checks the figure shown for a balance while a payout is still flying in on screen. A HeldPayout
 * registers the balance before the payout and its amount, and Shown subtracts what is held until
 * Release is called or the last copy is destroyed. Holds are shared by the whole program, so each
 * must end with its scope or it would affect later figures.
 */
#include "game/rewards/fly_in/HeldPayout.h"

#include "game/data/GameData.h"

namespace Testing {
namespace {

using namespace ProjectApp;

// Two payouts announced on a card that held 1: 0.5 and then 0.25.
TEST(HeldPayout, TheFigureLeavesOutWhatHasNotFlownInButNeverWhatTheServerDidNotCredit) {
    const HeldPayout first(HeldBalance::PayPalCard, 1, 0.5);
    const HeldPayout second(HeldBalance::PayPalCard, 1.5, 0.25);
    const HeldPayout other(HeldBalance::Diamonds, 0, 100);
    // Together 0.5 + 0.25 = 0.75 is held, so 2.75 shows 2. A balance of 1.5 shows 1 and not 0.75,
    // because the figure stays at the 1 from before the payouts unless the balance itself is
    // lower.
    for (const auto& [balance, shown, when] : {std::tuple{1.0, 1.0, "neither is in yet"},
                                               {1.75, 1.0, "both are in"},
                                               {1.5, 1.0, "one is in"},
                                               {2.75, 2.0, "both are in, and 1 more from elsewhere"},
                                               {1.0, 1.0, "both were refused, or lost with a relogin"},
                                               {0.5, 0.5, "the card was spent meanwhile"}}) {
        EXPECT_DOUBLE_EQ(HeldPayout::Shown(HeldBalance::PayPalCard, balance), shown) << when;
    }
    EXPECT_DOUBLE_EQ(HeldPayout::Shown(HeldBalance::GooglePlayCard, 3), 3) << "nothing is held for it";
}

TEST(HeldPayout, TheFlightOrTheLastCopyReleasesItAndTheDisplaysRefresh) {
    const Heard refreshes(CtrlMsg::EnableBasicInfo);
    {
        const HeldPayout popup(HeldBalance::GooglePlayCard, 0, 0.7);
        const HeldPayout flight = popup;
        flight.Release();
        EXPECT_DOUBLE_EQ(HeldPayout::Shown(HeldBalance::GooglePlayCard, 0.7), 0.7) << "for every copy";
        EXPECT_EQ(refreshes.Count(), 1);
        popup.Release();
        EXPECT_EQ(refreshes.Count(), 1) << "once only";

        // Nothing releases this one, so its destruction at the end of the block must do it and
        // send the second refresh.
        const HeldPayout closedWithoutFlight(HeldBalance::GooglePlayCard, 0.7, 0.3);
        EXPECT_DOUBLE_EQ(HeldPayout::Shown(HeldBalance::GooglePlayCard, 1), 0.7);
    }
    EXPECT_DOUBLE_EQ(HeldPayout::Shown(HeldBalance::GooglePlayCard, 1), 1);
    EXPECT_EQ(refreshes.Count(), 2);
}

}  // namespace
}  // namespace Testing
