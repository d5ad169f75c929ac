#include <gtest/gtest.h>

#include <memory>

#include "app/absent/quiet_loader.h"
#include "app/shell/clicker_application.h"
#include "app/shell/clicker_facade.h"
#include "app/shell/entry_point.h"
#include "app/support/headless_game.h"
#include "app/support/startup_fixture.h"
#include "engine/settings/build_settings.h"
#include "framework/container/container.h"
#include "local_server/backend/backend_routes.h"
#include "local_server/game/game_routes.h"
#include "local_server/server/local_server.h"

namespace orvik::app {
namespace {

// The local server; with `rubbish`, requests to that path are answered with text that is not JSON.
std::unique_ptr<local_server::LocalServer> MakeServer(const std::filesystem::path& data, int port,
                                                      const generic::IClock* clock,
                                                      std::string rubbish = {}) {
  local_server::ServerSettings settings;
  settings.dataFolder = data;
  settings.contentFolder = std::filesystem::current_path() / "content_server";
  settings.contentKey = engine::Settings::S().ContentKey;
  settings.appToken = "gloomdelver-local";
  settings.port = port;
  settings.clock = clock;
  local_server::RouteTable routes;
  if (!rubbish.empty()) {
    routes.Add("POST", rubbish, [](const local_server::ServerRequest&, local_server::RouteContext&) {
      local_server::ServerResponse response;
      response.body = "<html>gateway says hello</html>";
      response.contentType = "text/html";
      return response;
    });
  }
  local_server::backend::InstallBackend(routes);
  local_server::game::InstallGame(routes);
  return std::make_unique<local_server::LocalServer>(std::move(settings), std::move(routes));
}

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
      [&] { return main() && main()->Resolve<absent::QuietLoader>()->ErrorsShown() >= 2; }, 30));
  EXPECT_FALSE(game.StartedUp());
  broken->Stop();
  broken.reset();

  auto server = MakeServer(data, port, &serverClock);
  server->Start();
  EXPECT_TRUE(game.RunUntil([&] { return game.StartedUp(); }, 30));
  game.Runtime().Shutdown();
  server->Stop();
}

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

}  // namespace
}  // namespace orvik::app
