/*
 * Sends heroes to mines and brings them back through the profile routes, checking both the status
 * of each answer and what is stored afterwards. Before each test nine active DPS heroes are stored
 * and the player's highest level is set to 1000, so a test can form teams of four and still have
 * heroes to spare. An occupy call marks a team as mining, the fixture's clock is then advanced,
 * and a withdraw call brings the team and its reward home. Tests pick teams by position in the
 * shared hero list, so which positions are away at each step matters.
 */
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/missions/missions_config.h"
#include "play_fixture.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;
using generic::TimeSpan;
using platform::HttpMethod;

class MinesTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    for (const auto& entry : Data().Heroes().GetAllHeroes()) {
      if (entry->IsEnabled && entry->Type == config::HeroType::DPS && _miners.size() < 9)
        _miners.push_back(entry->ID);
    }
    // A failure here ends the test before its body runs; Heroes indexes the list without a range
    // check.
    ASSERT_EQ(_miners.size(), 9u);
    for (std::int32_t id : _miners) PutHero(ActiveHero(id, 10));
    Reach(1000);
  }

  // Loads the stored run first so that saving changes the highest level and leaves the other
  // fields as they were. It can lower the level too.
  void Reach(std::int64_t level) {
    RouteContext context = Direct();
    game::RunLevels run = game::LoadRunLevels(context, _player.account);
    run.currentMaxLevel = level;
    game::SaveRunLevels(context, _player.account, run);
  }

  // Gives a JSON array of consecutive ids: Heroes(6, 3) holds those at positions 6, 7 and 8. The
  // sum of from and count must not pass 9.
  std::string Heroes(std::size_t from, std::size_t count = 4) {
    std::string text;
    for (std::size_t i = from; i < from + count; ++i)
      text += (text.empty() ? "" : ",") + std::to_string(_miners[i]);
    return "[" + text + "]";
  }
  int Occupy(std::int32_t mine, const std::string& heroes) {
    return Status(HttpMethod::Post, "/api/profile/mines/" + std::to_string(mine) + "/occupy",
                  R"({"heroes":)" + heroes + "}");
  }
  int Withdraw(std::int32_t mine) {
    return Status(HttpMethod::Post, "/api/profile/mines/" + std::to_string(mine) + "/withdraw");
  }
  // The id must exist in the mission config, as the entry is dereferenced without a null check.
  const config::MissionEntry& Mine(std::int32_t id) { return *Data().Missions().GetEntry(id); }
  std::vector<model::HeroData> StoredHeroes() {
    std::vector<model::HeroData> heroes;
    for (std::int32_t id : _miners) heroes.push_back(*Hero(id));
    return heroes;
  }

  std::vector<std::int32_t> _miners;
};

TEST_F(MinesTest, FourHeroesMineForTheMinesTimeAndBringTheRewardOnceAfterARestart) {
  const auto& mine = Mine(1);
  const std::int64_t before = Held(mine.Reward);
  ASSERT_EQ(Occupy(1, Heroes(0)), 200);
  for (const model::HeroData& hero : StoredHeroes()) {
    // Only positions 0 to 3 were sent; a search that stops at begin + 4 means the hero stayed
    // home.
    bool sent = std::find(_miners.begin(), _miners.begin() + 4, hero.ConfigId) != _miners.begin() + 4;
    EXPECT_EQ(hero.State, sent ? model::HeroState::Mining : model::HeroState::Active) << hero.ConfigId;
    if (!sent) continue;
    EXPECT_EQ(hero.MisssionId, model::MissionId::Mine(1));
    EXPECT_EQ(hero.MissionTill, _clock.UtcNow().AddSeconds(mine.TimeLimit));
  }
  // The client reads the heroes away from the session's record.
  Json session = Resume();
  EXPECT_NE(generic::WriteJson(session).find("\"mine_id\":1"), std::string::npos);

  // Tests both sides of the limit: one second early is a conflict, while the exact second of
  // MissionTill is already enough.
  _clock.Advance(TimeSpan::FromSeconds(mine.TimeLimit - 1));
  EXPECT_EQ(Withdraw(1), 409);
  EXPECT_EQ(Held(mine.Reward), before);
  _clock.Advance(TimeSpan::FromSeconds(1));
  EXPECT_EQ(Withdraw(1), 200);
  EXPECT_EQ(Held(mine.Reward), before + mine.RewardValue);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(Hero(_miners[i])->State, model::HeroState::Active);
  EXPECT_EQ(Withdraw(1), 409);
  EXPECT_EQ(Held(mine.Reward), before + mine.RewardValue);
  // The heroes are home and may go again.
  EXPECT_EQ(Occupy(1, Heroes(0)), 200);
}

