// Diamonds that a popup announces and that fly in once it is closed.
#pragma once

#include <string>

namespace Corvel {
struct BaseVO;
}

namespace ProjectApp {

// Asked for as the popup opens, so that a quit or a lost connection while it waits or flies loses nothing; asked for
// again as it closes if they could not be then, and flown in, from the balance before them, only once asked for.
class AnnouncedDiamonds {
public:
    void Ask(int diamonds, const Corvel::BaseVO* cell, std::string column);
    void FlyIn();

private:
    bool AskOnce();

    int diamonds_ = 0;
    const Corvel::BaseVO* cell_ = nullptr;
    std::string column_;
    double before_ = 0;
    bool isAsked_ = false;
};

}  // namespace ProjectApp
