// An observable value, a cache that fills on demand, and a list whose changes can wait for the end of a loop.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/Corvel.h"
#include "runtime/base/Delegate.h"
#include "runtime/base/Format.h"
#include "runtime/base/OrderedMap.h"

namespace Corvel {

template <class T>
class BindableProperty {
public:
    using ValueChangedHandler = Delegate<void(T oldValue, T newValue)>;

    Event<T, T> onValueChanged;

    BindableProperty() = default;
    explicit BindableProperty(T value, ValueChangedHandler handler = {}) : value(std::move(value)) {
        onValueChanged.Add(std::move(handler));
    }

    const T& Value() const { return value; }
    // Tells the handlers when the value differs from the current one.
    void Change(T newValue) {
        if (IsSame(value, newValue)) return;
        onValueChanged(std::exchange(value, newValue), newValue);
    }
    // Tells nobody.
    void SetValue(T newValue) { value = std::move(newValue); }
    // Tells the handlers the current value, as both the old and the new.
    void UpdateCurrValue() const { onValueChanged(value, value); }

    std::string ToString() const {
        if constexpr (requires { value->ToString(); }) {
            return value ? value->ToString() : "null";
        } else if constexpr (requires { ToText(value); }) {
            return ToText(value);
        } else {
            return value ? ToText(*value) : "null";
        }
    }

private:
    static bool IsSame(const T& a, const T& b) {
        if constexpr (std::is_floating_point_v<T>) {
            if (std::isnan(a) && std::isnan(b)) return true;
        }
        return a == b;
    }

    T value{};
};

// One value per key, made by the factory when the key is first asked for. V is usually a shared_ptr.
template <class K, class V>
class CompatableValues {
public:
    explicit CompatableValues(Delegate<V(const K&)> factory = {}) : onNewValueObjFunc(std::move(factory)) {}

    V Get(const K& keyObj) {
        if (const V* cached = mDict.Find(keyObj)) return *cached;
        V made = onNewValueObjFunc(keyObj);  // Before the entry exists: the factory may ask for other keys.
        return mDict[keyObj] = std::move(made);
    }
    OrderedMap<K, V>& GetCompatable() { return mDict; }

    void Dispose() {
        mDict.clear();
        onNewValueObjFunc = nullptr;
    }

private:
    OrderedMap<K, V> mDict;
    Delegate<V(const K&)> onNewValueObjFunc;
};

// A pointer to something that can be marked for removal, such as the DelayItem below.
template <class T>
concept IDelayItem = requires(T item) {
    item->SetIsDestroyed(item->IsDestroyed());
};

class DelayItem {
public:
    bool IsDestroyed() const { return isDestroyed_; }
    void SetIsDestroyed(bool isDestroyed) { isDestroyed_ = isDestroyed; }

private:
    bool isDestroyed_ = false;
};

template <IDelayItem T>
class DelayList : public std::vector<T> {
public:
    void DelayAdd(T item) { delayAddList.push_back(std::move(item)); }
    void DelayRemove(const T& item) {
        item->SetIsDestroyed(true);
        m_RemoveDirty = true;
    }
    // Unlike the other two, at once.
    void DelayRemoveAt(std::size_t index) { this->erase(std::ranges::find(*this, this->at(index))); }

    // Removals come first, so an item that was marked while it waited is still added.
    void ApplyDelayCommand() {
        if (std::exchange(m_RemoveDirty, false))
            std::erase_if(*this, [](const T& item) { return item->IsDestroyed(); });
        this->insert(this->end(), delayAddList.begin(), delayAddList.end());
        delayAddList.clear();
    }

private:
    bool m_RemoveDirty = false;
    std::vector<T> delayAddList;
};

}  // namespace Corvel
