/*
 * Keeps raw pointers to registered states by id and forwards the frame calls to the current one. A
 * switch runs the old state's OnLeave, the callback between the two, and then the new state's
 * OnEnter. The states must outlive their registration, since nothing here owns them.
 */
#include "framework/core/StateMachine.h"

#include "framework/core/LogUtil.h"

namespace Corvel {
namespace {

bool Refuse(const std::string& reason) {
    LogUtil::LogError(reason);
    return false;
}

}  // namespace

bool StateMachine::RegistState(IState* state) {
    if (!state) return Refuse("State is null");
    const int id = state->GetStateID();
    // emplace leaves an existing entry alone, so with a duplicate id the state registered first
    // stays.
    return m_dictState.emplace(id, state).second || Refuse("Already have this state : " + std::to_string(id));
}

bool StateMachine::CancelState(int iStateID) {
    // Keeps the current state in the dictionary for as long as it is current.
    if (IsInCurState(iStateID)) return Refuse("This state is curState");
    return m_dictState.erase(iStateID) > 0 || Refuse("Dont have this state");
}

IState* StateMachine::GetState(int iStateID) const {
    const auto entry = m_dictState.find(iStateID);
    return entry == m_dictState.end() ? nullptr : entry->second;
}

bool StateMachine::SwitchState(int iNewStateID, const Payload& param1, const Payload& param2) {
    if (IsInCurState(iNewStateID)) {
        LogUtil::LogFormat("State of the same no switch : {0}", iNewStateID);
        return false;
    }
    IState* next = GetState(iNewStateID);
    if (!next) return false;

    IState* previous = m_curState;
    if (previous) previous->OnLeave(next, param1, param2);
    BetweenSwitchStateCallBack(previous, next, param1, param2);
    // Must come before OnEnter, which may switch again. If entering 2 switches on to 3, the outer
    // call still returns true, with 3 current.
    m_curState = next;
    next->OnEnter(*this, previous, param1, param2);
    return true;
}

void StateMachine::StopState(const Payload& param1, const Payload& param2) {
    if (m_curState) m_curState->OnLeave(nullptr, param1, param2);
    m_curState = nullptr;
}

void StateMachine::OnUpdate() {
    if (m_curState) m_curState->OnUpdate();
}

void StateMachine::OnFixedUpdate() {
    if (m_curState) m_curState->OnFixedUpdate();
}

void StateMachine::OnLateUpdate() {
    if (m_curState) m_curState->OnLateUpdate();
}

}  // namespace Corvel
