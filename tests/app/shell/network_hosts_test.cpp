#include "app/shell/network_hosts.h"

#include <gtest/gtest.h>

#include "generic/time/clock.h"
#include "model/time/date_time_provider.h"

namespace orvik::app {
namespace {

using generic::DateTime;

// The game's server clock, as far as the progress sync reads it.
struct ServerClock final : model::IDateTimeProvider {
  bool initialized = false;
  DateTime server{2030, 5, 6, 7, 8, 9};
  bool Initialized() const override { return initialized; }
  DateTime OnlineSyncTime() const override { return server; }
  float GetTimeSinceSessionStart() const override { return 12.5F; }
  float GetTimeSinceLoadComplete() const override { return 3.25F; }
  DateTime FirstSessionTime() const override { return {}; }
  DateTime StartSessionTime() const override { return {}; }
};

// The progress events and their headers carry the game's server time and session clocks once the game
// has them, and the wall clock with zero clocks before.
TEST(GameValidationHostTest, ReadsTheGamesClocksOnceTheyExist) {
  generic::VirtualClock wall(DateTime(2024, 1, 1));
  ServerClock server;
  const model::IDateTimeProvider* provider = nullptr;
  GameValidationHost host(wall, [&] { return provider; });

  EXPECT_EQ(host.OnlineSyncTime(), wall.UtcNow());
  EXPECT_EQ(host.TimeSinceSessionStart(), 0);
  EXPECT_EQ(host.TimeSinceLoadComplete(), 0);

  provider = &server;
  // No server time has arrived yet: the wall clock still serves, but the session clocks run.
  EXPECT_EQ(host.OnlineSyncTime(), wall.UtcNow());
  EXPECT_EQ(host.TimeSinceSessionStart(), 12.5F);
  EXPECT_EQ(host.TimeSinceLoadComplete(), 3.25F);

  server.initialized = true;
  EXPECT_EQ(host.OnlineSyncTime(), server.server);
}

TEST(GameValidationHostTest, WithoutAGameTimeSourceTheWallClockServes) {
  generic::VirtualClock wall(DateTime(2024, 1, 1));
  GameValidationHost host(wall);
  EXPECT_EQ(host.OnlineSyncTime(), wall.UtcNow());
  EXPECT_EQ(host.TimeSinceSessionStart(), 0);
}

}  // namespace
}  // namespace orvik::app
