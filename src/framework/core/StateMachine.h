// A finite-state machine over states that its owner keeps, switched by id.
#pragma once

#include <map>

#include "framework/Corvel.h"
#include "runtime/base/Delegate.h"
#include "runtime/base/Payload.h"

namespace Corvel {

class StateMachine;

class IState {
public:
    virtual ~IState() = default;

    virtual int GetStateID() const = 0;
    // The neighbouring state is null at the first switch, and when the machine stops.
    virtual void OnEnter(StateMachine&, IState* /*prevState*/, const Payload& /*param1*/, const Payload& /*param2*/) {}
    virtual void OnLeave(IState* /*nextState*/, const Payload& /*param1*/, const Payload& /*param2*/) {}
    virtual void OnUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnLateUpdate() {}
};

class StateMachine {
public:
    using BetweenSwitchState = Delegate<void(IState* from, IState* to, const Payload&, const Payload&)>;
    static constexpr int NullStateID = -1;

    // Runs after the old state's OnLeave, while that state is still current.
    BetweenSwitchState BetweenSwitchStateCallBack;

    bool RegistState(IState* state);
    bool CancelState(int iStateID);  // Refused for the current state.
    bool IsRegistState(int iStateID) const { return m_dictState.contains(iStateID); }
    IState* GetState(int iStateID) const;

    IState* GetCurState() const { return m_curState; }
    int GetCurStateID() const { return m_curState ? m_curState->GetStateID() : NullStateID; }
    bool IsInCurState(int iStateID) const { return m_curState && GetCurStateID() == iStateID; }

    // False, with no hook run, for the current state and for an unknown one. OnEnter may switch again.
    bool SwitchState(int iNewStateID, const Payload& param1 = {}, const Payload& param2 = {});
    void StopState(const Payload& param1 = {}, const Payload& param2 = {});

    // The owner forwards its own per-frame calls.
    void OnUpdate();
    void OnFixedUpdate();
    void OnLateUpdate();

private:
    IState* m_curState = nullptr;
    std::map<int, IState*> m_dictState;
};

}  // namespace Corvel
