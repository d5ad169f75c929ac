/*
 * Runs ProcessSaveTask to its end against hand-written fakes for the session, the connection and
 * the error display. The fake session yields a save only from a chosen start on, so the task has
 * to show the error and start the session again until one reads. The test then checks the errors
 * shown, the number of starts and the final state of each fake.
 */
#include <gtest/gtest.h>

#include "app/composition/hidden_spinner.h"
#include "app/startup/session_tasks.h"
#include "app/support/recorded_events.h"
#include "framework/container/container.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_execute.h"
#include "model/events/event_groups.h"
#include "model/networking/error_handler.h"
#include "model/profiles/progress_profile.h"
#include "model/save/game_save.h"
#include "net/session/clicker_session_controller.h"
#include "net/session/common_session_controller.h"
#include "net/session/online_controller.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::app {
namespace {

// A session whose save reads only from a given start on.
struct Sessions final : net::ICommonSessionController, net::IClickerSessionController {
  // Counts the calls of StartSessionRoutine. The test presets it to 1 for the start that came
  // before the task.
  int starts = 0;
  int readableFrom = 1;
  std::optional<model::GameSave> save;
  bool applied = false;

  generic::DateTime SessionStartTime() const override { return {}; }
  bool IsFirstSession() const override { return false; }
  bool IsFirstProfile() const override { return false; }
  std::int32_t Seed() const override { return 1; }
  bool SessionStarted() const override { return starts > 0; }
  // The count goes up before the comparison. With starts at 1 and readableFrom at 3, the first
  // call makes it 2 and leaves the save empty, and the second makes it 3 and fills it. The error
  // handler is never called: the start itself succeeds and only the save is missing.
  generic::Steps StartSessionRoutine(bool, ErrorHandler) override {
    ++starts;
    if (starts >= readableFrom) save = model::GameSave();
    co_return;
  }
  void UpdateSessionData(generic::Json) override {}

  // Null is how an unreadable save appears to the task. Otherwise the pointer leads into this
  // object and must not outlive it.
  const model::GameSave* GameSave() const override { return save ? &*save : nullptr; }
  const model::GoldData& OfflineGold() const override { return gold; }
  void SetOfflineGold(const model::GoldData& value) override { gold = value; }
  void ApplySessionData() override { applied = true; }
  std::shared_ptr<net::ValidationTask> SessionValidation(std::vector<net::ValidationEvent>) override {
    return nullptr;
  }
  model::PaymentType BasePaymentType() const override { return model::PaymentType::Default; }
  model::GoldData gold;
};

struct Online final : net::IOnlineController {
  bool connected = false;
  bool Connected() const override { return connected; }
  void Connect() override { connected = true; }
  void Disconnect() override { connected = false; }
  std::int32_t SessionsCounter() const override { return 0; }
};

// Keeps the text of each shown error and finishes at once, so the task goes on without a player. A
// missing text is kept as an empty string, so the size still counts the calls.
struct Errors final : model::IErrorHandler {
  std::vector<std::string> shown;
  generic::Steps HandleError(model::NetworkingException) override { co_return; }
  generic::Steps ShowError(std::optional<model::NetworkingException>,
                           std::optional<std::string> text) override {
    shown.push_back(text.value_or(""));
    co_return;
  }
  generic::Steps ShowBanned(model::NetworkingException) override { co_return; }
};

TEST(ProcessSaveTask, ASaveThatDoesNotReadIsShownAndTheSessionStartedAgainBeforeAnythingConnects) {
  testing::RecordedEvents events;
  Sessions sessions;
  sessions.starts = 1;
  sessions.readableFrom = 3;
  Online online;
  Errors errors;
  composition::HiddenSpinner spinner;
  // Declared after the fakes and so destroyed before them, since it is given references to them.
  framework::Container container;
  // The container registers itself under two interfaces, and one Sessions object stands behind
  // both session interfaces, so the save and the applied flag belong to the same session whichever
  // interface is used.
  container.RegisterInstance<framework::IFactoryContainer>(container)
      .RegisterInstance<framework::IGlobalContainer>(container)
      .RegisterSingleton<framework::INotifier<model::INetworkingEvent>,
                         framework::Notifier<model::INetworkingEvent>>()
      .RegisterInstance<net::IClickerSessionController>(sessions)
      .RegisterInstance<net::ICommonSessionController>(sessions)
      .RegisterInstance<net::IOnlineController>(online)
      .RegisterSingleton<model::IProgressProfile, model::ProgressProfile>()
      .RegisterInstance<ui::ISpinner>(spinner)
      .RegisterInstance<model::IErrorHandler>(errors);
  ProcessSaveTask task;
  container.BuildUp(task);

  auto routine = generic::Routine::Make(task.Run(std::make_shared<TaskArguments>()));
  generic::RoutineExecute::RunToEnd(*routine);

  // One error for start 1 and one for start 2, while start 3 reads. It is an ASSERT because the
  // next line indexes the list.
  ASSERT_EQ(errors.shown.size(), 2u);
  EXPECT_NE(errors.shown[0].find("could not be read"), std::string::npos);
  EXPECT_EQ(sessions.starts, 3);
  EXPECT_TRUE(sessions.applied);
  EXPECT_TRUE(online.connected);
  EXPECT_FALSE(spinner.IsActive());
  EXPECT_NE(events.Find("save_finished"), nullptr);
  // Disposed by hand while the fakes are still alive.
  container.Dispose();
}

}  // namespace
}  // namespace orvik::app