TEST_F(MinesTest, RefusalsChangeNothing) {
  model::HeroData dead = *Hero(_miners[5]);
  dead.State = model::HeroState::Dead;
  PutHero(dead);
  // Puts miners 0 to 3 on mine 2, which sets up both the "away" and the "already taken" cases
  // below.
  ASSERT_EQ(Occupy(2, Heroes(0)), 200);
  struct Case {
    const char* what;
    std::int32_t mine;
    std::string heroes;
    int status;
  };
  const std::string four = Heroes(4);
  const std::string a = std::to_string(_miners[4]);
  const std::string b = std::to_string(_miners[6]);
  // Heroes(6, 3) is a team one short. Cutting its closing bracket and adding "," + a + "]" makes a
  // valid team of four, so only the mine can be the reason for refusal.
  const Case cases[] = {
      {"the same hero four times", 1, "[" + a + "," + a + "," + a + "," + a + "]", 400},
      {"a hero twice", 1, "[" + a + "," + b + "," + a + "," + std::to_string(_miners[7]) + "]", 400},
      {"three heroes", 1, Heroes(6, 3), 400},
      {"five heroes", 1, Heroes(4, 5), 400},
      {"a dead hero", 1, four, 409},
      {"a hero away on another mine", 1, Heroes(2), 409},
      {"a hero not owned", 1, "[" + Heroes(6, 3).substr(1, Heroes(6, 3).size() - 2) + ",999]", 409},
      {"a mine already taken", 2, Heroes(6, 3).substr(0, Heroes(6, 3).size() - 1) + "," + a + "]", 409},
      {"a mine not open", 3, Heroes(6, 3).substr(0, Heroes(6, 3).size() - 1) + "," + a + "]", 403},
      {"no such mine", 77, Heroes(6, 3).substr(0, Heroes(6, 3).size() - 1) + "," + a + "]", 404},
  };
  // One level short of mine 3. This comes after the occupy above, which ran at level 1000.
  Reach(Mine(3).UnlockLevel - 1);
  for (const Case& c : cases) EXPECT_EQ(Occupy(c.mine, c.heroes), c.status) << c.what;
  // Starts at 4 because the first four really are away on mine 2.
  for (std::size_t i = 4; i < _miners.size(); ++i) {
    EXPECT_FALSE(model::hero_state::IsOnMission(Hero(_miners[i])->State)) << _miners[i];
  }
  EXPECT_EQ(Withdraw(1), 409);
}

TEST_F(MinesTest, BulkSendAndCollectTakeEveryMineAtOnceAndRefuseAHeroTwice) {
  // Wraps the text as a JSON string inside the body, so the mine map is encoded twice.
  auto data = [](const std::string& text) {
    Json body = Json::MakeObject();
    body.Set("data", text);
    return generic::WriteJson(body);
  };
  // Heroes(0) covers positions 0 to 3 and Heroes(3) covers 3 to 6, so miner 3 is in both teams.
  const std::string twice = R"({"1":)" + Heroes(0) + R"(,"2":)" + Heroes(3) + "}";
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/mines/occupy_many", data(twice)), 400);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/mines/occupy_many", data("{\"1\":")), 400);
  // Here data is an object instead of a string, which is refused as well.
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/mines/occupy_many", R"({"data":{"1":[1,2,3,4]}})"), 400);
  // Miner 0 was named once, yet stays home: one bad entry refuses the whole request.
  EXPECT_FALSE(model::hero_state::IsOnMission(Hero(_miners[0])->State));

  Ok(HttpMethod::Post, "/api/profile/mines/occupy_many", data("{}"));
  Ok(HttpMethod::Post, "/api/profile/mines/occupy_many",
     data(R"({"1":)" + Heroes(0) + R"(,"2":)" + Heroes(4) + "}"));
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(Hero(_miners[i])->State, model::HeroState::Mining);
  EXPECT_EQ(Hero(_miners[8])->State, model::HeroState::Active);

  const std::int32_t reward = Mine(1).Reward;
  // Both mines must pay the same item, since one balance is used to check their sum.
  ASSERT_EQ(Mine(2).Reward, reward);
  const std::int64_t before = Held(reward);
  _clock.Advance(TimeSpan::FromSeconds(Mine(1).TimeLimit));
  // The second mine is still running, so collecting both refuses and takes nothing.
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/mines/withdraw_many", R"({"mines":[1,2]})"), 409);
  EXPECT_EQ(Held(reward), before);
  // Mine 1 is ready by now, so the repeated id alone causes this refusal.
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/mines/withdraw_many", R"({"mines":[1,1]})"), 400);
  _clock.Advance(TimeSpan::FromSeconds(Mine(2).TimeLimit));
  Ok(HttpMethod::Post, "/api/profile/mines/withdraw_many", R"({"mines":[1,2]})");
  EXPECT_EQ(Held(reward), before + Mine(1).RewardValue + Mine(2).RewardValue);
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(Hero(_miners[i])->State, model::HeroState::Active);
}

}  // namespace
}  // namespace orvik::local_server::testing
