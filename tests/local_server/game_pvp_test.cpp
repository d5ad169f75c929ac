#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/pvp/pvp_config.h"
#include "config/pvp/pvp_item_entries.h"
#include "config/pvp/pvp_items_config.h"
#include "local_server/game/heroes/hero_store.h"
#include "local_server/game/player_store.h"
#include "local_server/game/pvp/pvp_routes.h"
#include "local_server/server/database.h"
#include "local_server/world/letter_store.h"
#include "model/formulas/pvp_item_prices.h"
#include "model/formulas/pvp_rewards.h"
#include "play_fixture.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;
using platform::HttpMethod;

class PvpTest : public PlayTest {
 protected:
  // A random run begins as the game lets an opponent turn up: at PvP's least level, with a damage hero
  // in play (the first of the table, put at level 1 when none is), after a kill; a challenge's run is
  // the letter's.
  Json Start(const std::string& body = "") {
    if (body.find("\"name\"") == std::string::npos) {
      RouteContext context = Direct();
      game::PlayerRecord player = game::LoadOrCreatePlayer(context, _player.account);
      if (player.maxReachedLevel < Data().PVP().MinPVPLevel()) {
        player.maxReachedLevel = Data().PVP().MinPVPLevel();
        game::SavePlayer(context, player);
      }
      if (!game::HasActiveDamageHero(context, _player.account)) PutHero(ActiveHero(DamageHero(), 1));
      game::pvp::NoteKills(context, _player.account, 1);
    }
    return Ok(HttpMethod::Post, "/api/pvp/random/start", body);
  }
  // A win is claimed once the fight has run as long as a player's taps take.
  int Finish(int result, Json* reply = nullptr) {
    if (result == 0) _clock.Advance(generic::TimeSpan::FromSeconds(20));
    auto answer =
        Call(HttpMethod::Post, "/api/pvp/random/finish", R"({"result":)" + std::to_string(result) + "}");
    if (reply != nullptr && answer.status == 200) *reply = JsonOf(answer);
    return answer.status;
  }
  // A letter challenging the player to a run against that sender.
  void Challenge(const std::string& sender) {
    RouteContext context = Direct();
    // No route of the server challenges a player: the letter is left as another store would leave it,
    // posted as a letter the server writes and turned into a challenge.
    world::Letter letter{.type = "system", .sender = world::LetterParty{"", sender, "", 0}};
    letter.body.Set("subtype", 3);
    const std::string id = world::PostLetter(context, _player.account, letter);
    context.db.Prepare("UPDATE world_letters SET type = 'pvp_random' WHERE id = ?").Bind(1, id).Run();
  }
  std::int32_t DamageHero() {
    for (const auto& hero : Data().Heroes().GetAllHeroes())
      if (hero->Type == config::HeroType::DPS) return hero->ID;
    throw std::logic_error("no damage hero");
  }
};

TEST_F(PvpTest, ARunsOpponentComesFromTheTableOrFromTheLetterThatNamedIt) {
  const auto& names = Data().PVP().Names();
  const Json drawn = Start()["pvp"]["opponent"];
  ASSERT_TRUE(names.contains(drawn["name"].AsString())) << generic::WriteJson(drawn);
  EXPECT_EQ(drawn["level"].AsInt(), names.at(drawn["name"].AsString()).second);
  EXPECT_TRUE(Data().PVP().AllFlags().contains(drawn["flag"].AsString()));

  // A challenge letter offers its sender; the run that takes it up is against that opponent, once.
  EXPECT_EQ(Status(HttpMethod::Post, "/api/pvp/random/start", R"({"name":"Skarn","flag":"ITA"})"), 409)
      << "not offered";
  Challenge("Skarn");
  const Json named = Start(R"({"name":"Skarn","flag":"ITA"})")["pvp"]["opponent"];
  EXPECT_EQ(named["name"].AsString(), "Skarn");
  EXPECT_EQ(named["flag"].AsString(), "ITA");
  EXPECT_EQ(Status(HttpMethod::Post, "/api/pvp/random/start", R"({"name":"Skarn"})"), 409) << "taken up";
  // A flag that is no flag is not taken from the client; a sender the table lacks is no opponent.
  Challenge("Skarn");
  EXPECT_NE(Start(R"({"name":"Skarn","flag":"<b>"})")["pvp"]["opponent"]["flag"].AsString(), "<b>");
  Challenge("Nobody Known");
  EXPECT_EQ(Status(HttpMethod::Post, "/api/pvp/random/start", R"({"name":"Nobody Known"})"), 409);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/pvp/random/start", R"({"name":7})"), 400);
}

