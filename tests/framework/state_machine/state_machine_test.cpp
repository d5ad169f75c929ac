/*
 * Checks a state machine that moves only along transitions declared beforehand. SetState changes
 * the state, raises TransitionStarted and then calls the transition's callback; the tests log
 * these steps to fix their order. They also cover undeclared and repeated transitions, a handler
 * that throws, and AddAllTransitions, which declares the ordered pairs of different enum values.
 */
#include "framework/state_machine/state_machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvik::framework {
namespace {

enum class Phase : std::int32_t { Idle = 0, Run = 1, Done = 2 };

// Logs the two states it is given together with the machine's current one, which shows whether the
// state has already changed when handlers run. The log and the machine are borrowed, so both must
// be alive at each notification.
struct Observer : generic::Tracked {
  std::vector<std::string>* log;
  const StateMachine<Phase>* machine;
  void OnStarted(const Phase& from, const Phase& to) {
    log->push_back("started " + std::to_string(int(from)) + std::to_string(int(to)) + " now " +
                   std::to_string(int(machine->CurrentState())));
  }
};

TEST(StateMachineTest, ChangesOnlyAlongDeclaredTransitionsAndNotifiesBeforeTheCallback) {
  StateMachine<Phase> machine(Phase::Idle);
  std::vector<std::string> log;
  // The empty braces initialise the Tracked base, which comes before the members in this
  // aggregate.
  Observer observer{{}, &log, &machine};
  machine.TransitionStarted.Add(&observer, &Observer::OnStarted);
  machine.AddTransition(Phase::Idle, Phase::Run, [&](const Phase&, const Phase&) {
    log.push_back("callback now " + std::to_string(int(machine.CurrentState())));
  });
  machine.AddTransition(Phase::Run, Phase::Run, std::function<void()>([&] { log.push_back("self"); }));

  machine.SetState(Phase::Idle);  // the current state: nothing happens, although no transition leaves it
  machine.SetState(Phase::Run);
  machine.SetState(Phase::Run);  // a transition to itself is never taken
  // "01" means from 0 to 1. Both entries read state 1, so the change comes first, then the event,
  // then the callback.
  EXPECT_EQ(log, (std::vector<std::string>{"started 01 now 1", "callback now 1"}));

  try {
    machine.SetState(Phase::Idle);
    // Reached only if SetState did not throw.
    FAIL();
  } catch (const WrongTransitionException<Phase>& error) {
    // A plain enum is shown by its numbers; an ORVIK_ENUM type is shown by its names, as the Light
    // test checks.
    EXPECT_STREQ(error.what(), "Transition 1 -> 0 doesn't exist!");
  }
  EXPECT_EQ(machine.CurrentState(), Phase::Run);
  // The pair of states must be unique, so adding it again fails even with an empty callback.
  EXPECT_THROW(machine.AddTransition(Phase::Idle, Phase::Run, std::function<void()>()),
               TransitionExistsException<Phase>);
}

TEST(StateMachineTest, AHandlerThatFailsLeavesTheNewStateAndSkipsTheCallback) {
  StateMachine<int> machine(1);
  bool called = false;
  machine.AddTransition(1, 2, [&](const int&, const int&) { called = true; });
  // The exception leaves SetState after the state is set and before the callback runs, and nothing
  // is rolled back.
  machine.TransitionStarted.Add([](const int&, const int&) { throw std::runtime_error("handler"); });
  EXPECT_THROW(machine.SetState(2), std::runtime_error);
  EXPECT_EQ(machine.CurrentState(), 2);
  EXPECT_FALSE(called);
  // A plain int has no enumerators to pair up, so declaring all transitions is refused.
  EXPECT_THROW(machine.AddAllTransitions({}), generic::NotSupportedError);
}

}  // namespace
}  // namespace orvik::framework

#include "generic/enums/enums.h"

namespace orvik::framework {
namespace {

// Light has a negative value and Alias two names for one value; these affect the order and the
// uniqueness of the declared pairs.
ORVIK_ENUM(Light, std::int8_t, Off = 0, Red = 1, Green = -1)
ORVIK_ENUM(Alias, std::uint8_t, First = 0, Same = 0, Next = 1)

TEST(StateMachineTest, AddAllTransitionsDeclaresEveryPairInUnsignedOrder) {
  StateMachine<Light> machine(Light::Off);
  std::vector<std::string> taken;
  machine.AddAllTransitions([&](const Light& from, const Light& to) {
    taken.push_back(OrvikEnumTable(from).ToString(static_cast<int>(from)) + ">" +
                    OrvikEnumTable(to).ToString(static_cast<int>(to)));
  });
  // Green (-1) reads as the largest unsigned value, so its pairs come last; all six are declared.
  EXPECT_THROW(machine.AddTransition(Light::Green, Light::Red, std::function<void()>()),
               TransitionExistsException<Light>);
  machine.SetState(Light::Green);
  machine.SetState(Light::Red);
  EXPECT_EQ(taken, (std::vector<std::string>{"Off>Green", "Green>Red"}));

  try {
    StateMachine<Light>(Light::Off).SetState(Light::Green);
    FAIL();
  } catch (const WrongTransitionException<Light>& error) {
    EXPECT_STREQ(error.what(), "Transition Off -> Green doesn't exist!");
  }

  // Two names of one value give two entries, and so a repeated pair.
  StateMachine<Alias> aliases(Alias::First);
  // The throw undoes nothing, so the machine keeps the pairs added so far.
  EXPECT_THROW(aliases.AddAllTransitions({}), TransitionExistsException<Alias>);
  aliases.SetState(Alias::Next);  // declared before the repeat
}

}  // namespace
}  // namespace orvik::framework
