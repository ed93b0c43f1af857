// A small map that keeps its entries in the order they were added. Lookups are linear.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace Runtime {

// Adding or removing an entry invalidates pointers to the others, as in a vector.
template <class Key, class Value>
class OrderedMap {
public:
    using Entry = std::pair<Key, Value>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> entries) : entries_(entries) {}
    // Entries whose keys are all different.
    explicit OrderedMap(std::vector<Entry> entries) : entries_(std::move(entries)) {}

    template <class K>
    const Value* Find(const K& key) const {
        for (const Entry& entry : entries_) {
            if (entry.first == key) return &entry.second;
        }
        return nullptr;
    }
    template <class K>
    Value* Find(const K& key) {
        return const_cast<Value*>(std::as_const(*this).Find(key));
    }
    template <class K>
    bool Contains(const K& key) const {
        return Find(key) != nullptr;
    }
    template <class K>
    Value GetOr(const K& key, Value fallback = {}) const {
        const Value* value = Find(key);
        return value ? *value : fallback;
    }

    Value& operator[](const Key& key) {
        if (Value* value = Find(key)) return *value;
        return entries_.emplace_back(key, Value()).second;
    }
    template <class K>
    bool Remove(const K& key) {
        const auto entry = std::find_if(begin(), end(), [&](const Entry& e) { return e.first == key; });
        if (entry == end()) return false;
        entries_.erase(entry);
        return true;
    }

    void clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<Entry> entries_;
};

}  // namespace Runtime
