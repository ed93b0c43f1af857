// Lists of the running components of one kind, for the systems that would otherwise search the whole scene.
#pragma once

#include <vector>

#include "runtime/base/Static.h"
#include "runtime/scene/Component.h"

namespace Runtime {

// Derive T from Enlisted<T>. An override of OnEnable or OnDisable must call the one here.
template <class T>
class Enlisted : public Component {
public:
    // In the order they began to run. Copy it before calling anything that may switch one on or off.
    static const std::vector<T*>& Running() { return Static<Roster>().members; }

    void OnEnable() override { Static<Roster>().members.push_back(static_cast<T*>(this)); }
    void OnDisable() override { std::erase(Static<Roster>().members, static_cast<T*>(this)); }

private:
    struct Roster {
        std::vector<T*> members;
    };
};

}  // namespace Runtime
