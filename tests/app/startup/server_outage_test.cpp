#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>

#include "app/composition/quiet_loader.h"
#include "app/shell/clicker_application.h"
#include "app/shell/clicker_facade.h"
#include "app/shell/entry_point.h"
#include "app/support/headless_game.h"
#include "app/support/startup_fixture.h"
#include "app/support/test_server.h"
#include "framework/container/container.h"
#include "generic/routines/routine_executor.h"
#include "local_server/server/local_server.h"
#include "model/networking/networking_params.h"
#include "net/sync/validation_controller.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/widgets/button.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::app {
namespace {

using testing::MakeServer;

// With the server down at the first step, start-up shows the error, tries again, and finishes once
// the server is back.
TEST(ServerOutage, StartUpRetriesBehindTheErrorAndFinishesOnceTheServerIsBack) {
  auto data = testing::HeadlessGame::FreshFolder("server");
  generic::VirtualClock serverClock(generic::DateTime(2026, 1, 5, 12, 0));
  auto probe = MakeServer(data, 0, &serverClock);
  int port = probe->Start();
  probe->Stop();
  probe.reset();

  testing::HeadlessGame game({.serverUrl = "http://127.0.0.1:" + std::to_string(port)});
  game.Start();
  ASSERT_TRUE(game.RunUntil(
      [&] { return game.Runtime().EntryPoint() && game.Runtime().EntryPoint()->ErrorsShown() >= 2; }, 30));
  EXPECT_FALSE(game.StartedUp());

  auto server = MakeServer(data, port, &serverClock);
  server->Start();
  EXPECT_TRUE(game.RunUntil([&] { return game.StartedUp(); }, 30));
  game.Runtime().Shutdown();
  server->Stop();
}

// A session reply that is not JSON is a failed attempt: it is shown, and a good reply later ends it.
TEST(ServerOutage, ASessionReplyOfRubbishIsShownAndRetriedUntilTheServerAnswersProperly) {
  auto data = testing::HeadlessGame::FreshFolder("server");
  generic::VirtualClock serverClock(generic::DateTime(2026, 1, 5, 12, 0));
  auto broken = MakeServer(data, 0, &serverClock, "/api/session");
  int port = broken->Start();

  testing::HeadlessGame game({.serverUrl = "http://127.0.0.1:" + std::to_string(port)});
  game.Start();
  auto main = [&]() -> framework::Container* {
    auto* application = game.Runtime().Application();
    return application && application->Facade() ? application->Facade()->GlobalContainer() : nullptr;
  };
  ASSERT_TRUE(game.RunUntil(
      [&] { return main() && main()->Resolve<composition::QuietLoader>()->ErrorsShown() >= 2; }, 30));
  EXPECT_FALSE(game.StartedUp());
  broken->Stop();
  broken.reset();

  auto server = MakeServer(data, port, &serverClock);
  server->Start();
  EXPECT_TRUE(game.RunUntil([&] { return game.StartedUp(); }, 30));
  game.Runtime().Shutdown();
  server->Stop();
}

// Another process of this machine has spent its registrations of ten minutes before the new player's
// first start: the registration is refused, shown and asked for again, and the game starts up once the
// share gives one back, less than a second later, where its window kept him out for ten minutes.
TEST(ServerOutage, AFirstStartBesideAStrangerWhoSpentTheMachinesRegistrationsStartsUpWithinSeconds) {
  auto data = testing::HeadlessGame::FreshFolder("server");
  generic::VirtualClock serverClock(generic::DateTime(2026, 1, 5, 12, 0));
  auto server = MakeServer(data, 0, &serverClock);
  const int port = server->Start();
  httplib::Client stranger("127.0.0.1", port);
  int spent = 0;
  for (int status = 201; status == 201 && spent <= 1500;) {
    auto reply = stranger.Post("/api/v2/profile/register", {{"x-app-token", "gloomdelver-local"}}, "{}",
                               "application/json");
    ASSERT_TRUE(reply);
    status = reply->status;
    if (status == 201) ++spent;
  }
  ASSERT_EQ(spent, 1500) << "the machine's share of ten minutes";

  testing::HeadlessGame game({.serverUrl = "http://127.0.0.1:" + std::to_string(port)});
  game.Start();
  auto errorsShown = [&] {
    int shown = game.Runtime().EntryPoint() ? game.Runtime().EntryPoint()->ErrorsShown() : 0;
    auto* application = game.Runtime().Application();
    if (application && application->Facade() && application->Facade()->GlobalContainer())
      shown += application->Facade()->GlobalContainer()->Resolve<composition::QuietLoader>()->ErrorsShown();
    return shown;
  };
  ASSERT_TRUE(game.RunUntil([&] { return errorsShown() >= 2; }, 30))
      << "the refusal is shown, and asked again";
  EXPECT_FALSE(game.StartedUp());
  serverClock.Advance(generic::TimeSpan::FromSeconds(1));
  EXPECT_TRUE(game.RunUntil([&] { return game.StartedUp(); }, 30));
  game.Runtime().Shutdown();
  server->Stop();
}

// A server that answers one step of start-up with rubbish: the player sees the error, and start-up
// finishes once the server answers that step properly again.
struct Step {
  const char* name;
  const char* route;
};

class RubbishAtAStep : public ::testing::TestWithParam<Step> {};

TEST_P(RubbishAtAStep, IsShownAndStartUpFinishesOnceTheServerAnswersProperly) {
  auto data = testing::HeadlessGame::FreshFolder("server");
  generic::VirtualClock serverClock(generic::DateTime(2026, 1, 5, 12, 0));
  auto broken = MakeServer(data, 0, &serverClock, GetParam().route);
  int port = broken->Start();

  testing::HeadlessGame game({.serverUrl = "http://127.0.0.1:" + std::to_string(port)});
  game.Start();
  // Before the game's container exists the entry point shows the errors, then the loading screen.
  auto errorsShown = [&] {
    int shown = game.Runtime().EntryPoint() ? game.Runtime().EntryPoint()->ErrorsShown() : 0;
    auto* application = game.Runtime().Application();
    if (application && application->Facade() && application->Facade()->GlobalContainer())
      shown += application->Facade()->GlobalContainer()->Resolve<composition::QuietLoader>()->ErrorsShown();
    return shown;
  };
  ASSERT_TRUE(game.RunUntil([&] { return errorsShown() >= 2; }, 30)) << "the error is shown, and shown again";
  EXPECT_FALSE(game.StartedUp());
  broken->Stop();
  broken.reset();

  auto server = MakeServer(data, port, &serverClock);
  server->Start();
  EXPECT_TRUE(game.RunUntil([&] { return game.StartedUp(); }, 30));
  game.Runtime().Shutdown();
  server->Stop();
}

INSTANTIATE_TEST_SUITE_P(ServerOutage, RubbishAtAStep,
                         ::testing::Values(Step{"Bootstrap", "POST /bootstrap(?:/.*)?"},
                                           Step{"Register", "POST /api/v2/profile/register"},
                                           Step{"Login", "POST /api/v2/profile"},
                                           Step{"ContentList", "GET (?:/api)?/remote_assets"},
                                           Step{"ContentFile", "GET /content/.*"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A server that takes the connection and never answers fails the attempt once the request's time-out
// has passed: the error is shown, and start-up finishes once the server answers again.
TEST(ServerOutage, AHungServerIsShownAfterTheTimeOutAndStartUpFinishesOnceItAnswers) {
  auto data = testing::HeadlessGame::FreshFolder("server");
  generic::VirtualClock serverClock(generic::DateTime(2026, 1, 5, 12, 0));
  auto hung = std::make_unique<testing::SilentListener>();
  const int port = hung->Port();

  testing::HeadlessGame game({.serverUrl = hung->BaseUrl()});
  game.Start();
  ASSERT_TRUE(game.RunUntil(
      [&] { return game.Runtime().EntryPoint() && game.Runtime().EntryPoint()->ErrorsShown() >= 1; }, 60));
  EXPECT_FALSE(game.StartedUp());

  hung.reset();
  auto server = MakeServer(data, port, &serverClock);
  server->Start();
  EXPECT_TRUE(game.RunUntil([&] { return game.StartedUp(); }, 60));
  game.Runtime().Shutdown();
  server->Stop();
}

// A server that stops during play fails the next request: the game shows the no-connection popup, and
// its button, pressed once the server is back, opens a new session and the game carries on.
TEST(ServerOutage, AServerStoppedDuringPlayShowsTheNoConnectionPopupWhoseButtonReconnects) {
  auto data = testing::HeadlessGame::FreshFolder("server");
  generic::VirtualClock serverClock(generic::DateTime(2026, 1, 5, 12, 0));
  const int port = testing::SilentListener().Port();
  testing::HeadlessGame game({.serverUrl = "http://127.0.0.1:" + std::to_string(port)});
  game.Start();
  auto server = MakeServer(data, port, &serverClock);
  server->Start();
  ASSERT_TRUE(game.RunUntil([&] { return game.StartedUp(); }, 60));
  auto* main = game.Runtime().Application()->Facade()->GlobalContainer();
  auto* popups = main->Resolve<ui::IPopupManager>();
  auto* params = main->Resolve<model::NetworkingParams>();
  const std::string session = params->SessionId;

  server->Stop();
  server.reset();
  // The progress sync's next package meets the stopped server.
  main->Resolve<generic::IRoutineExecutor>()->StartRoutine(
      main->Resolve<net::IValidationController>()->Flush(false, nullptr, true));
  ASSERT_TRUE(game.RunUntil([&] { return dynamic_cast<ui::MessagePopup*>(popups->OpenedPopup()); }, 60));

  server = MakeServer(data, port, &serverClock);
  server->Start();
  platform::Button* reconnect = nullptr;
  for (auto* button : popups->OpenedPopup()->OwnerNode().GetComponentsInChildren<platform::Button>())
    if (button->OwnerNode().Name() == "_closeButton") reconnect = button;
  ASSERT_NE(reconnect, nullptr);
  game.Host().Tap(platform::RectTransform::Of(reconnect->OwnerNode()).WorldBounds().Center());
  EXPECT_TRUE(game.RunUntil([&] { return game.StartedUp() && params->SessionId != session; }, 60));
  EXPECT_FALSE(popups->AnyPopupVisible());
  game.Runtime().Shutdown();
  server->Stop();
}

}  // namespace
}  // namespace orvik::app
