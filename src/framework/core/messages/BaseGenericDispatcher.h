// A dispatcher with one tier, whose listeners take typed arguments in place of a Payload.
#pragma once

#include <tuple>

#include "framework/core/managers/Singleton.h"
#include "framework/core/messages/ListenerTiers.h"

namespace Corvel {

// Name the argument types when listening: AddListener<int, float>(id, {this, &Shop::OnSale}).
// A listener whose types differ from those dispatched is not called; it fails with a PayloadError.
template <class T>
class BaseGenericDispatcher : public Singleton<T> {
public:
    template <class... Args>
    struct ListenerOf {
        using Type = Delegate<void(Args...)>;
    };

    template <class... Args>
    void AddListener(int id, typename ListenerOf<Args...>::Type listener) {
        const Adapter adapter = [listener](const Payload& args) {
            std::apply(listener, args.Get<std::tuple<Args...>>());
        };
        entries_.push_back({id, listener, adapter});
        tiers_.Add(Tier::Normal, id, adapter);
    }

    template <class... Args>
    void RemoveListener(int id, const typename ListenerOf<Args...>::Type& listener) {
        const auto entry = std::ranges::find_if(entries_, [&](const Entry& candidate) {
            const auto* typed = candidate.listener.template TryGet<Delegate<void(Args...)>>();
            return candidate.id == id && typed && *typed == listener;
        });
        if (entry == entries_.end()) return;
        tiers_.Remove(Tier::Normal, id, entry->adapter);
        entries_.erase(entry);
    }

    template <class... Args>
    void Dispatch(int id, Args... args) {
        tiers_.Deliver(id, std::tuple<Args...>(std::move(args)...));
    }

    void Dispose() override {
        Singleton<T>::Dispose();
        tiers_.Clear();
        entries_.clear();
    }

private:
    using Adapter = Delegate<void(const Payload&)>;

    // Adapters cannot be compared, so each is kept beside the listener that it unpacks the arguments for.
    struct Entry {
        int id;
        Payload listener;
        Adapter adapter;
    };

    ListenerTiers<int, Payload> tiers_;
    std::vector<Entry> entries_;
};

}  // namespace Corvel
