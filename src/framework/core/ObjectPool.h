// Pools of plain objects, lists and dictionaries. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "framework/Corvel.h"
#include "framework/core/LogUtil.h"
#include "runtime/base/Delegate.h"
#include "runtime/base/OrderedMap.h"
#include "runtime/base/Static.h"

namespace Corvel {

// Hands out the element that was released last, or a new one. An element that is never released is simply freed.
template <class T>
class ObjectPool {
public:
    using Hook = Delegate<void(T&)>;

    ObjectPool() = default;
    ObjectPool(Hook actionOnGet, Hook actionOnRelease)
        : ObjectPool({}, std::move(actionOnGet), std::move(actionOnRelease)) {}
    ObjectPool(Hook actionOnNew, Hook actionOnGet, Hook actionOnRelease)
        : m_ActionOnNew(std::move(actionOnNew)),
          m_ActionOnGet(std::move(actionOnGet)),
          m_ActionOnRelease(std::move(actionOnRelease)) {}

    int CountAll() const { return created_; }
    int CountInactive() const { return static_cast<int>(m_Stack.size()); }
    int CountActive() const { return CountAll() - CountInactive(); }

    std::shared_ptr<T> Get() {
        std::shared_ptr<T> element;
        if (m_Stack.empty()) {
            element = std::make_shared<T>();
            ++created_;
            m_ActionOnNew(*element);
        } else {
            element = std::move(m_Stack.back());
            m_Stack.pop_back();
        }
        m_ActionOnGet(*element);
        return element;
    }

    void Release(std::shared_ptr<T> element) {
        if (!element) return;
        if (!m_Stack.empty() && m_Stack.back() == element) {
            LogUtil::LogError("[ObjectPool]error. Trying to destroy object that is already released to pool.");
            return;
        }
        m_ActionOnRelease(*element);
        m_Stack.push_back(std::move(element));
    }

    void Clear() { m_Stack.clear(); }
    void Dispose() { *this = ObjectPool(); }

private:
    std::vector<std::shared_ptr<T>> m_Stack;
    Hook m_ActionOnNew;
    Hook m_ActionOnGet;
    Hook m_ActionOnRelease;
    int created_ = 0;
};

// One pool for the whole process per kind of collection. A released one is emptied and keeps its capacity.
template <class Collection>
class CollectionPool {
public:
    static std::shared_ptr<Collection> Get() { return Static<CollectionPool>().pool_.Get(); }
    static void Release(std::shared_ptr<Collection> toRelease) {
        Static<CollectionPool>().pool_.Release(std::move(toRelease));
    }
    static void Clear(Collection& collection) { collection.clear(); }

private:
    ObjectPool<Collection> pool_{nullptr, &CollectionPool::Clear};
};

template <class T>
using ListPool = CollectionPool<std::vector<T>>;
template <class K, class V>
using DictionaryPool = CollectionPool<OrderedMap<K, V>>;

}  // namespace Corvel
