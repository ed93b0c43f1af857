/*
 * Marks tracked objects as gone when they are destroyed, and holds objects handed in for late
 * freeing until the pending list is freed.
 */
#include "runtime/base/Handle.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "runtime/base/Static.h"

namespace Runtime {
namespace {

struct PendingObjects {
    // Free empties the list before it destroys what was in it, so a destructor can push more,
    // which the loop then takes.
    std::vector<std::shared_ptr<const void>> objects;
    ~PendingObjects() { Free(); }

    // A destructor may hand in more.
    void Free() {
        while (!objects.empty()) std::exchange(objects, {}).clear();
    }
};

}  // namespace

Tracked::Tracked() : alive_(std::make_shared<bool>(true)) {}

Tracked::~Tracked() {
    Expire();
}

void ThrowDeadHandle() {
    throw std::logic_error("An object was used that is missing or has been destroyed");
}

void FreeAtEndOfFrame(std::shared_ptr<const void> object) {
    if (object) Static<PendingObjects>().objects.push_back(std::move(object));
}

void FreePendingObjects() {
    Static<PendingObjects>().Free();
}

}  // namespace Runtime
