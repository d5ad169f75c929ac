// The labyrinth on the server: a week's run opened by an unlocking hero, paths that lead to chests
// and bosses, bosses fought as the player's labyrinth sieges, and floors saved at the server's price.
#include <gtest/gtest.h>

#include "attack_fixture.h"
#include "config/battler/battler_config.h"
#include "config/heroes/battler_hero_entry.h"
#include "config/heroes/hero_entries.h"
#include "config/sieges/labyrinth_config.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/game/sieges/siege_store.h"
#include "local_server/world/calendar.h"
#include "model/formulas/siege_config_mask.h"
#include "play_fixture.h"
#include "siege_week_tables.h"

namespace orvik::local_server {
namespace {

using platform::HttpMethod;

class LabyrinthTest : public testing::PlayTest {
 protected:
  std::filesystem::path TablesFolder() const override { return testing::SiegeWeekTables(ShippedTables()); }
  static constexpr std::int32_t kVoidShards = 37;

  std::int32_t OwnHeroCard(std::int32_t battlerId) {
    const auto hero = Data().Battler().FindByBattlerId(battlerId);
    PutHero(ActiveHero(hero->ID, 10));
    return Data().Battler().GetHeroEntry(battlerId)->LootID;
  }
  generic::Json Run() { return Ok(HttpMethod::Get, "/api/profile/labyrinth")["labyrinth"]; }
  // A run of six heroes begun twenty minutes before the week's end and walked down its paths to its
  // first boss, called: the run as the summon answers it.
  generic::Json BossCalledBeforeTheWeeksEnd() {
    PutHero(ActiveHero(20, 5));
    _clock.Set(world::Calendar::WeeklyReset(Direct()) - generic::TimeSpan::FromMinutes(20));
    {
      RouteContext context = Direct();
      _player.token = backend::IssueToken(context, _player.account);
    }
    Resume();
    std::string squad = "[";
    for (std::int32_t hero = 1001; hero <= 1006; ++hero)
      squad += (hero == 1001 ? "" : ",") + std::to_string(OwnHeroCard(hero)) + ",1";
    Ok(HttpMethod::Post, "/api/labyrinth/deck", R"({"squad":)" + squad + R"(],"squad_no":0})");
    generic::Json run = Ok(HttpMethod::Post, "/api/profile/labyrinth/start")["labyrinth"];
    for (int step = 0; step < 40 && (run["state"].AsInt() == 1 || run["state"].AsInt() == 3); ++step)
      run = run["state"].AsInt() == 1 ? Ok(HttpMethod::Post, "/api/profile/labyrinth/select",
                                           "{\"index\":" + std::to_string(step % 3) + "}")["labyrinth"]
                                      : Ok(HttpMethod::Post, "/api/profile/labyrinth/consume")["labyrinth"];
    return Ok(HttpMethod::Post, "/api/profile/labyrinth/summon")["labyrinth"];
  }
  // Ends the boss's siege as if the others had beaten it.
  void BeatBoss(const std::string& siegeId) {
    RouteContext context = Direct();
    std::optional<game::sieges::Siege> siege = game::sieges::LoadSiege(context, siegeId);
    ASSERT_TRUE(siege);
    siege->hp = 0;
    game::sieges::SaveSiege(context, *siege);
  }
};

TEST_F(LabyrinthTest, ARunGoesThroughPathsChestsAndBossesAndSavesAFloorForVoidShards) {
  // Without an unlocking hero the labyrinth answers 409, which closes its screen.
  EXPECT_EQ(Status(HttpMethod::Get, "/api/profile/labyrinth"), 409);
  PutHero(ActiveHero(20, 5));
  generic::Json run = Run();
  EXPECT_EQ(run["state"].AsInt(), 0);
  EXPECT_GT(run["config_id"].AsInt(), 0);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/labyrinth/select", R"({"index":0})"), 409);  // not begun
  run = Ok(HttpMethod::Post, "/api/profile/labyrinth/start")["labyrinth"];
  EXPECT_EQ(run["state"].AsInt(), 1);
  EXPECT_EQ(run["level"].AsInt(), 1);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/labyrinth/select", R"({"index":3})"), 400);

  // Six heroes, enough to strike through the boss's escorts to the boss.
  std::string squad = "[";
  for (std::int32_t hero = 1001; hero <= 1006; ++hero)
    squad += (hero == 1001 ? "" : ",") + std::to_string(OwnHeroCard(hero)) + ",1";
  squad += "]";
  Ok(HttpMethod::Post, "/api/labyrinth/deck", R"({"squad":)" + squad + R"(,"squad_no":0})");
  bool openedChest = false;
  bool foughtBoss = false;
  for (int step = 0; step < 80 && run["level"].AsInt() < 10; ++step) {
    if (run["state"].AsInt() == 1 && run["level"].AsInt() == 9 && !openedChest) {
      // What lies down a path is drawn for the player and the week, so a run may meet no chest for
      // many floors; this one is put before a chest on its last floor, to open one whatever the draw.
      RouteContext context = Direct();
      context.db.Prepare("UPDATE labyrinth_runs SET state = 3").Step();
      run = Run();
    }
    const std::int64_t state = run["state"].AsInt();
    if (state == 1) {
      run = Ok(HttpMethod::Post, "/api/profile/labyrinth/select",
               "{\"index\":" + std::to_string(step % 3) + "}")["labyrinth"];
    } else if (state == 3) {
      const std::int64_t shards = Held(kVoidShards);
      const generic::Json opened = Ok(HttpMethod::Post, "/api/profile/labyrinth/consume");
      EXPECT_EQ(Held(kVoidShards) - shards, opened["loot"][std::to_string(kVoidShards)].AsInt());
      EXPECT_EQ(opened["labyrinth"]["level"].AsInt(), run["level"].AsInt() + 1);
      run = opened["labyrinth"];
      openedChest = true;
    } else {
      ASSERT_TRUE(state == 2 || (state >= 4 && state <= 10)) << state;
      ASSERT_FALSE(run.Contains("current_boss"));
      run = Ok(HttpMethod::Post, "/api/profile/labyrinth/summon")["labyrinth"];
      ASSERT_TRUE(run.Contains("current_boss"));
      const std::string siege = run["current_boss"]["id"].AsString();
      if (!foughtBoss) {
        // The boss's id comes masked with the siege's times, so an attack, which moves "updated_at",
        // changes the number sent but not the boss it unmasks to.
        const auto unmasked = [](const generic::Json& boss) {
          return model::siege_mask::Mask(static_cast<std::int32_t>(boss["boss_config_id"].AsInt()),
                                         generic::DateTime::Parse(boss["created_at"].AsString()),
                                         generic::DateTime::Parse(boss["updated_at"].AsString()));
        };
        const std::int32_t boss = unmasked(run["current_boss"]);
        _clock.Advance(generic::TimeSpan::FromSeconds(17));
        const generic::Json attack = Ok(HttpMethod::Post, "/api/labyrinth/sieges/" + siege + "/attack", "{}");
        EXPECT_EQ(attack["result"]["status"].AsInt(), 200);
        EXPECT_GT(attack["result"]["damage_dealt"].AsInt(), 0);
        EXPECT_EQ(attack["refill"]["attacks_left"].AsInt(), 7);
        // The labyrinth's boss has ten slots for itself and its escorts, where a siege's has five.
        EXPECT_GT(attack["result"]["battle"]["decks"]["second_deck"].Size(), 5u);
        const generic::Json after = Run()["current_boss"];
        EXPECT_NE(after["updated_at"].AsString(), run["current_boss"]["updated_at"].AsString());
        EXPECT_EQ(unmasked(after), boss);
        foughtBoss = true;
      }
      const std::int64_t level = run["level"].AsInt();
      BeatBoss(siege);
      run = Run();
      EXPECT_EQ(run["state"].AsInt(), 1);
      EXPECT_EQ(run["level"].AsInt(), level + 1);
      EXPECT_GT(run["points"].AsInt(), 0);
    }
  }
  EXPECT_TRUE(openedChest);
  EXPECT_TRUE(foughtBoss);
  ASSERT_GE(run["level"].AsInt(), 10);

  // Floor 10 saves for its price in void shards: another floor or price is refused, too few shards too.
  if (Held(kVoidShards) < 25) Grant(kVoidShards, 25 - Held(kVoidShards));
  const std::int64_t shards = Held(kVoidShards);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/labyrinth/save", R"({"level":10,"cost":1})"), 400);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/labyrinth/save", R"({"level":5,"cost":10})"), 400);
  const generic::Json saved =
      Ok(HttpMethod::Post, "/api/profile/labyrinth/save", R"({"level":10,"cost":25})");
  EXPECT_EQ(saved["labyrinth"]["saved_level"].AsInt(), 10);
  EXPECT_EQ(Held(kVoidShards), shards - 25);
}

