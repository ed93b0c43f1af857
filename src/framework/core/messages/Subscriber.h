// Listening that remembers what it attached, so that nobody has to write the matching removals.
#pragma once

#include <vector>

#include "framework/core/messages/Dispatchers.h"

namespace Corvel {

namespace Detail {
template <class Source, class Id>
struct ListenerFor {
    using Type = typename Source::Listener;
};
// An id may know the type of its own message.
template <class Source, class Id>
requires requires {
    typename Id::Listener;
}
struct ListenerFor<Source, Id> {
    using Type = typename Id::Listener;
};
}  // namespace Detail

// A base of modules and windows; anything else may derive from it or hold one.
class Subscriber {
public:
    Subscriber() = default;
    Subscriber(const Subscriber&) = delete;
    ~Subscriber() { StopListening(); }

    // Listen(CtrlMsg::Game_Start, {this, &Shop::OnGameStart}). The handler takes a `const Payload&`, or nothing.
    template <class Msg>
    requires std::is_enum_v<Msg>
    void Listen(Msg id, MessageListener listener, Tier tier = Tier::Normal) {
        Listen(DispatcherOf(id), id, std::move(listener), tier);
    }

    // For the dispatchers of save keys, server messages and platform callbacks.
    template <std::derived_from<Tracked> Source, class Id>
    void Listen(Source& source, Id id, typename Detail::ListenerFor<Source, Id>::Type listener,
                Tier tier = Tier::Normal) {
        source.Add(tier, id, listener);
        removals_.emplace_back(&source, [&source, id, listener, tier] { source.Remove(tier, id, listener); });
    }

    // Detaches everything that Listen attached.
    void StopListening() {
        for (const Action& remove : std::exchange(removals_, {})) remove();
    }

private:
    std::vector<Action> removals_;
};

}  // namespace Corvel
