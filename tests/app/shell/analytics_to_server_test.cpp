#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/support/headless_game.h"
#include "app/support/stored_events.h"
#include "backend_sdk/sdk_main.h"
#include "backend_sdk/standalone/event_tracker.h"
#include "backend_sdk/standalone/sdk_stub.h"
#include "engine/settings/build_settings.h"
#include "generic/json/json.h"
#include "local_server/server/database.h"
#include "local_server/server/local_server.h"
#include "model/stats/analytics.h"
#include "platform/system/log.h"

namespace orvik::app {
namespace {

using testing::StoredEvent;

// The warnings and errors logged while it is installed, from any thread.
class LogLines final : public platform::LogSink {
 public:
  void Write(const platform::LogMessage& message) override {
    if (message.type == platform::LogType::Log) return;
    std::lock_guard lock(_mutex);
    _lines.push_back(message.text);
  }
  std::vector<std::string> Containing(std::string_view part) const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> found;
    for (const auto& line : _lines)
      if (line.find(part) != std::string::npos) found.push_back(line);
    return found;
  }

 private:
  mutable std::mutex _mutex;
  std::vector<std::string> _lines;
};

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

// A bootstrap that keeps failing, as one timed out on a stalled machine does, leaves the backend's
// address and the application's token unknown: its events wait for them rather than going to the
// build's fixed address, which every game on the machine shares, and reach the game's own server once
// the bootstrap has answered.
TEST(AnalyticsToServer, EventsOfAFailingBootstrapWaitForTheBackendItNames) {
  auto lines = std::make_shared<LogLines>();
  platform::EngineLog::AddSink(lines);
  struct Removed {
    std::shared_ptr<LogLines> sink;
    ~Removed() { platform::EngineLog::RemoveSink(sink); }
  } removed{lines};
  testing::HeadlessGame game;
  game.Start();
  const std::string server = game.Runtime().Server()->BaseUrl();
  engine::Settings::OverrideBootstrapUrl = server + "/withheld";
  ASSERT_TRUE(game.RunUntil([] { return ostrel::SdkMain::Initialized(); }, 30));
  // Later batches go out at once rather than after ten seconds of gathering; one begun already
  // gathers for its ten seconds, so the bootstrap fails for longer than that.
  ostrel::SdkStub::Instance().GetEventTracker().SetAwait(std::chrono::milliseconds(20));
  const auto initialized = std::chrono::steady_clock::now();
  ASSERT_TRUE(game.RunUntil(
      [&] {
        return lines->Containing("[BootstrapTask] Failed").size() >= 3 &&
               std::chrono::steady_clock::now() - initialized > std::chrono::seconds(11);
      },
      60));
  EXPECT_EQ(lines->Containing("statistic event"), std::vector<std::string>{})
      << "a batch went out before the backend was known";

  engine::Settings::OverrideBootstrapUrl = server + "/bootstrap";
  ASSERT_TRUE(game.RunUntil([&] { return game.StartedUp(); }, 60));
  ASSERT_TRUE(game.RunUntil([&] { return StoredEvent(game, "load_bootstrap_failed").has_value(); }, 30))
      << "the failed attempts' events were kept for the backend";
  EXPECT_EQ(lines->Containing("statistic event"), std::vector<std::string>{});
}

}  // namespace
}  // namespace orvik::app
