// Badges that ask for the player's attention: a tree of nodes, each red while it or anything below it is.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/managers/Singleton.h"
#include "framework/core/messages/ListenerTiers.h"
#include "runtime/base/OrderedMap.h"

namespace Corvel {

namespace RedDotMsg {
inline constexpr std::uint32_t BASE = 0;
inline constexpr std::uint32_t kNull = 0;
inline constexpr std::uint32_t BASE_DU = 50000;
}  // namespace RedDotMsg

class RedDotData : public Tracked {
public:
    RedDotData(std::uint32_t msgId, bool isRed) : msgId(msgId), isRed(isRed) {}

    // Changes no state: the parent turns red at the next Update that reaches it. Throws for a parent below this node.
    void SetParentRoot(RedDotData& parent);
    // Tells this node's listeners, then passes the change up. A node with anything red below it does not clear.
    void Update(bool red);
    // Whether any node below `redDot` is red.
    static bool RecursionRedDotSubResult(const RedDotData& redDot);

    std::uint32_t msgId;
    bool isRed;
    Handle<RedDotData> parentRoot;
    std::vector<Handle<RedDotData>> subRoots;
};

// Owns the nodes, and keeps the ids of the red ones in the settings store.
class RedDotDispatcher final : public Singleton<RedDotDispatcher> {
public:
    using Listener = Delegate<void(const RedDotData&)>;

    RedDotData& GetRedDot(std::uint32_t msgId);  // Made, not red, when there is none.

    void AddListener(std::uint32_t msgId, Listener listener) {
        m_redDotMsgDict.Add(Tier::Normal, msgId, std::move(listener));
    }
    void RemoveListener(std::uint32_t msgId, const Listener& listener) {
        m_redDotMsgDict.Remove(Tier::Normal, msgId, listener);
    }
    void Dispatch(const RedDotData& redDot) const { m_redDotMsgDict.Deliver(redDot.msgId, redDot); }

    void WriteLocalData();
    void ReadLocalData();

    void Clear() { m_redDotMsgDict.Clear(); }  // The listeners only.
    void Dispose() override;

protected:
    void New() override;

private:
    OrderedMap<std::uint32_t, std::unique_ptr<RedDotData>> m_redDotDict;
    ListenerTiers<std::uint32_t, RedDotData> m_redDotMsgDict;
};

}  // namespace Corvel
