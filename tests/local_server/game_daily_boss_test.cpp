// The daily boss on the server: one free fight a realm day, a win paying a hidden rarity point, a loss
// taking only the player's own chosen heroes up to the boss's power, a new boss bought with bottles
// once the free fight is spent, and a new day bringing a new boss.
#include "config/levels/daily_bosses_config.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/game/daily_boss/daily_boss_routes.h"
#include "local_server/world/calendar.h"
#include "net/features/daily_boss_requests.h"
#include "play_fixture.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;
using model::DailyBossData;
namespace requests = net::daily_boss_requests;

class DailyBossTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    RouteContext context = Direct();
    game::PlayerRecord player = game::LoadOrCreatePlayer(context, _player.account);
    player.maxReachedLevel = 25;
    game::SavePlayer(context, player);
  }
  DailyBossData Track() {
    auto task = requests::GetDailyBoss();
    auto boss = SendTask(*task);
    EXPECT_TRUE(boss.has_value());
    return boss.value_or(DailyBossData());
  }
  // A win is claimed once the fight has run as long as a player's taps take.
  int Post(const std::string& route, std::int32_t configId, const std::string& extra = "") {
    if (route == "win") _clock.Advance(generic::TimeSpan::FromSeconds(20));
    return Status(platform::HttpMethod::Post, "/api/daily_boss/" + route,
                  R"({"config_id":)" + std::to_string(configId) + extra + "}");
  }
};

TEST_F(DailyBossTest, TheDaysFreeFightIsWonOnceThenANewBossIsBoughtWithBottles) {
  const DailyBossData today = Track();
  ASSERT_GT(today.ConfigId, 0);
  EXPECT_NE(Data().DailyBosses().GetEntry(today.ConfigId), nullptr);
  EXPECT_EQ(today.State, DailyBossData::Satte::Created);
  EXPECT_EQ(today.Cost, 0) << "nothing is for sale while the free fight is left";
  EXPECT_EQ(Post("purchase", today.ConfigId), 409);
  EXPECT_EQ(Post("win", today.ConfigId), 409) << "no fight runs";
  EXPECT_EQ(Post("start", today.ConfigId + 10), 409) << "another boss";

  const std::int32_t rarity = Unique(config::LootType::RarityPointHidden);
  const std::int64_t points = Held(rarity);
  ASSERT_EQ(Post("start", today.ConfigId), 200);
  EXPECT_EQ(Track().State, DailyBossData::Satte::Started);
  ASSERT_EQ(Post("win", today.ConfigId), 200);
  EXPECT_EQ(Held(rarity), points + 1);
  EXPECT_EQ(Post("win", today.ConfigId), 409) << "a win is paid once";

  const DailyBossData spent = Track();
  EXPECT_EQ(spent.KilledToday, 1);
  EXPECT_EQ(spent.Cost, game::daily_boss::kPurchaseCost);
  EXPECT_EQ(Post("start", today.ConfigId), 409) << "a second fight needs the purchase";

  const std::int32_t bottle = Unique(config::LootType::Bottle);
  Grant(bottle, game::daily_boss::kPurchaseCost - 1 - Held(bottle));
  EXPECT_EQ(Post("purchase", today.ConfigId), 409) << "a bottle short";
  Grant(bottle, 1);
  auto purchase = requests::PurchaseDailyBoss(today.ConfigId);
  const auto bought = SendTask(*purchase);
  ASSERT_TRUE(bought);
  EXPECT_EQ(bought->State, DailyBossData::Satte::Purchased);
  EXPECT_EQ(bought->Cost, game::daily_boss::kPurchaseCost) << "the price the client spends its copy by";
  EXPECT_NE(bought->ConfigId, today.ConfigId) << "a new boss";
  EXPECT_EQ(Held(bottle), 0);
  EXPECT_EQ(Post("start", bought->ConfigId), 200);

  // The next realm day: the bought boss's fight, begun before the turn, is still the one to finish,
  // as today's; once it ends the day's boss and its free fight come.
  const std::int64_t day = world::Calendar::Day(Direct());
  for (int hour = 0; hour < 23 && world::Calendar::Day(Direct()) == day; ++hour)
    _clock.Advance(generic::TimeSpan::FromHours(1));
  ASSERT_NE(world::Calendar::Day(Direct()), day);
  const DailyBossData carried = Track();
  EXPECT_EQ(carried.State, DailyBossData::Satte::Started);
  EXPECT_EQ(carried.ConfigId, bought->ConfigId);
  EXPECT_EQ(carried.KilledToday, 0);
  EXPECT_GE(carried.CreatedAt, world::Calendar::DailyReset(Direct()) - generic::TimeSpan::FromDays(1))
      << "the game takes it as today's";
  ASSERT_EQ(Post("lose", bought->ConfigId, R"(,"heroes_loss":[])"), 200);
  const DailyBossData tomorrow = Track();
  EXPECT_EQ(tomorrow.State, DailyBossData::Satte::Created);
  EXPECT_EQ(tomorrow.KilledToday, 0);
  EXPECT_EQ(tomorrow.Cost, 0) << "the day's free fight is left";
  EXPECT_EQ(Resume()["daily_boss"]["config_id"].AsInt(), tomorrow.ConfigId) << "the session carries it";
  EXPECT_EQ(Post("start", tomorrow.ConfigId), 200);
}

