/*
 * Carries a change of one badge up its tree and remembers which badges are red. An update sets the
 * node, tells its listeners and repeats at the parent; once it has climbed to a node without a
 * parent, the ids of all red nodes are stored. Parent links are not stored, so the loaded nodes
 * have to be linked again with SetParentRoot.
 */
#include "framework/core/RedDot.h"

#include <algorithm>
#include <stdexcept>

#include "framework/core/LogUtil.h"
#include "framework/core/app/FApplication.h"
#include "framework/core/messages/Dispatchers.h"
#include "framework/utils/PrefsUtil.h"

namespace Corvel {
namespace {

using Records = std::vector<std::uint32_t>;

bool Reaches(const RedDotData& from, const RedDotData& target) {
    return &from == &target || std::ranges::any_of(from.subRoots, [&](const Handle<RedDotData>& sub) {
        return sub && Reaches(*sub, target);
    });
}

}  // namespace

void RedDotData::SetParentRoot(RedDotData& parent) {
    // A loop of parents would leave Update and the searches below a node without an end.
    if (Reaches(*this, parent)) throw std::invalid_argument("A badge cannot lie below itself");
    parentRoot = parent;
    if (std::ranges::count(parent.subRoots, Handle(this)) == 0) parent.subRoots.emplace_back(this);
}

void RedDotData::Update(bool red) {
    // With B and C below A and both red, clearing B stops at A, because C is still red.
    if (red == isRed || (!red && RecursionRedDotSubResult(*this))) return;

    // Set before the parent is asked: its own search for red nodes must already see this one
    // cleared.
    isRed = red;
    RedDotDispatcher::Instance().Dispatch(*this);
    if (parentRoot) return parentRoot->Update(red);
    RedDotDispatcher::Instance().WriteLocalData();
}

bool RedDotData::RecursionRedDotSubResult(const RedDotData& redDot) {
    return std::ranges::any_of(redDot.subRoots, [](const Handle<RedDotData>& sub) {
        return sub && (sub->isRed || RecursionRedDotSubResult(*sub));
    });
}

void RedDotDispatcher::New() {
    DispatcherMgr::Clearing().Add({this, &RedDotDispatcher::Clear});
    if (!FApplication::IsAppQuit()) ReadLocalData();
}

RedDotData& RedDotDispatcher::GetRedDot(std::uint32_t msgId) {
    // The node is held by pointer, so its address stays the same as the dictionary grows, and
    // handles to it remain valid.
    std::unique_ptr<RedDotData>& node = m_redDotDict[msgId];
    if (!node) node = std::make_unique<RedDotData>(msgId, false);
    return *node;
}

void RedDotDispatcher::WriteLocalData() {
    Records records;
    for (const auto& [id, node] : m_redDotDict) {
        if (node->isRed) records.push_back(id);
    }
    PrefsUtil::WriteObject(PrefsKeyConst::RedDotDispatcher_beforeRedDotRecords, records);
}

void RedDotDispatcher::ReadLocalData() {
    const char* key = PrefsKeyConst::RedDotDispatcher_beforeRedDotRecords;
    if (!PrefsUtil::HasKey(key)) return;
    try {
        // The flag is set directly, not through Update, so loading calls no listener and writes
        // nothing back.
        for (const std::uint32_t id : PrefsUtil::ReadObject<Records>(key).value_or(Records()))
            GetRedDot(id).isRed = true;
    } catch (const JsonError& error) {
        LogUtil::LogWarningFormat("[RedDotDispatcher]The stored badges are unreadable: {0}", error.what());
    }
}

void RedDotDispatcher::Dispose() {
    Singleton::Dispose();
    Clear();  // The nodes last as long as this object, in case one of them is in the middle of an Update.
}

}  // namespace Corvel
