#include <gtest/gtest.h>

#include <memory>

#include "app/shell/entry_point.h"
#include "app/support/headless_game.h"
#include "engine/settings/build_settings.h"
#include "local_server/backend/backend_routes.h"
#include "local_server/game/game_routes.h"
#include "local_server/server/local_server.h"

namespace orvik::app {
namespace {

std::unique_ptr<local_server::LocalServer> MakeServer(const std::filesystem::path& data, int port,
                                                      const generic::IClock* clock) {
  local_server::ServerSettings settings;
  settings.dataFolder = data;
  settings.contentFolder = std::filesystem::current_path() / "content_server";
  settings.contentKey = engine::Settings::S().ContentKey;
  settings.appToken = "gloomdelver-local";
  settings.port = port;
  settings.clock = clock;
  local_server::RouteTable routes;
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

}  // namespace
}  // namespace orvik::app
