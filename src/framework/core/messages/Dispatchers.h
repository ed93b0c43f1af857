// The process-wide dispatchers of numbered messages. An id's type says which of them carries it.
#pragma once

#include "framework/core/messages/AppMsg.h"
#include "framework/core/messages/BaseDispatcher.h"
#include "framework/core/messages/CtrlMsg.h"
#include "framework/core/messages/GamePlayMsg.h"
#include "framework/core/messages/UICtrlMsg.h"

namespace Corvel {

// Compiled once, in Dispatchers.cpp: nearly every file of the game uses them.
extern template class ListenerTiers<AppMsg, Payload>;
extern template class ListenerTiers<CtrlMsg, Payload>;
extern template class ListenerTiers<ModelMsg, Payload>;
extern template class ListenerTiers<UICtrlMsg, Payload>;
extern template class ListenerTiers<GamePlayMsg, Payload>;

class AppDispatcher final : public BaseDispatcher<AppDispatcher, AppMsg> {};
class CtrlDispatcher final : public BaseDispatcher<CtrlDispatcher, CtrlMsg> {};
class ModelDispatcher final : public BaseDispatcher<ModelDispatcher, ModelMsg> {};
class UICtrlDispatcher final : public BaseDispatcher<UICtrlDispatcher, UICtrlMsg> {};
class GamePlayDispatcher final : public BaseDispatcher<GamePlayDispatcher, GamePlayMsg> {};
class MainThreadDispatcher final : public BaseMainThreadDispatcher<MainThreadDispatcher, MainThreadMsg> {};

AppDispatcher& DispatcherOf(AppMsg);
CtrlDispatcher& DispatcherOf(CtrlMsg);
ModelDispatcher& DispatcherOf(ModelMsg);
UICtrlDispatcher& DispatcherOf(UICtrlMsg);
GamePlayDispatcher& DispatcherOf(GamePlayMsg);
MainThreadDispatcher& DispatcherOf(MainThreadMsg);

using MessageListener = Delegate<void(const Payload&)>;

// Raises a message on the dispatcher of its kind: Send(UICtrlMsg::StoreUI_Open, store).
template <class Msg>
void Send(Msg id, const Payload& param = {}) {
    DispatcherOf(id).Dispatch(id, param);
}

}  // namespace Corvel