// A floor's boss that falls just before the week's end counts its floor's points in that week, though
// the run is next read in the new week, which starts a new run.
TEST_F(LabyrinthTest, ABossFallenBeforeTheWeeksEndCountsItsFloorInThatWeek) {
  generic::Json run = BossCalledBeforeTheWeeksEnd();
  const std::int32_t week = world::Calendar::Period(Direct());
  ASSERT_TRUE(run.Contains("current_boss"));
  const std::string siegeId = run["current_boss"]["id"].AsString();
  std::int32_t bossId = 0;
  {
    RouteContext context = Direct();
    std::optional<game::sieges::Siege> siege = game::sieges::LoadSiege(context, siegeId);
    ASSERT_TRUE(siege);
    bossId = siege->bossId;
    siege->hp = 1;  // one blow fells it
    game::sieges::SaveSiege(context, *siege);
  }
  const auto boss = Data().Labyrinths().GetBossEntry(bossId);
  ASSERT_TRUE(boss);
  ASSERT_GT(boss->Points, 0);
  ASSERT_EQ(
      Ok(HttpMethod::Post, "/api/labyrinth/sieges/" + siegeId + "/attack", "{}")["result"]["status"].AsInt(),
      200);

  _clock.Advance(generic::TimeSpan::FromMinutes(30));
  Resume();
  ASSERT_EQ(world::Calendar::Period(Direct()), week + 1);
  EXPECT_EQ(Run()["points"].AsInt(), 0) << "the new week's run";
  const generic::Json scores =
      Ok(HttpMethod::Get, "/api/labyrinth/scores/?period=" + std::to_string(week))["scores"];
  ASSERT_EQ(scores.Size(), 1u);
  EXPECT_EQ(scores[0]["points"].AsInt(), 1 + boss->Points) << "the blow's damage and the floor's points";
}

