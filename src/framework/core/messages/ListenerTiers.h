// The listener table under every dispatcher: three tiers for each message id.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Corvel.h"
#include "runtime/base/Delegate.h"
#include "runtime/base/Log.h"

namespace Corvel {

// In the order they hear a message.
enum class Tier { Priority, Normal, Once };

// What happens to an exception from the only listener of a tier. Among several it is always logged.
enum class LoneListener { MayThrow, Guarded };

template <class Msg, class Param>
class ListenerTiers {
public:
    using Key = std::conditional_t<std::is_same_v<Msg, std::string>, std::string_view, Msg>;
    using Listener = Delegate<void(const Param&)>;

    // A listener that is added twice is called twice.
    void Add(Tier tier, Key id, Listener listener) {
        auto entry = entries_.find(id);
        if (entry == entries_.end()) entry = entries_.try_emplace(Msg(id)).first;
        List& list = Edit(entry->second[Index(tier)]);
        std::erase_if(list, [](const Listener& old) { return !old; });
        list.push_back(std::move(listener));
    }

    // Removes the first equal listener, if there is one.
    void Remove(Tier tier, Key id, const Listener& listener) {
        const auto entry = entries_.find(id);
        if (entry == entries_.end()) return;
        List& list = Edit(entry->second[Index(tier)]);
        const auto place = std::find(list.begin(), list.end(), listener);
        if (place != list.end()) list.erase(place);
    }

    bool HasListeners(Key id) const {
        const auto entry = entries_.find(id);
        if (entry == entries_.end()) return false;
        return std::ranges::any_of(entry->second, [](const SharedList& list) { return list && !list->empty(); });
    }

    // Each tier is called as it stands when its turn comes. Follow this with DropOnce.
    void Deliver(Key id, const Param& param, LoneListener lone = LoneListener::MayThrow) const {
        for (const Tier tier : {Tier::Priority, Tier::Normal, Tier::Once}) {
            const auto entry = entries_.find(id);
            if (entry == entries_.end()) return;
            const SharedList list = entry->second[Index(tier)];
            if (!list) continue;
            if (list->size() == 1 && lone == LoneListener::MayThrow) {
                list->front()(param);
                continue;
            }
            for (const Listener& listener : *list) CatchAndLog([&] { listener(param); });
        }
    }

    void DropOnce(Key id) {
        const auto entry = entries_.find(id);
        if (entry != entries_.end()) entry->second[Index(Tier::Once)].reset();
    }

    void Clear() { entries_.clear(); }

private:
    using List = std::vector<Listener>;
    using SharedList = std::shared_ptr<List>;

    static size_t Index(Tier tier) { return static_cast<size_t>(tier); }

    // A list is copied only when it changes while a delivery holds it, so dispatching allocates nothing.
    static List& Edit(SharedList& list) {
        if (list.use_count() != 1) list = list ? std::make_shared<List>(*list) : std::make_shared<List>();
        return *list;
    }

    std::map<Msg, std::array<SharedList, 3>, std::less<>> entries_;
};

// The listening half of a dispatcher.
template <class Msg, class Param>
class ListenerHost {
public:
    using Key = typename ListenerTiers<Msg, Param>::Key;
    using Listener = typename ListenerTiers<Msg, Param>::Listener;

    virtual ~ListenerHost() = default;

    void AddPriorityListener(Key id, Listener listener) { Add(Tier::Priority, id, std::move(listener)); }
    void AddListener(Key id, Listener listener) { Add(Tier::Normal, id, std::move(listener)); }
    void AddOnceListener(Key id, Listener listener) { Add(Tier::Once, id, std::move(listener)); }
    void RemovePriorityListener(Key id, const Listener& listener) { Remove(Tier::Priority, id, listener); }
    void RemoveListener(Key id, const Listener& listener) { Remove(Tier::Normal, id, listener); }
    void RemoveOnceListener(Key id, const Listener& listener) { Remove(Tier::Once, id, listener); }

    virtual void Add(Tier tier, Key id, Listener listener) { tiers_.Add(tier, id, std::move(listener)); }
    virtual void Remove(Tier tier, Key id, const Listener& listener) { tiers_.Remove(tier, id, listener); }
    virtual void Clear() { tiers_.Clear(); }

protected:
    ListenerTiers<Msg, Param> tiers_;
};

}  // namespace Corvel