TEST_F(PvpTest, AWonRunPaysHeartsOnceAndALostOneTakesAHeroOutOfPlayForHours) {
  EXPECT_EQ(Finish(0), 409) << "no run was started";
  const std::int32_t heart = Unique(config::LootType::Heart);
  const std::int64_t before = Held(heart);
  const Json opponent = Start()["pvp"]["opponent"];
  Json reply;
  ASSERT_EQ(Finish(0, &reply), 200);
  const std::int64_t hearts = model::pvp_rewards::VictoryHearts(opponent["level"].AsInt());
  EXPECT_EQ(reply["hearts"].AsInt(), hearts);
  EXPECT_EQ(Held(heart), before + hearts);
  EXPECT_EQ(Finish(0), 409) << "a run is reported once";
  EXPECT_EQ(Held(heart), before + hearts);

  const std::int32_t id = DamageHero();
  PutHero(ActiveHero(id, 10));
  Start();
  ASSERT_EQ(Finish(1, &reply), 200);
  EXPECT_EQ(reply["hearts"].AsInt(), 0);
  ASSERT_EQ(reply["pending_heroes"].AsArray().size(), 1U);
  EXPECT_EQ(reply["pending_heroes"][0]["config_id"].AsInt(), id);
  const auto lost = Hero(id);
  ASSERT_TRUE(lost && lost->DeadUntil);
  EXPECT_EQ(lost->State, model::HeroState::Dead);
  EXPECT_GT((*lost->DeadUntil - _clock.UtcNow()).TotalHours(), 1);

  // With no hero left to take, a loss takes nothing: a challenge's run begins without one.
  Challenge("Skarn");
  Start(R"({"name":"Skarn"})");
  ASSERT_EQ(Finish(1, &reply), 200);
  EXPECT_TRUE(reply["pending_heroes"].AsArray().empty());
}

TEST_F(PvpTest, OnlyAnExpendableCanBeConsumed) {
  EXPECT_EQ(Status(HttpMethod::Post, "/api/pvp/expendables/999999/consume"), 404);
}

// A batch sends an item's last level: the server charges every level on the way at its own price,
// once, and gives the levels back with the next session.
TEST_F(PvpTest, ItemLevelsAreChargedAtTheServersPriceOnceAndComeBackWithTheSession) {
  const auto item = Data().PVPItems().Items().front();
  const auto upgrade = [&](std::int64_t level) {
    return Call(HttpMethod::Post, "/api/pvp/abilities/" + std::to_string(item->ID) + "/upgrade",
                R"({"level":)" + std::to_string(level) + "}");
  };
  const generic::Quad three = model::pvp_item_prices::StepwiseCost(Data().PVPItems(), item->ID, 0, 3);
  EXPECT_EQ(three, item->Cost + model::pvp_item_prices::UpgradeCost(Data().PVPItems(), item->ID, 1, 2) +
                       model::pvp_item_prices::UpgradeCost(Data().PVPItems(), item->ID, 2, 3));
  SetGold(three - generic::Quad::One);
  EXPECT_EQ(upgrade(3).status, 409) << "the purse is one coin short";
  EXPECT_TRUE(Resume()["pvp_abilities"].AsObject().empty());

  SetGold(three + generic::Quad(5));
  EXPECT_EQ(upgrade(3).status, 200);
  EXPECT_EQ(Gold(), generic::Quad(5));
  EXPECT_EQ(upgrade(3).status, 200) << "a repeat of the same level";
  EXPECT_EQ(upgrade(2).status, 200) << "a level already passed";
  EXPECT_EQ(Gold(), generic::Quad(5)) << "neither costs anything";
  EXPECT_EQ(Resume()["pvp_abilities"][std::to_string(item->ID)].AsInt(), 3);

  EXPECT_EQ(upgrade(item->MaxLevel + 1).status, 400);
  EXPECT_EQ(upgrade(0).status, 400);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/pvp/abilities/999999/upgrade", R"({"level":1})"), 404);
}

}  // namespace
}  // namespace orvik::local_server::testing
