// Weak handles: a pointer that knows when its object has gone.
#pragma once

#include <concepts>
#include <memory>

namespace Runtime {

// Reads true for as long as the object it came from lives.
using LifeToken = std::shared_ptr<const bool>;

// Base of everything that owns callbacks or is pointed at weakly. A copy has a life of its own.
class Tracked {
public:
    Tracked();
    Tracked(const Tracked&) : Tracked() {}
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked();

    LifeToken Life() const { return alive_; }
    bool IsGone() const { return !*alive_; }

protected:
    // Ends the object's life for its handles and delegates before its memory is freed.
    void Expire() { *alive_ = false; }

private:
    std::shared_ptr<bool> alive_;
};

[[noreturn]] void ThrowDeadHandle();

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : object_(object), life_(object ? object->Life() : nullptr) {}
    Handle(T& object) : Handle(&object) {}
    template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Handle(const Handle<U>& other) : Handle(other.Get()) {}

    // Null once the object has gone.
    T* Get() const { return life_ && *life_ ? object_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

    // Reaching through a dead handle throws; the frame loop logs that and goes on.
    T& operator*() const {
        if (!*this) ThrowDeadHandle();
        return *object_;
    }
    T* operator->() const { return &**this; }

    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* object_ = nullptr;
    LifeToken life_;
};

// Keeps an object until the frame ends, so that nothing is freed under a callback that is still running.
void FreeAtEndOfFrame(std::shared_ptr<const void> object);
// Frees those objects. For the frame loop.
void FreePendingObjects();

}  // namespace Runtime
