// Change events of the save record: one dispatcher for each value type, keyed by the save key's name.
#pragma once

#include "framework/core/messages/BaseDispatcher.h"

namespace Corvel {

template <class T>
struct ChangeValue {
    T oldValue{};
    T newValue{};
};

template <class T>
class PreferencesDispatcher final : public BaseDispatcher<PreferencesDispatcher<T>, std::string, ChangeValue<T>> {
public:
    // Each event has values of its own, so a listener that changes another key does not disturb those after it.
    void Raise(std::string_view key, T oldValue, T newValue) {
        this->Dispatch(key, {std::move(oldValue), std::move(newValue)});
    }
};

// Lists and maps change in place, so their events carry no values: Dispatch(key).
using CollectionDispatcher = PreferencesDispatcher<Payload>;

}  // namespace Corvel
