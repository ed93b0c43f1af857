// The two generic dispatchers: one delivers inside the call, the other queues for the main thread.
#pragma once

#include <deque>
#include <mutex>
#include <optional>

#include "framework/core/managers/Managers.h"
#include "framework/core/messages/ListenerTiers.h"

namespace Corvel {

// Empties the dispatchers at quit and restart. The save-key dispatchers keep their listeners.
class DispatcherMgr : public BaseMgr<DispatcherMgr> {
public:
    // Dispatchers other than the five of Dispatchers.h add their Clear here when they are made.
    static Event<>& Clearing();

    void ClearAllDispatcher();
    void Dispose() override;
};

// Main thread only. Dispatch returns when every listener has run.
template <class Msg, class Param = Payload>
class Dispatcher : public ListenerHost<Msg, Param> {
public:
    void Dispatch(typename Dispatcher::Key id, const Param& param = {}) {
        this->tiers_.Deliver(id, param);
        this->tiers_.DropOnce(id);
    }
};

template <class T, class Msg, class Param = Payload>
class BaseDispatcher : public Singleton<T>, public Dispatcher<Msg, Param> {
public:
    void Dispose() override {
        this->Clear();
        Singleton<T>::Dispose();
    }
};

// Dispatch may be called on any thread, through a reference taken on the main one. Listeners run once a frame.
template <class T, class Msg, class Param = Payload>
class BaseMainThreadDispatcher : public SceneSingleton<T>, public ListenerHost<Msg, Param> {
public:
    using typename ListenerHost<Msg, Param>::Key;
    using typename ListenerHost<Msg, Param>::Listener;

    // A message that nobody listens to at this moment is dropped.
    void Dispatch(Key id, Param param = {}) {
        const std::lock_guard lock(mutex_);
        if (this->tiers_.HasListeners(id)) queue_.push_back({Msg(id), std::move(param)});
    }

    void Add(Tier tier, Key id, Listener listener) override {
        const std::lock_guard lock(mutex_);
        this->tiers_.Add(tier, id, std::move(listener));
    }
    void Remove(Tier tier, Key id, const Listener& listener) override {
        const std::lock_guard lock(mutex_);
        this->tiers_.Remove(tier, id, listener);
    }
    void Clear() override {
        const std::lock_guard lock(mutex_);
        queue_.clear();
        this->tiers_.Clear();
    }

    // Only the main thread changes the tiers, so delivery reads them without the lock.
    void Update() override {
        while (const std::optional<Message> message = TakeOldest()) {
            this->tiers_.Deliver(message->id, message->param);
            const std::lock_guard lock(mutex_);
            this->tiers_.DropOnce(message->id);
        }
    }
    void OnDestroy() override { Clear(); }

protected:
    std::string_view ParentRootName() const override { return AppObjConst::DispatcherGoName; }
    void New() override { DispatcherMgr::Clearing().Add({this, &BaseMainThreadDispatcher::Clear}); }

private:
    struct Message {
        Msg id;
        Param param;
    };

    std::optional<Message> TakeOldest() {
        const std::lock_guard lock(mutex_);
        if (queue_.empty()) return std::nullopt;
        std::optional<Message> oldest = std::move(queue_.front());
        queue_.pop_front();
        return oldest;
    }

    std::mutex mutex_;
    std::deque<Message> queue_;
};

}  // namespace Corvel