// A boss called before the week's end and felled after it is the closed week's run's floor: its points
// count for that week, whose closed standing grows no more, and never in the new week, whose run shows
// none of them; the blow that fells it counts in the week it is struck, as every siege's blows do.
// The new week's standing took the floor's points while its run showed 0.
TEST_F(LabyrinthTest, ABossFelledAfterTheWeeksEndGivesTheNewWeekNoFloorPoints) {
  generic::Json run = BossCalledBeforeTheWeeksEnd();
  const std::int32_t week = world::Calendar::Period(Direct());
  ASSERT_TRUE(run.Contains("current_boss"));
  const std::string siegeId = run["current_boss"]["id"].AsString();
  {
    RouteContext context = Direct();
    std::optional<game::sieges::Siege> siege = game::sieges::LoadSiege(context, siegeId);
    ASSERT_TRUE(siege);
    siege->hp = 1;  // one blow fells it
    game::sieges::SaveSiege(context, *siege);
  }
  _clock.Advance(generic::TimeSpan::FromMinutes(30));
  Resume();
  ASSERT_EQ(world::Calendar::Period(Direct()), week + 1);
  auto scores = [&](std::int32_t period) {
    return Ok(HttpMethod::Get, "/api/labyrinth/scores/?period=" + std::to_string(period))["scores"];
  };
  const generic::Json closed = scores(week);
  ASSERT_EQ(
      Ok(HttpMethod::Post, "/api/labyrinth/sieges/" + siegeId + "/attack", "{}")["result"]["status"].AsInt(),
      200);

  EXPECT_EQ(Run()["points"].AsInt(), 0) << "the new week's run";
  const generic::Json now = scores(week + 1);
  ASSERT_EQ(now.Size(), 1u);
  EXPECT_EQ(now[0]["points"].AsInt(), 1) << "the blow's damage alone";
  EXPECT_EQ(scores(week), closed) << "the closed week's standing";
}

// A boss called just before the week's end still stands after it: the closed week's run stays the
// player's until that boss's siege is over, so that the fight he began (and a boss a summoning item
// paid for) is fought out, and it saves no floor; the new week's run begins once the boss is gone.
TEST_F(LabyrinthTest, ABossCalledBeforeTheWeeksEndIsFoughtOutAfterIt) {
  generic::Json run = BossCalledBeforeTheWeeksEnd();
  const std::int32_t week = world::Calendar::Period(Direct());
  ASSERT_TRUE(run.Contains("current_boss"));
  const std::string siegeId = run["current_boss"]["id"].AsString();
  const std::int64_t floor = run["level"].AsInt();

  // The week turns with the boss standing: the game is still shown the closed week's run and its boss.
  _clock.Advance(generic::TimeSpan::FromMinutes(30));
  Resume();
  ASSERT_EQ(world::Calendar::Period(Direct()), week + 1);
  run = Run();
  ASSERT_TRUE(run.Contains("current_boss")) << "the boss he called is gone";
  EXPECT_EQ(run["current_boss"]["id"].AsString(), siegeId);
  EXPECT_EQ(run["level"].AsInt(), floor);
  EXPECT_LT(generic::DateTime::Parse(run["created_at"].AsString()).Ticks(),
            (world::Calendar::WeeklyReset(Direct()) - generic::TimeSpan::FromDays(7)).Ticks())
      << "the game reads it as the last week's";
  {
    // The closed week's run saves no floor, as the game itself refuses.
    const testing::StoreSnapshot before = testing::SnapshotOf(*_direct);
    EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/labyrinth/save", R"({"level":1,"cost":0})"), 409);
    EXPECT_EQ(testing::StoreDifference(before, testing::SnapshotOf(*_direct)), "");
  }

  // Once it has fallen the new week's run begins, from the saved floor.
  BeatBoss(siegeId);
  run = Run();
  EXPECT_FALSE(run.Contains("current_boss"));
  EXPECT_EQ(run["state"].AsInt(), 0);
  EXPECT_EQ(run["points"].AsInt(), 0);
  EXPECT_GE(generic::DateTime::Parse(run["created_at"].AsString()).Ticks(),
            (world::Calendar::WeeklyReset(Direct()) - generic::TimeSpan::FromDays(7)).Ticks());
}

