/*
 * Plays one mine visit through the server's HTTP interface and checks the outcome in the server's
 * database. A first launch only reads the configuration, to choose four heroes and a mine; with
 * the game stopped, the friend's account, level and heroes are then written straight into the
 * store. Two more launches follow, one on each side of midnight, and the friend signs in and sends
 * his requests in both. Item counts and hero states are read back from the database, not from the
 * replies.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/other_player.h"
#include "app/shell/play_session.h"
#include "app/shell/portrait_check.h"
#include "config/enumerations/enumerations.h"
#include "config/heroes/heroes_config.h"
#include "config/loot/loot_config.h"
#include "config/loot/loot_extensions.h"
#include "config/missions/missions_config.h"
#include "generic/json/json.h"
#include "generic/time/date_time.h"
#include "generic/time/time_span.h"
#include "model/heroes/hero_data.h"
#include "platform/http/http_client.h"

namespace orvik::app {
namespace {

// A friend's heroes sent to a mine before midnight and brought home after it, while the player's own game
// stops and starts again: the mine stays his friend's until its time is done, pays its reward once, and
// frees the heroes for the next mine.
class MateMinesPlay : public testing::PlaySession {
 protected:
  static constexpr const char* kMate = "3e1e0000-0000-4000-8000-000000000007";

  // An item with no row yet counts as 0, so a first reward can be compared with the count before
  // it.
  std::int64_t MatesItem(std::int32_t item) {
    auto db = Server();
    auto row =
        db.Prepare("SELECT amount FROM game_loot WHERE account_uid = ? AND kind = 'item' AND item = ?");
    row.Bind(1, std::string(kMate)).Bind(2, std::to_string(item));
    return row.Step() ? row.Int(0) : 0;
  }
  std::vector<model::HeroData> MatesHeroes() {
    auto db = Server();
    auto rows = db.Prepare("SELECT record FROM game_heroes WHERE account_uid = ?");
    rows.Bind(1, std::string(kMate));
    std::vector<model::HeroData> heroes;
    while (rows.Step())
      if (auto hero = model::HeroData::Parse(generic::ParseJson(rows.Text(0)))) heroes.push_back(*hero);
    return heroes;
  }
};

TEST_F(MateMinesPlay, HeroesMinedAcrossMidnightComeHomeOnceWithTheMinesReward) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  // Four heroes of damage, and the first mine open at the start whose reward is kept by its count.
  std::vector<std::int32_t> miners;
  for (const auto& hero : container->Resolve<config::IHeroesConfig>()->GetAllHeroes())
    if (hero->IsEnabled && hero->Type == config::HeroType::DPS && miners.size() < 4)
      miners.push_back(hero->ID);
  ASSERT_EQ(miners.size(), 4u);
  auto* missions = container->Resolve<config::IMissionsConfig>();
  auto* loot = container->Resolve<config::ILootConfig>();
  // The shared pointer keeps the chosen entry usable after the game stops, when its id, time limit
  // and reward are still needed.
  std::shared_ptr<const config::MissionEntry> mine;
  for (std::int32_t id : missions->GetMissions(100)) {
    auto entry = missions->GetEntry(id);
    const config::LootType type = config::LootConfigExtensions::Type(*loot, entry->Reward);
    // Gold is passed over because MatesItem reads only rows of kind 'item'. A reward above zero is
    // needed for a payment to show in the count.
    if (!mine && entry->RewardValue > 0 && type != config::LootType::Gold &&
        type != config::LootType::LeveledGold)
      mine = entry;
  }
  ASSERT_NE(mine, nullptr) << "a mine rewards an item";
  ASSERT_NO_FATAL_FAILURE(Stop());
  {
    auto db = Server();
    testing::StorePlayer(db, kMate, "Orsolya");
    db.Prepare(
          "INSERT INTO game_run_levels (account_uid, current_level, current_max_level, current_progress)"
          " VALUES (?, 100, 100, 0)")
        .Bind(1, std::string(kMate))
        .Run();
    for (std::int32_t id : miners) {
      model::HeroData hero;
      hero.ConfigId = id;
      hero.State = model::HeroState::Active;
      hero.Level = 10;
      // The config id goes into both the column and the JSON record; MatesHeroes reads only the
      // record.
      db.Prepare("INSERT INTO game_heroes (account_uid, config_id, record) VALUES (?, ?, ?)")
          .Bind(1, std::string(kMate))
          .Bind(2, static_cast<std::int64_t>(id))
          .Bind(3, generic::WriteJson(hero.ToJson()))
          .Run();
    }
  }
  // Half the mine's time before midnight.
  const generic::DateTime midnight(serverNow.Year(), serverNow.Month(), serverNow.Day());
  // Dividing by 2.0 keeps the half second of an odd limit. With a limit of 3600 seconds and the
  // clock at 15:00, the wait is 8.5 hours and ends at 23:30.
  const auto half = generic::TimeSpan::FromSeconds(mine->TimeLimit / 2.0);
  AwayFor(midnight + generic::TimeSpan::FromDays(1) - half - serverNow);

  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Answered());
  testing::OtherPlayer mate;
  {
    auto db = Server();
    mate.SignIn(*game, db, kMate);
  }
  std::string heroes = "[";
  // The length test sees whether anything follows the opening bracket, so ids 3 and 7 become [3,7]
  // with no leading comma.
  for (std::int32_t id : miners) heroes += (heroes.size() > 1 ? "," : "") + std::to_string(id);
  heroes += "]";
  const std::string minePath = "/api/profile/mines/" + std::to_string(mine->ID);
  const std::int64_t before = MatesItem(mine->Reward);
  (void)mate.Ok(platform::HttpMethod::Post, minePath + "/occupy", R"({"heroes":)" + heroes + "}");
  EXPECT_EQ(
      mate.Send(platform::HttpMethod::Post, minePath + "/occupy", R"({"heroes":)" + heroes + "}").status, 409)
      << "the mine is taken";
  EXPECT_EQ(mate.Send(platform::HttpMethod::Post, minePath + "/withdraw", "{}").status, 409)
      << "the mine's time is not done";
  EXPECT_EQ(MatesItem(mine->Reward), before) << "an early withdrawal brings nothing";
  for (const auto& hero : MatesHeroes()) EXPECT_EQ(hero.State, model::HeroState::Mining) << hero.ConfigId;
  ASSERT_TRUE(Answered());
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Past midnight and the mine's end, the player's game started again.
  AwayFor(half + half + generic::TimeSpan::FromMinutes(5));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Answered());
  {
    auto db = Server();
    // The sign-in is made against the running game, so it is repeated after the relaunch.
    mate.SignIn(*game, db, kMate);
  }
  (void)mate.Ok(platform::HttpMethod::Post, minePath + "/withdraw", "{}");
  EXPECT_EQ(MatesItem(mine->Reward), before + mine->RewardValue) << "the mine pays its reward";
  EXPECT_EQ(mate.Send(platform::HttpMethod::Post, minePath + "/withdraw", "{}").status, 409);
  EXPECT_EQ(MatesItem(mine->Reward), before + mine->RewardValue) << "and pays it once";
  // The same four heroes are sent out again next, which relies on the withdrawal having released
  // both them and the mine.
  for (const auto& hero : MatesHeroes()) EXPECT_EQ(hero.State, model::HeroState::Active) << hero.ConfigId;
  (void)mate.Ok(platform::HttpMethod::Post, minePath + "/occupy", R"({"heroes":)" + heroes + "}");
  ASSERT_NO_FATAL_FAILURE(Stop());
}

}  // namespace
}  // namespace orvik::app
