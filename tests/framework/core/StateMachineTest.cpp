/*
 * Checks the order of the state machine's hooks and that refused calls leave it unchanged. Two
 * states write every hook into one shared list of calls, and the tests compare that list, so the
 * order across both states is visible.
 */
#include "framework/core/StateMachine.h"

#include "runtime/base/Format.h"
#include "support/Testing.h"

namespace Corvel {
namespace {

using testing::ElementsAre;

// Gives 0 for no state, so the hooks can be logged at start and stop. The machine itself reports
// -1 then.
int IdOf(const IState* state) {
    return state ? state->GetStateID() : 0;
}

class StateMachineTest : public testing::Test {
protected:
    struct State : IState {
        State(int id, std::vector<std::string>& calls) : id(id), calls(calls) {}

        int GetStateID() const override { return id; }
        void OnEnter(StateMachine& machine, IState* previous, const Payload& first, const Payload& second) override {
            calls.push_back(Format("enter {0} from {1} with {2}", id, IdOf(previous), first.GetOr(0)));
            // A second payload names the state to switch to from within OnEnter, before the outer
            // SwitchState has returned.
            if (!second.IsEmpty()) machine.SwitchState(second.Get<int>());
        }
        void OnLeave(IState* next, const Payload&, const Payload&) override {
            calls.push_back(Format("leave {0} for {1}", id, IdOf(next)));
        }
        void OnUpdate() override { calls.push_back(Format("update {0}", id)); }

        int id;
        std::vector<std::string>& calls;
    };

    void SetUp() override { ASSERT_TRUE(machine_.RegistState(&one_) && machine_.RegistState(&two_)); }

    // Declared before the states, because they hold references to it.
    std::vector<std::string> calls_;
    State one_{1, calls_}, two_{2, calls_};
    StateMachine machine_;
};

TEST_F(StateMachineTest, HooksRunInOrderAndMaySwitchAgain) {
    // Runs after the old state's OnLeave and before the new one's OnEnter, while the machine still
    // reports the old id.
    machine_.BetweenSwitchStateCallBack = [this](IState* from, IState* to) {
        calls_.push_back(Format("{0} to {1} while in {2}", IdOf(from), IdOf(to), machine_.GetCurStateID()));
    };
    machine_.OnUpdate();
    // State 1 gets 7 and at once switches on to 2. It never sees an update, and 2 gets the default
    // 0 because the inner switch passes no payload.
    EXPECT_TRUE(machine_.SwitchState(1, 7, 2));
    machine_.OnUpdate();
    machine_.StopState();
    // Stopping twice leaves once. The update before the first switch likewise calls nothing.
    machine_.StopState();
    EXPECT_THAT(calls_, ElementsAre("0 to 1 while in -1", "enter 1 from 0 with 7", "leave 1 for 2", "1 to 2 while in 1",
                                    "enter 2 from 1 with 0", "update 2", "leave 2 for 0"));
}

TEST_F(StateMachineTest, RefusalsChangeNothing) {
    machine_.SwitchState(1);
    Testing::LogCapture log;
    State twin(1, calls_);
    // The chain goes on only while each call returns false, so all six refusals are tried.
    EXPECT_FALSE(machine_.SwitchState(1) || machine_.SwitchState(9) || machine_.RegistState(nullptr) ||
                 machine_.RegistState(&twin) || machine_.CancelState(9) || machine_.CancelState(1));
    EXPECT_THAT(log.lines,
                ElementsAre("State of the same no switch : 1", "State is null", "Already have this state : 1",
                            "Dont have this state", "This state is curState"));
    // The single call is the entry into state 1 at the start.
    EXPECT_EQ(calls_.size(), 1u);
    // The twin with the same id must not replace the registered state.
    EXPECT_EQ(machine_.GetState(1), &one_);

    EXPECT_TRUE(machine_.CancelState(2));
    EXPECT_FALSE(machine_.SwitchState(2));
}

}  // namespace
}  // namespace Corvel
