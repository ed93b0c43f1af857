// The one callback type, for listeners, timers and tweens, and a list of them.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/base/Handle.h"

namespace Runtime {

namespace Detail {

// Whether F can be called with Args, or with a leading part of them.
template <class F, class... Args>
constexpr bool TakesPrefix() {
    if constexpr (std::is_invocable_v<F&, Args...>) {
        return true;
    } else if constexpr (sizeof...(Args) == 0) {
        return false;
    } else {
        return []<size_t... I>(std::index_sequence<I...>) {
            return TakesPrefix<F, std::tuple_element_t<I, std::tuple<Args...>>...>();
        }
        (std::make_index_sequence<sizeof...(Args) - 1>());
    }
}

template <class F, class... Args>
decltype(auto) CallWithPrefix(F& callee, Args&&... args) {
    if constexpr (std::is_invocable_v<F&, Args...>) {
        return callee(std::forward<Args>(args)...);
    } else if constexpr (std::is_invocable_v<F&>) {
        return callee();
    } else {
        static_assert(sizeof...(Args) > 1, "The callback's parameters do not match the delegate's");
        auto all = std::forward_as_tuple(std::forward<Args>(args)...);
        return [&]<size_t... I>(std::index_sequence<I...>)->decltype(auto) {
            return CallWithPrefix(callee, std::get<I>(std::move(all))...);
        }
        (std::make_index_sequence<sizeof...(Args) - 1>());
    }
}

template <class Class, class Signature>
struct BoundMethod {
    Class* object;
    Signature Class::*method;

    template <class... Args>
    auto operator()(Args&&... args) const -> decltype((object->*method)(std::forward<Args>(args)...)) {
        return (object->*method)(std::forward<Args>(args)...);
    }
};

// Names a method on an object, or a function. All zero for a lambda.
using CalleeKey = std::array<std::uintptr_t, 3>;

}  // namespace Detail

template <class Signature>
class Delegate;

// Made from {owner, &Class::Method}, {owner, lambda}, a function or a bare lambda. The callee may leave out trailing
// parameters. Once its owner has gone a delegate does nothing, so a lambda that captures `this` names it as its owner.
// Two delegates are equal when they call the same method on the same object; a lambda equals only its copies.
template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    template <class Owner, class Class, class Method>
    Delegate(Owner* owner, Method Class::*method) {
        using Target = std::conditional_t<std::is_const_v<Owner>, const Class, Class>;
        Class* object = const_cast<Class*>(static_cast<Target*>(owner));
        const auto words = std::bit_cast<std::array<std::uintptr_t, 2>>(method);
        Bind(Detail::BoundMethod<Class, Method>{object, method}, owner->Life(),
             {reinterpret_cast<std::uintptr_t>(object), words[0], words[1]});
    }

    template <class F>
    requires(!std::is_member_pointer_v<F> && Detail::TakesPrefix<F, Args...>())
        Delegate(const Tracked* owner, F callee) {
        Bind(std::move(callee), owner->Life(), {});
    }

    template <class F>
    requires(!std::same_as<F, Delegate> && Detail::TakesPrefix<F, Args...>()) Delegate(F callee) {
        Detail::CalleeKey key{};
        if constexpr (std::is_pointer_v<F>) key[0] = reinterpret_cast<std::uintptr_t>(callee);
        Bind(std::move(callee), nullptr, key);
    }

    // False when empty, and once the owner has gone.
    explicit operator bool() const { return body_ && (!body_->owner || *body_->owner); }

    // Does nothing, and gives a default result, when the delegate tests false.
    R operator()(Args... args) const {
        if (!*this) return R();
        const auto body = body_;  // The callee may overwrite this delegate.
        return body->Call(std::forward<Args>(args)...);
    }

    bool operator==(const Delegate& other) const {
        if (body_ == other.body_) return true;
        return body_ && other.body_ && body_->key[0] != 0 && body_->key == other.body_->key &&
               body_->owner == other.body_->owner;
    }

private:
    struct Body {
        LifeToken owner;
        Detail::CalleeKey key{};
        virtual ~Body() = default;
        virtual R Call(Args... args) = 0;
    };

    template <class F>
    struct BodyOf final : Body {
        F callee;
        explicit BodyOf(F&& f) : callee(std::move(f)) {}
        R Call(Args... args) override {
            return static_cast<R>(Detail::CallWithPrefix(callee, std::forward<Args>(args)...));
        }
    };

    template <class F>
    void Bind(F callee, LifeToken owner, const Detail::CalleeKey& key) {
        body_.reset(static_cast<Body*>(new BodyOf<F>(std::move(callee))));
        body_->owner = std::move(owner);
        body_->key = key;
    }

    std::shared_ptr<Body> body_;
};

using Action = Delegate<void()>;

// Listeners, called in the order they were added. Changes made during a call count from the next one.
template <class... Args>
class Event {
public:
    using Listener = Delegate<void(Args...)>;

    // Adding a listener that is already there does nothing.
    void Add(Listener listener) {
        std::erase_if(listeners_, [](const Listener& old) { return !old; });
        if (listener && !Contains(listener)) listeners_.push_back(std::move(listener));
    }
    // Makes it the only listener.
    void Set(Listener listener) {
        Clear();
        Add(std::move(listener));
    }
    void Remove(const Listener& listener) { std::erase(listeners_, listener); }
    void Clear() { listeners_.clear(); }

    bool Contains(const Listener& listener) const {
        return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
    }
    bool IsEmpty() const { return listeners_.empty(); }
    std::vector<Listener> Listeners() const { return listeners_; }

    void operator()(Args... args) const {
        for (const Listener& listener : Listeners()) listener(args...);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace Runtime
