#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "app/support/headless_game.h"
#include "backend_sdk/sdk_main.h"
#include "backend_sdk/standalone/event_tracker.h"
#include "backend_sdk/standalone/sdk_stub.h"
#include "generic/json/json.h"
#include "local_server/server/database.h"
#include "model/stats/analytics.h"

namespace orvik::app {
namespace {

// The record the local server stored for an event, once it has arrived.
std::optional<generic::Json> StoredEvent(const testing::HeadlessGame& game, const std::string& name) {
  try {
    local_server::Database db(game.DataRoot() / "server" / "server.sqlite");
    auto row = db.Prepare("SELECT record FROM statistics WHERE event = ?");
    row.Bind(1, name);
    if (row.Step()) return generic::ParseJson(row.Text(0));
  } catch (const std::exception&) {
    // The server is writing: asked again at the next frame.
  }
  return std::nullopt;
}

TEST(AnalyticsToServer, AnEventOfTheRunningGameReachesTheBackendWithTheCommonProperties) {
  testing::HeadlessGame game;
  game.Start();
  ASSERT_TRUE(game.RunUntil([&] { return game.StartedUp(); }, 30));
  // Start-up's own events went the same road while the game started.
  ASSERT_TRUE(game.RunUntil([&] { return StoredEvent(game, "command_lnch").has_value(); }, 30));

  ostrel::SdkStub::Instance().GetEventTracker().SetAwait(std::chrono::milliseconds(20));
  generic::Json props = generic::Json::MakeObject();
  props.Set("value", 7);
  model::analytics::TrackEvent("services_probe", props, model::analytics::ShellTrackers);
  std::optional<generic::Json> record;
  ASSERT_TRUE(game.RunUntil([&] { return (record = StoredEvent(game, "services_probe")).has_value(); }, 30));
  const generic::Json& data = (*record)["data"];
  EXPECT_EQ(data["value"], generic::Json(7));
  EXPECT_TRUE(data["realm"].IsString());
  EXPECT_TRUE(data["account_first"].IsString());
  EXPECT_FALSE((*record)["uid"].AsString().empty());
}

// Events that wait for the backend to be ready belong to the game that tracked them: a game that ended
// first sends none of them to the next game's server, under the next game's player.
TEST(AnalyticsToServer, AnEventHeldBackByAGameThatEndedNeverReachesTheNextGamesServer) {
  {
    testing::HeadlessGame first(
        testing::HeadlessGame::Options{.dataRoot = testing::HeadlessGame::FreshFolder("first")});
    first.Start();
    ASSERT_FALSE(ostrel::SdkMain::Initialized()) << "the backend is not ready yet, so the event waits";
    model::analytics::TrackEvent("first_game_probe", generic::Json::MakeObject(),
                                 model::analytics::ShellTrackers);
    first.Runtime().Shutdown();
  }
  testing::HeadlessGame next(
      testing::HeadlessGame::Options{.dataRoot = testing::HeadlessGame::FreshFolder("next")});
  next.Start();
  ASSERT_TRUE(next.RunUntil([&] { return next.StartedUp(); }, 30));
  ASSERT_TRUE(next.RunUntil([&] { return StoredEvent(next, "command_lnch").has_value(); }, 30));
  // A probe of the next game's own, tracked now, reaches the server after anything held back before it.
  model::analytics::TrackEvent("next_game_probe", generic::Json::MakeObject(),
                               model::analytics::ShellTrackers);
  ASSERT_TRUE(next.RunUntil([&] { return StoredEvent(next, "next_game_probe").has_value(); }, 30));
  EXPECT_FALSE(StoredEvent(next, "first_game_probe").has_value())
      << "the last game's event under this player";
}

}  // namespace
}  // namespace orvik::app
