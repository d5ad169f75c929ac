#include "framework/commands/base_command.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/container/container.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_executor.h"

namespace orvik::framework {
namespace {

struct ITestEvent : IEventGroup {};
struct Start : Event<ITestEvent, int> {};

// Holds a callback for later, as a popup does.
struct Popup {
  generic::Handler<bool> onClose;
};

class SwitchCommand final : public Command<int> {
 public:
  DEPENDENCY(generic::IRoutineExecutor, Executor);
  DEPENDENCY(Popup, Dialog);
  static inline int alive = 0;
  static inline SwitchCommand* current = nullptr;
  SwitchCommand() { ++alive; }
  ~SwitchCommand() override {
    --alive;
    if (current == this) current = nullptr;
  }

  void Execute(int frames) override {
    current = this;
    _routine = Executor->StartRoutine(Retained(Run(frames)));
    Dialog->onClose = Retained(&SwitchCommand::OnClosed);
  }
  // Stops its own routine, which held the last reference, and then goes on using its members.
  void Interrupt() {
    Executor->StopRoutine(_routine);
    _routine.reset();
    interrupted = true;
  }
  bool interrupted = false;
  bool closed = false;

 private:
  generic::Steps Run(int frames) {
    for (int i = 0; i < frames; ++i) co_yield generic::NextFrame{};
  }
  void OnClosed(bool) { closed = true; }

  std::shared_ptr<generic::IRoutine> _routine;
};

class CommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    container.RegisterInstance<IGlobalContainer>(container)
        .RegisterInstance<generic::IRoutineExecutor>(executor)
        .RegisterInstance(popup)
        .RegisterSingleton<INotifier<ITestEvent>, Notifier<ITestEvent>>();
    notifier = container.Resolve<INotifier<ITestEvent>>();
    notifier->Bind<Start, SwitchCommand>();
  }
  void TearDown() override {
    executor.StopAll();
    popup.onClose = nullptr;
    ReleaseDeferred();
    EXPECT_EQ(SwitchCommand::alive, 0);
  }

  generic::RoutineRunner executor;
  Popup popup;
  Container container;
  INotifier<ITestEvent>* notifier = nullptr;
};

TEST_F(CommandTest, ACommandLivesUntilItsRoutineEndsAndItsCallbackIsDropped) {
  notifier->Notify<Start>(2);
  ASSERT_EQ(SwitchCommand::alive, 1);
  SwitchCommand* command = SwitchCommand::current;
  executor.Step();
  executor.Step();  // the routine ends here
  ReleaseDeferred();
  EXPECT_EQ(SwitchCommand::alive, 1);  // the popup's callback still holds it

  popup.onClose(true);
  EXPECT_TRUE(command->closed);
  popup.onClose = nullptr;
  EXPECT_EQ(SwitchCommand::alive, 1);  // released at the next safe point, not inside the drop
  ReleaseDeferred();
  EXPECT_EQ(SwitchCommand::alive, 0);
}

TEST_F(CommandTest, ACommandThatStopsItsOwnRoutineSurvivesTheCall) {
  notifier->Notify<Start>(100);
  popup.onClose = nullptr;
  SwitchCommand* command = SwitchCommand::current;
  command->Interrupt();  // under the sanitizer, a command freed inside the call would be caught here
  EXPECT_TRUE(command->interrupted);
  ReleaseDeferred();
  EXPECT_EQ(SwitchCommand::alive, 0);
}

}  // namespace
}  // namespace orvik::framework
