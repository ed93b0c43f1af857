/*
 * Maps each message enum to its singleton dispatcher by overload, which lets Send pick one at
 * compile time, and empties the dispatchers together.
 */
#include "framework/core/messages/Dispatchers.h"

namespace Corvel {

// These answer the extern template declarations in Dispatchers.h; without them, code that uses the
// tables could fail to link.
template class ListenerTiers<AppMsg, Payload>;
template class ListenerTiers<CtrlMsg, Payload>;
template class ListenerTiers<ModelMsg, Payload>;
template class ListenerTiers<UICtrlMsg, Payload>;
template class ListenerTiers<GamePlayMsg, Payload>;

AppDispatcher& DispatcherOf(AppMsg) {
    return AppDispatcher::Instance();
}

CtrlDispatcher& DispatcherOf(CtrlMsg) {
    return CtrlDispatcher::Instance();
}

ModelDispatcher& DispatcherOf(ModelMsg) {
    return ModelDispatcher::Instance();
}

UICtrlDispatcher& DispatcherOf(UICtrlMsg) {
    return UICtrlDispatcher::Instance();
}

GamePlayDispatcher& DispatcherOf(GamePlayMsg) {
    return GamePlayDispatcher::Instance();
}

// Send calls this on the sender's own thread, so a worker thread calls Dispatch on a reference
// fetched beforehand instead.
MainThreadDispatcher& DispatcherOf(MainThreadMsg) {
    return MainThreadDispatcher::Instance();
}

Event<>& DispatcherMgr::Clearing() {
    // A local type gives this event a Static instantiation that no other Event<> shares.
    struct ClearingEvent : Event<> {};
    return Static<ClearingEvent>();
}

void DispatcherMgr::ClearAllDispatcher() {
    AppDispatcher::Instance().Clear();
    CtrlDispatcher::Instance().Clear();
    GamePlayDispatcher::Instance().Clear();
    ModelDispatcher::Instance().Clear();
    UICtrlDispatcher::Instance().Clear();
    // Reaches the dispatchers that registered themselves, such as MainThreadDispatcher, whose
    // Clear also drops its queued messages.
    Clearing()();
}

void DispatcherMgr::Dispose() {
    BaseMgr::Dispose();
    ClearAllDispatcher();
}

}  // namespace Corvel
