/*
 * The state machine is taken through starts, leaving requests, direct switches and failures, and
 * each run is compared with a journal of text lines. Contexts, the child container and the logger
 * callbacks write to that one journal, so their entries form a single order. The fixture resolves
 * the machine from a container and gives it two contexts and their transitions. Activation spans a
 * frame, so a test has to advance the application or the routine before the last entry appears. A
 * separate test covers values handed over between contexts.
 */
#include "framework/contexts/context_state_machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/container/container.h"
#include "framework/contexts/cross_context_storage.h"
#include "framework/core/logger.h"
#include "framework/support/test_application.h"

namespace orvik::framework {
namespace {

// At namespace scope because the logger callbacks are static functions with no fixture to write
// to. Tests clear it before they compare, so that entries do not carry over.
std::vector<std::string> journal;

class TestContext final : public IContext, public IDependent {
 public:
  TestContext(std::string type, bool once, std::vector<std::string> containers = {})
      : _type(std::move(type)), _once(once), _containers(std::move(containers)) {}

  generic::NotificationList<LeavingCondition>& LeavingContext() override { return _leaving; }
  std::vector<std::string> Containers() const override { return _containers; }
  bool InitializeOnce() const override { return _once; }
  const std::string& Type() const override { return _type; }
  void OnInjected() override { journal.push_back(_type + " injected"); }

  generic::Steps Initialize() override { return Record("initialize"); }
  // Activation takes one frame, so that a test sees it run over time.
  generic::Steps Activate() override {
    journal.push_back(_type + " activate");
    // Splits the step in two: the activate entry is written before the pause and the active entry
    // after it.
    co_yield generic::NextFrame{};
    journal.push_back(_type + " active");
  }
  generic::Steps Deactivate() override { return Record("deactivate"); }

  void Leave(LeavingCondition condition) { _leaving.Raise(std::move(condition)); }

 private:
  // The text is taken by value, so the coroutine keeps its own copy. A reference to the caller's
  // temporary string could dangle if the body ran after the call had returned.
  generic::Steps Record(std::string what) {
    journal.push_back(_type + " " + what);
    co_return;
  }

  std::string _type;
  bool _once;
  std::vector<std::string> _containers;
  generic::NotificationList<LeavingCondition> _leaving;
};

class Marker : public IDependent {
 public:
  // The entry shows when the child container is taken down, since Marker is registered there as a
  // standalone.
  void OnDispose() override { journal.push_back("child disposed"); }
};
class ChildContainer final : public Container {
 public:
  ChildContainer() {
    journal.push_back("child made");
    RegisterStandalone<Marker>();
  }
};

class ContextStateMachineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journal.clear();
    Logger::OnInfo.Add(&Info);
    Logger::OnError.Add(&Error);
    container.RegisterInstance<IGlobalContainer>(container)
        .RegisterInstance<IApplication>(app)
        .RegisterSingleton<IContextStateMachine, ContextStateMachine>()
        .RegisterChildContainer<ChildContainer>("Child");
    machine = container.Resolve<IContextStateMachine>();
    // Each transition gives the source, the target and the condition. Nowhere matches no context
    // and serves the failure case, while Menu to Menu has no condition and enters the same context
    // again.
    machine->Setup({&menu, &game},
                   {TransitionData("Menu", "Game", "play"), TransitionData("Game", "Menu", "quit"),
                    TransitionData("Game", "Nowhere", "lost"), TransitionData("Menu", "Menu", std::nullopt)});
  }
  void TearDown() override {
    // The lists are static and outlast the fixture, so callbacks left here would still be called
    // in later tests.
    Logger::OnInfo.Clear();
    Logger::OnError.Clear();
  }
  static void Info(std::string_view line) { journal.push_back("info " + std::string(line)); }
  static void Error(std::string_view line) { journal.push_back("error " + std::string(line)); }

  testing::TestApplication app;
  Container container;
  TestContext menu{"Menu", true};
  // False means that it is initialised at every entry, and Child is the container that comes and
  // goes with it.
  TestContext game{"Game", false, {"Child"}};
  IContextStateMachine* machine = nullptr;
};

