#include "runtime/base/Static.h"

#include <vector>

namespace Runtime {
namespace {

std::vector<void (*)()>& Deleters() {
    static std::vector<void (*)()> deleters;
    return deleters;
}

}  // namespace

void Detail::OnFreeStatics(void (*free)()) {
    Deleters().push_back(free);
}

void FreeStatics() {
    // A destructor may bring another static back to life; that one is then next.
    while (!Deleters().empty()) {
        const auto free = Deleters().back();
        Deleters().pop_back();
        free();
    }
}

}  // namespace Runtime
