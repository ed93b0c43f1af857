// Diamonds that a popup announces and that fly in once it is taken.
#pragma once

#include <string>

#include "game/rewards/fly_in/HeldPayout.h"
#include "runtime/base/Delegate.h"

namespace Corvel {
struct BaseVO;
}

namespace ProjectApp {

// Asked for as the popup opens, so that a quit or a lost connection while it waits or flies loses nothing; asked for
// again when it is taken if they could not be then, and flown in, from the balance before them, only once asked for.
// Until then the displays leave them out.
class AnnouncedDiamonds {
public:
    // Owed diamonds, which nothing will offer again, are asked for however many requests are out.
    void Ask(int diamonds, const Corvel::BaseVO* cell, std::string column, bool isOwed = false);
    // For diamonds that were asked for already, citing that cell: announced and flown in alike.
    void Announce(int diamonds, const Corvel::BaseVO& cell, std::string_view column);
    // False, with nothing shown, while they cannot be asked for. None at all land at once.
    bool FlyIn(Runtime::Action onLanded = {});

private:
    bool AskOnce();

    int diamonds_ = 0;
    const Corvel::BaseVO* cell_ = nullptr;
    std::string column_;
    double before_ = 0;
    bool isAsked_ = false;
    bool isOwed_ = false;
    HeldPayout held_;
};

}  // namespace ProjectApp