TEST_F(ContextStateMachineTest, KickStartActivatesWithinTheCallAndLeavingRequestsFollowTransitions) {
  EXPECT_EQ(machine->CurrentContextType(), nullptr);
  machine->KickStart("Menu");
  // The call returns at the pause inside Activate, so the active entry is still missing. The next
  // frame completes it.
  EXPECT_EQ(journal, (std::vector<std::string>{"Menu injected", "Menu initialize", "Menu activate"}));
  app.Frame();
  journal.clear();

  menu.Leave("play");
  app.Frame();
  EXPECT_EQ(*machine->CurrentContextType(), "Game");
  // The old context is deactivated before the child container is made, and the child exists before
  // Game is injected.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"info <color=#7AEA98>ContextStateMachine/ResolveTransition</color>",
                                      "Menu deactivate", "child made", "Game injected", "Game initialize",
                                      "Game activate", "Game active"}));
  journal.clear();

  menu.Leave("play");  // the context left is no longer heard
  game.Leave("jump");  // no transition
  // Here a transition is found, so the info line is written before the lookup of Nowhere fails.
  // For jump the search itself fails, so its error stands alone.
  game.Leave("lost");  // a transition to a context that does not exist
  EXPECT_EQ(journal, (std::vector<std::string>{
                         "error transition from Game with condition jump is null!",
                         "info <color=#7AEA98>ContextStateMachine/ResolveTransition</color>",
                         "error Can't find next screen for transition: From \"Game\" to \"Nowhere\" "
                         "witn condition \"lost\""}));
  journal.clear();

  // Back to a context initialised once: Activate alone. The game context's child goes with it.
  game.Leave("quit");
  app.Frame();
  // No injected or initialize entry for Menu, which already had both at the start.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"info <color=#7AEA98>ContextStateMachine/ResolveTransition</color>",
                                      "Game deactivate", "child disposed", "Menu activate", "Menu active"}));
  journal.clear();
  menu.Leave(std::nullopt);  // an absent condition matches an absent one: leave and enter again
  app.Frame();
  EXPECT_EQ(journal.back(), "Menu active");
}

TEST_F(ContextStateMachineTest, SwitchAndItsFailures) {
  auto start = generic::Routine::Run(machine->KickStartRoutine("Game"));
  EXPECT_FALSE(start->IsFinished());
  start->MoveNext();
  EXPECT_TRUE(start->IsFinished());
  journal.clear();

  // Make only prepares the routine, so the exception appears at the first MoveNext and not on this
  // line.
  auto missing = generic::Routine::Make(machine->Switch("Missing"));
  EXPECT_THROW(missing->MoveNext(), std::runtime_error);
  // The unknown target is noticed before Game is deactivated, so the machine stays where it was
  // and the journal stays empty.
  EXPECT_EQ(*machine->CurrentContextType(), "Game");
  EXPECT_TRUE(journal.empty());

  auto toMenu = generic::Routine::Run(machine->Switch("Menu"));
  while (toMenu->MoveNext()) {
  }
  // This is the first entry into Menu in this test, so it is injected and initialised even though
  // it is a context initialised once.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"Game deactivate", "child disposed", "info switch: Game, Menu",
                                      "Menu injected", "Menu initialize", "Menu activate", "Menu active"}));
  EXPECT_THROW(generic::Routine::Run(machine->KickStartRoutine("Nobody")), std::runtime_error);
}

TEST(CrossContextStorageTest, ValuesAreHandedOverOnce) {
  journal.clear();
  Logger::OnError.Add([](std::string_view line) { journal.emplace_back(line); });
  CrossContextStorage storage;
  storage.Store("level", 1);
  storage.Store("level", 2);
  // Asking for the wrong type throws and leaves the value in place, so the correct request below
  // still succeeds. It returns 2 because the second Store replaced the first, and it removes the
  // key.
  EXPECT_THROW(storage.Fetch<std::string>("level"), std::bad_any_cast);
  EXPECT_TRUE(storage.HasValue("level"));
  EXPECT_EQ(storage.Fetch<int>("level"), 2);
  EXPECT_FALSE(storage.HasValue("level"));
  // A missing key gives a default value, 0 for int, and one logged error instead of an exception.
  EXPECT_EQ(storage.Fetch<int>("level"), 0);
  EXPECT_EQ(journal, (std::vector<std::string>{"CrossContextStorage doesn't have the key 'level'"}));
  Logger::OnError.Clear();
}

}  // namespace
}  // namespace orvik::framework
