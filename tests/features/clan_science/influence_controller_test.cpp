/*
 * Checks how the arena's lock, its skip price and the payment for a skip follow from the influence
 * record. The record enters either through a server answer, fed to the request callbacks, or
 * through a session notification, and is read back from the controller and the clan profile. Two
 * clocks are involved: the server's decides whether the lock and the day have passed, the device's
 * gives the time of the local notification. The controller needs its dependencies set before
 * OnInjected and is disposed while they still exist.
 */
#include "features/clan_science/influence_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "../support/service_fakes.h"
#include "config/arena/clan_arena_config.h"
#include "framework/events/notifier.h"
#include "generic/time/clock.h"
#include "model/clans/clan_profile.h"
#include "model/events/influence_events.h"
#include "model/events/networking_session_events.h"
#include "model/loot/loot_helper.h"

namespace orvik::features::clan_science {
namespace {

using generic::DateTime;
using generic::Quad;

// The price is the base of 20 plus 10 for each skip already made that day, so two skips give 20 +
// 2 * 10 = 40. The league and round lookups find nothing.
class ArenaPrices final : public config::IClanArenaConfig {
 public:
  std::shared_ptr<const config::ArenaRoundEntry> GetRoundEntry(int32_t) const override { return nullptr; }
  std::shared_ptr<const config::ArenaLeagueEntry> GetLeagueEntry(int32_t) const override { return nullptr; }
  const std::map<int32_t, std::shared_ptr<const config::ArenaLeagueEntry>>& AllLeagues() const override {
    return leagues;
  }
  std::shared_ptr<const config::ArenaChestEntry> GetChestEntry(int32_t) const override { return nullptr; }
  std::shared_ptr<const config::ArenaLeagueEntry> FindLeague(int64_t) const override { return nullptr; }
  std::shared_ptr<const config::ArenaLeagueEntry> FindNextLeague(int64_t) const override { return nullptr; }
  int32_t CooldownResetPriceBase() const override { return 20; }
  int32_t CooldownResetPriceFactor() const override { return 10; }
  std::map<int32_t, std::shared_ptr<const config::ArenaLeagueEntry>> leagues;
};

// The 25 bottles lie between the two prices used below: enough for a skip at 20, too few for one
// at 40. A refused payment leaves the amount as it was.
class Bottles final : public model::ILootHelper {
 public:
  bool Spend(config::LootType type, Quad count, std::int32_t) override {
    if (type != config::LootType::Bottle || held < count) return false;
    held -= count;
    return true;
  }
  Quad Count(config::LootType, std::int32_t, model::LootStorageType) const override { return held; }
  std::int64_t SpendInteger(config::LootType, std::int64_t, std::int32_t) override { return 0; }
  bool MoveUnits(std::int32_t, bool, Quad) override { return false; }
  bool MoveRunes(std::int32_t, bool, Quad) override { return false; }
  void SetupGoldAfterAscend(Quad) override {}
  void TransferSouls() override {}
  Quad held = Quad(25);
};

class InfluenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    controller.NetworkingNotifier = &networking;
    controller.PvpNotifier = &pvp;
    controller.RequestController = &requests;
    controller.RealmsController = &realms;
    controller.LootHelper = &bottles;
    controller.RoutineExecutor = &executor;
    controller.Clock = &device;
    controller.ClanArenaConfig = &prices;
    controller.ClanProfile = &clan;
    controller.OnInjected();
  }
  void TearDown() override { controller.OnDispose(); }

  void Respond(const std::string& text) { requests.ProcessCallbacks(generic::ParseJson(text)); }

  framework::Notifier<model::INetworkingEvent> networking;
  framework::Notifier<model::IPVPEvent> pvp;
  testing::FakeServerClock server;
  // The realms are built on the server clock, so the clock must stay declared above them.
  testing::FakeRealms realms{server};
  testing::FakeRequests requests;
  Bottles bottles;
  ArenaPrices prices;
  model::ClanProfile clan;
  // Set apart from the server's time on purpose, so that a mix-up of the two clocks would show in
  // the notification time.
  generic::VirtualClock device{DateTime(2026, 4, 1, 15, 0)};
  generic::RoutineRunner executor;
  InfluenceController controller;
};

TEST_F(InfluenceTest, TheSkipPriceGrowsWithTheDaysSkipsAndFallsBackNextDay) {
  server.now = DateTime(2026, 4, 1, 12, 0);
  Respond(
      R"({"user_influence": {"points": 300, "locked": true, "skipped": 2, "skipped_at": "2026-04-01T09:00:00Z",
              "timer_till": "2026-04-01T13:00:00Z", "battles_fought": 4, "battles_won": 3}})");
  EXPECT_EQ(controller.Points(), 300);
  EXPECT_EQ(controller.BattlesWon(), 3);
  EXPECT_FALSE(controller.CanFight());
  EXPECT_EQ(controller.CalculateResetCooldownPrice(), 40);
  // The lock has one hour left on the server, from 12:00 to 13:00. That hour is added to the
  // device's 15:00, which gives 16:00 rather than the server's 13:00.
  EXPECT_EQ(*clan.ArenaNotificationAt(), DateTime(2026, 4, 1, 16, 0));

  // One minute past midnight is enough: the skips of the day before no longer count, and the price
  // is back to 20 + 0 * 10.
  server.now = DateTime(2026, 4, 2, 0, 1);
  EXPECT_DOUBLE_EQ(controller.Timer(), 0);
  EXPECT_TRUE(controller.CanFight());
  EXPECT_EQ(controller.CalculateResetCooldownPrice(), 20) << "a new server day";
}

TEST_F(InfluenceTest, ASkipThatCannotBePaidSendsNothing) {
  controller.ResetCooldown(40);
  EXPECT_TRUE(requests.sent.empty());
  EXPECT_EQ(bottles.held, Quad(25));
  // The second call can be paid and is sent at once. The bottles go down from 25 to 5 with no
  // answer given yet, so the payment does not wait for the server.
  controller.ResetCooldown(20);
  ASSERT_EQ(requests.sent.size(), 1u);
  EXPECT_EQ(requests.sent[0]->ShortUrl, "pvp/arena/skip");
  EXPECT_EQ(generic::WriteJson(requests.sent[0]->Params), R"({"price":20})");
  EXPECT_EQ(bottles.held, Quad(5));
}

TEST_F(InfluenceTest, ALockWithoutItsEndLetsThePlayerFightAtOnce) {
  const generic::Json influence = generic::ParseJson(R"({"locked": true, "points": 5})");
  // The record comes by the session's path here, not in an answer. Without timer_till there is no
  // moment to wait for, so the player is free to fight and no notification is planned.
  networking.Notify<model::NetworkingSessionEvents::ApplySessionData<model::UserInfluence>>(
      model::UserInfluence::ParseInfluence(&influence));
  EXPECT_TRUE(controller.CanFight());
  EXPECT_FALSE(clan.ArenaNotificationAt().has_value());
}

}  // namespace
}  // namespace orvik::features::clan_science