// The day's free fight begun before midnight and won after it is paid once, counts in the new day, and
// leaves the new day's own free fight; a boss bought before midnight and fought after it is not lost.
TEST_F(DailyBossTest, AFightOrABoughtBossOpenAcrossMidnightIsFinishedInTheNewDay) {
  _clock.Set(world::Calendar::DailyReset(Direct()) - generic::TimeSpan::FromSeconds(30));
  const DailyBossData today = Track();
  ASSERT_EQ(Post("start", today.ConfigId), 200);
  // Won within the fight's clock and the requests' way, on the other side of midnight.
  _clock.Advance(generic::TimeSpan::FromSeconds(60));
  const std::int32_t rarity = Unique(config::LootType::RarityPointHidden);
  const std::int64_t points = Held(rarity);
  ASSERT_EQ(Post("win", today.ConfigId), 200);
  EXPECT_EQ(Held(rarity), points + 1);
  EXPECT_EQ(Post("win", today.ConfigId), 409) << "paid once";
  const DailyBossData next = Track();
  EXPECT_EQ(next.State, DailyBossData::Satte::Created);
  EXPECT_EQ(next.KilledToday, 1);
  EXPECT_EQ(next.Cost, 0) << "the new day's free fight";
  ASSERT_EQ(Post("start", next.ConfigId), 200);
  ASSERT_EQ(Post("win", next.ConfigId), 200);

  // A boss bought just before the next midnight.
  const std::int32_t bottle = Unique(config::LootType::Bottle);
  Grant(bottle, game::daily_boss::kPurchaseCost);
  _clock.Set(world::Calendar::DailyReset(Direct()) - generic::TimeSpan::FromMinutes(5));
  {
    RouteContext context = Direct();
    _player.token = backend::IssueToken(context, _player.account);
  }
  Resume();
  auto purchase = requests::PurchaseDailyBoss(next.ConfigId);
  const auto bought = SendTask(*purchase);
  ASSERT_TRUE(bought);
  _clock.Advance(generic::TimeSpan::FromMinutes(10));
  const DailyBossData kept = Track();
  EXPECT_EQ(kept.State, DailyBossData::Satte::Purchased);
  EXPECT_EQ(kept.ConfigId, bought->ConfigId);
  ASSERT_EQ(Post("start", bought->ConfigId), 200);
  ASSERT_EQ(Post("win", bought->ConfigId), 200);
  const DailyBossData after = Track();
  EXPECT_EQ(after.Cost, 0) << "the bought fight took no free fight of the new day";
  EXPECT_EQ(Post("start", after.ConfigId), 200);
}

TEST_F(DailyBossTest, ALossTakesOnlyTheChosenOwnHeroesUpToTheBossesPower) {
  const DailyBossData today = Track();
  const auto entry = Data().DailyBosses().GetEntry(today.ConfigId);
  ASSERT_NE(entry, nullptr);
  const std::vector<std::int32_t> ids = {2, 3, 4};
  for (std::int32_t id : ids) PutHero(ActiveHero(id, 10));
  ASSERT_EQ(Post("start", today.ConfigId), 200);
  ASSERT_EQ(Post("lose", today.ConfigId, R"(,"heroes_loss":[2,3,4,999])"), 200);
  int dead = 0;
  for (std::int32_t id : ids) dead += Hero(id)->State == model::HeroState::Dead ? 1 : 0;
  EXPECT_EQ(dead, std::min<int>(entry->BossPower, 3));
  EXPECT_FALSE(Hero(999)) << "a hero the player lacks is not made";
  EXPECT_EQ(Post("lose", today.ConfigId, R"(,"heroes_loss":[])"), 409) << "reported once";
}

// A fight cut by a quit is still today's started fight after the restart: it is begun again, and it
// stays the day's one free fight, paid once.
TEST_F(DailyBossTest, AFightLeftByAQuitIsBegunAgainAfterTheRestartAndPaidOnce) {
  const DailyBossData today = Track();
  ASSERT_EQ(Post("start", today.ConfigId), 200);
  const Json restored = Resume()["daily_boss"];
  EXPECT_EQ(restored["state"].AsInt(), static_cast<int>(DailyBossData::Satte::Started));
  EXPECT_EQ(restored["cost"].AsInt(), 0) << "nothing is for sale during a fight";
  auto start = requests::StartFightWithDailyBoss(today.ConfigId);
  const auto again = SendTask(*start);
  ASSERT_TRUE(again) << "the left fight is begun again";
  EXPECT_EQ(again->ConfigId, today.ConfigId);
  EXPECT_EQ(again->State, DailyBossData::Satte::Started);

  const std::int32_t rarity = Unique(config::LootType::RarityPointHidden);
  const std::int64_t points = Held(rarity);
  ASSERT_EQ(Post("win", today.ConfigId), 200);
  EXPECT_EQ(Held(rarity), points + 1);
  EXPECT_EQ(Post("start", today.ConfigId), 409) << "the free fight is spent once it is decided";
  EXPECT_EQ(Track().Cost, game::daily_boss::kPurchaseCost);
}

TEST_F(DailyBossTest, ThePlayerBelowTheDailyBossLevelCannotStart) {
  RouteContext context = Direct();
  game::PlayerRecord player = game::LoadOrCreatePlayer(context, _player.account);
  player.maxReachedLevel = 3;
  game::SavePlayer(context, player);
  EXPECT_EQ(Post("start", Track().ConfigId), 403);
}

}  // namespace
}  // namespace orvik::local_server::testing
