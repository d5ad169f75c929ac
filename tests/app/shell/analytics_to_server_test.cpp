#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "app/support/headless_game.h"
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

}  // namespace
}  // namespace orvik::app
