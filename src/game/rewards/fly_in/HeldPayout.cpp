/*
 * Keeps one list of announced payouts for the whole game and works out from it what a balance
 * display shows. An entry is known by the address of its shared Announcement; Release or the end
 * of the last copy removes it, and whichever comes second finds nothing and sends no refresh.
 */
#include "game/rewards/fly_in/HeldPayout.h"

#include <algorithm>
#include <vector>

#include "framework/core/app/FApplication.h"
#include "framework/core/messages/Dispatchers.h"
#include "runtime/base/Static.h"

namespace ProjectApp {
namespace {

struct Held {
    const void* id;
    HeldBalance balance;
    double before;
    double amount;
};

// In the order they were announced.
std::vector<Held>& Announced() {
    return Runtime::Static<std::vector<Held>>();
}

void End(const void* id) {
    std::vector<Held>* announced = Runtime::ExistingStatic<std::vector<Held>>();  // Gone once the game has shut down.
    if (!announced || std::erase_if(*announced, [id](const Held& held) { return held.id == id; }) == 0) return;
    if (!FApplication::IsAppQuit()) Send(CtrlMsg::EnableBasicInfo);
}

}  // namespace

struct HeldPayout::Announcement {
    ~Announcement() { End(this); }
};

HeldPayout::HeldPayout(HeldBalance balance, double before, double amount)
    : announcement_(std::make_shared<Announcement>()) {
    Announced().push_back({announcement_.get(), balance, before, amount});
}

void HeldPayout::Release() const {
    if (announcement_) End(announcement_.get());
}

double HeldPayout::Shown(HeldBalance balance, double actual) {
    double held = 0;
    const Held* first = nullptr;
    for (const Held& announced : Announced()) {
        if (announced.balance != balance) continue;
        if (!first) first = &announced;
        held += announced.amount;
    }
    if (!first) return actual;
    // With 100 and then 50 announced on 450, a balance of 600 shows 450. If the 50 never comes in,
    // 550 - 150 would give 400, and the first figure lifts it to 450. A balance spent down to 430
    // shows 430.
    return std::min(actual, std::max(first->before, actual - held));
}

}  // namespace ProjectApp