// A player who leaves the closed week's boss alone need not wait out its day: his start gives it up
// and begins the new week's run at once. Its siege is over then, so a later blow changes nothing, and
// the start is not taken twice.
TEST_F(LabyrinthTest, AStartGivesUpTheClosedWeeksBossForTheNewWeeksRun) {
  generic::Json run = BossCalledBeforeTheWeeksEnd();
  const std::int32_t week = world::Calendar::Period(Direct());
  ASSERT_TRUE(run.Contains("current_boss"));
  const std::string siegeId = run["current_boss"]["id"].AsString();
  _clock.Advance(generic::TimeSpan::FromMinutes(30));
  Resume();
  ASSERT_EQ(world::Calendar::Period(Direct()), week + 1);
  ASSERT_TRUE(Run().Contains("current_boss"));

  run = Ok(HttpMethod::Post, "/api/profile/labyrinth/start")["labyrinth"];
  EXPECT_FALSE(run.Contains("current_boss"));
  EXPECT_EQ(run["state"].AsInt(), 1) << "the new week's first fork";
  EXPECT_EQ(run["level"].AsInt(), 1);
  EXPECT_EQ(run["points"].AsInt(), 0);
  EXPECT_GE(generic::DateTime::Parse(run["created_at"].AsString()).Ticks(),
            (world::Calendar::WeeklyReset(Direct()) - generic::TimeSpan::FromDays(7)).Ticks());
  EXPECT_EQ(Run()["created_at"].AsString(), run["created_at"].AsString()) << "it is the run now kept";
  {
    RouteContext context = Direct();
    const std::optional<game::sieges::Siege> siege = game::sieges::LoadSiege(context, siegeId);
    ASSERT_TRUE(siege);
    EXPECT_FALSE(siege->Alive(context.clock.UtcNow())) << "the boss given up is gone";
  }

  // What the held-over run allowed is over: another start, a blow of its boss, a call of it again.
  const testing::StoreSnapshot before = testing::SnapshotOf(*_direct);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/labyrinth/start"), 409);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/labyrinth/summon"), 409);
  EXPECT_EQ(
      Ok(HttpMethod::Post, "/api/labyrinth/sieges/" + siegeId + "/attack", "{}")["result"]["status"].AsInt(),
      410);
  EXPECT_EQ(testing::StoreDifference(before, testing::SnapshotOf(*_direct)), "");
}

// A start on the closed week's run with a saved floor gives its boss up for the new week's run on
// that floor, whose chest comes next.
TEST_F(LabyrinthTest, AStartOnTheClosedWeeksRunBeginsTheNewWeekOnTheSavedFloor) {
  generic::Json run = BossCalledBeforeTheWeeksEnd();
  ASSERT_TRUE(run.Contains("current_boss"));
  {
    RouteContext context = Direct();
    context.db.Prepare("UPDATE labyrinth_runs SET saved_level = 10").Step();
  }
  _clock.Advance(generic::TimeSpan::FromMinutes(30));
  Resume();
  run = Ok(HttpMethod::Post, "/api/profile/labyrinth/start")["labyrinth"];
  EXPECT_EQ(run["state"].AsInt(), 100);
  EXPECT_EQ(run["level"].AsInt(), 10);
  EXPECT_FALSE(run.Contains("current_boss"));
  EXPECT_EQ(Ok(HttpMethod::Post, "/api/profile/labyrinth/consume")["labyrinth"]["state"].AsInt(), 1);
}

}  // namespace
}  // namespace orvik::local_server
