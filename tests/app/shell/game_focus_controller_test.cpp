#include "app/shell/game_focus_controller.h"

#include <gtest/gtest.h>

#include "engine/split/platform_split.h"
#include "framework/container/container.h"
#include "framework/core/application.h"
#include "generic/handlers/notification_list.h"
#include "generic/routines/routine_executor.h"
#include "generic/time/clock.h"
#include "model/events/global_events.h"
#include "net/session/online_controller.h"

namespace orvik::app {
namespace {

using model::GlobalEvents;

struct Online final : net::IOnlineController {
  bool connected = true;
  bool Connected() const override { return connected; }
  void Connect() override { connected = true; }
  void Disconnect() override { connected = false; }
  std::int32_t SessionsCounter() const override { return 0; }
};

// Only the keyboard flag matters to these tests. Focus, Pause and DelayedQuit share one list, so
// raising one would reach the handlers of all three, and a routine passed to StartRoutine is
// dropped; only those given to the fixture's runner can advance.
struct Keyboard final : framework::IApplication {
  bool shown = false;
  generic::NotificationList<>& DrawGizmos() override { return none; }
  generic::NotificationList<bool>& Focus() override { return flag; }
  generic::NotificationList<bool>& Pause() override { return flag; }
  generic::NotificationList<>& Quit() override { return none; }
  generic::NotificationList<bool>& DelayedQuit() override { return flag; }
  bool AllowQuit() const override { return true; }
  void SetAllowQuit(bool) override {}
  generic::NotificationList<float>& Updated() override { return frame; }
  void Stop(const void*) override {}
  void Resume(const void*) override {}
  bool TouchKeyboardIsShown() const override { return shown; }
  void StartRoutine(generic::Steps) override {}
  generic::NotificationList<> none;
  generic::NotificationList<bool> flag;
  generic::NotificationList<float> frame;
};

struct Stops : generic::Tracked {
  std::vector<std::string> reasons;
  void OnStopped(model::StopArgs args) { reasons.push_back(args.reason); }
};

class GameFocusControllerTest : public ::testing::Test {
 protected:
  GameFocusControllerTest() {
    // The platform is static state, so it is set before the controller is resolved and set again
    // in the destructor, or GPlay would carry over into later tests of the same process.
    engine::SplitBase::SetPlatform(engine::Platform::GPlay);
    container.RegisterInstance<framework::IGlobalContainer>(container)
        .RegisterInstance<framework::IFactoryContainer>(container)
        .RegisterSingleton<framework::INotifier<framework::IGlobalEvent>,
                           framework::Notifier<framework::IGlobalEvent>>()
        .RegisterInstance<framework::IApplication>(app)
        .RegisterInstance<generic::IRoutineExecutor>(runner)
        .RegisterInstance<net::IOnlineController>(online)
        .RegisterInstance<generic::IClock>(clock)
        .RegisterSingleton<GameFocusController>();
    focus = container.Resolve<GameFocusController>();
    global = container.Resolve<framework::INotifier<framework::IGlobalEvent>>();
    global->Subscribe<GlobalEvents::GameStopped>(&stops, &Stops::OnStopped);
  }
  ~GameFocusControllerTest() override {
    // The container is declared first and so destroyed last, after the app, clock, runner and
    // connection it was given. Disposing of it here lets go of its singletons while those still
    // exist.
    container.Dispose();
    engine::SplitBase::SetPlatform(engine::Platform::SelfStandalone);
  }
  // The clock moves between the two events, so the controller can see the absence as exactly the
  // given span. Nothing else steps the runner, so a routine started by the return gets three steps
  // before the test looks.
  void AwayAndBack(generic::TimeSpan away) {
    global->Notify<GlobalEvents::GamePausedOrLostFocus>(true);
    clock.Advance(away);
    global->Notify<GlobalEvents::GameUnpausedOrGainedFocus>();
    for (int i = 0; i < 3; ++i) runner.Step();
  }

  framework::Container container;
  generic::VirtualClock clock{generic::DateTime(2026, 1, 5, 12, 0)};
  generic::RoutineRunner runner;
  Online online;
  Keyboard app;
  Stops stops;
  GameFocusController* focus = nullptr;
  framework::INotifier<framework::IGlobalEvent>* global = nullptr;
};

TEST_F(GameFocusControllerTest, WithoutAThresholdEveryReturnStopsTheGameForARestore) {
  AwayAndBack(generic::TimeSpan::FromSeconds(1));
  // Comparing the whole list also proves that one return gives one stop, not several.
  EXPECT_EQ(stops.reasons, std::vector<std::string>{"FocusRestoring"});
  EXPECT_FALSE(focus->Restoring());
}

// Each half blocks the restore by one condition alone: first the keyboard is up with the session
// connected, then it is closed with the session gone. Five hours is far beyond the one second that
// does cause a stop above, so a short absence can't explain the empty list.
TEST_F(GameFocusControllerTest, NoRestoreWithTheKeyboardOpenOrWithoutASession) {
  app.shown = true;
  AwayAndBack(generic::TimeSpan::FromHours(5));
  app.shown = false;
  online.connected = false;
  AwayAndBack(generic::TimeSpan::FromHours(5));
  EXPECT_TRUE(stops.reasons.empty());
}

}  // namespace
}  // namespace orvik::app
