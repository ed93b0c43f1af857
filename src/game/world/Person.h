// What shoppers and workers share: an animated model with a head point, and a machine of states.
#pragma once

#include "framework/core/StateMachine.h"
#include "game/world/EntitySystem.h"
#include "runtime/anim/Animator.h"

namespace GamePlay {

// A state hears messages only while it is the current one.
class PersonState : public WorldPart, public IState {
public:
    PersonState(GpWorld& world, int id) : WorldPart(world), id_(id) {}

    int GetStateID() const final { return id_; }
    void OnEnter(StateMachine&, IState*, const Payload& param, const Payload&) final { Enter(param); }
    void OnLeave(IState*, const Payload&, const Payload&) final { StopListening(); }

protected:
    virtual void Enter(const Payload& param) = 0;

private:
    const int id_;
};

class Person : public WorldPart {
public:
    using WorldPart::WorldPart;

    void Dispose() override;

    // Where HUDs appear: the head point, or the model itself when it has none.
    SceneObject& Head() const { return headTf ? *headTf : *go; }

    Handle<SceneObject> go, headTf;
    Handle<Animator> animator;

protected:
    // Takes the model as `go`, and gives it the effect that shows while the game is sped up.
    void Dress(SceneObject& model, SceneObject& parent, const std::string& speedEffect);
    void AddState(std::unique_ptr<PersonState> state);

    StateMachine stateMachine;

private:
    std::vector<std::unique_ptr<PersonState>> states_;
};

}  // namespace GamePlay
