// Hero purchases priced by the client, sent from outside: the server prices them from its tables and
// its own store, refuses a price below its own or a purse too small, and then changes nothing.
#include "attack_fixture.h"
#include "config/bank/bank_config.h"
#include "config/bank/bank_entries.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "generic/numbers/quad.h"
#include "local_server/game/game_data.h"
#include "local_server/game/heroes/hero_store.h"
#include "local_server/game/player_store.h"
#include "local_server/world/bot_population.h"
#include "local_server/world/clan_members.h"
#include "model/formulas/bank_item_params.h"
#include "model/formulas/hero_prices.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;
using generic::Quad;

// The two-integer array form that hero requests carry gold in.
std::string GoldArray(Quad amount) {
  auto bits = generic::SerializeQuad(amount);
  return "[" + std::to_string(bits[0]) + "," + std::to_string(bits[1]) + "]";
}

class PriceAttackTest : public AttackTest {
 protected:
  // A hero hired for gold, and one it has not hired.
  static constexpr std::int32_t kHired = 2;
  static constexpr std::int32_t kForHire = 3;

  void SetUp() override {
    AttackTest::SetUp();
    _player = NewDevicePlayer();
    _session = OpenSession(_player.token);
  }

  const config::HeroConfigEntry& Entry(std::int32_t id) {
    auto entry = game::GameData::Load(TablesFolder(), std::nullopt)->Heroes().GetHeroEntry(id);
    EXPECT_NE(entry, nullptr);
    return *entry;
  }
  // The list price: no artifact lowers it for a new player.
  Quad Price(std::int32_t id, std::int32_t from, std::int32_t to) {
    return model::hero_prices::CostForUpgrade(&Entry(id), from, to, Quad::One);
  }

  OutsideReply Post(const std::string& path, const std::string& body) {
    return Client().Post(path, body, Game(_player.token, _session));
  }
  OutsideReply Hire(std::int32_t id, Quad gold) {
    return Post("/api/profile/heroes/" + std::to_string(id), R"({"gold":)" + GoldArray(gold) + "}");
  }
  OutsideReply Levels(std::int32_t id, const std::string& levels, Quad gold) {
    Json body = Json::MakeObject();
    body.Set("data", R"({")" + std::to_string(id) + R"(":)" + levels + "}");
    body.Set("gold", generic::ParseJson(GoldArray(gold)));
    return Post("/api/profile/heroes/upgrade_levels", generic::WriteJson(body));
  }

  void SetPurse(Quad gold) {
    RouteContext context = Direct();
    game::PlayerRecord player = game::LoadOrCreatePlayer(context, _player.account);
    player.gold = gold;
    game::SavePlayer(context, player);
  }
  Quad Purse() {
    RouteContext context = Direct();
    return game::LoadOrCreatePlayer(context, _player.account).gold;
  }

  SignedIn _player;
  std::string _session;
};

TEST_F(PriceAttackTest, AHireCostsTheServersPriceAndNothingLess) {
  const Quad price = Price(kForHire, 0, 1);
  ASSERT_GT(price, Quad::One);
  SetPurse(price);
  struct Attack {
    const char* what;
    Quad offered;
    int status;
  };
  for (const Attack& attack :
       {Attack{"a purse of one coin", Quad::One, 400}, Attack{"a price of 0", Quad::Zero, 400},
        Attack{"a coin short", price - Quad::One, 400}}) {
    StoreSnapshot before = Snapshot();
    EXPECT_EQ(Hire(kForHire, attack.offered).status, attack.status) << attack.what;
    ExpectStoreUnchanged(before, attack.what);
  }
  // The right price with a purse a coin short of it.
  SetPurse(price - Quad::One);
  StoreSnapshot before = Snapshot();
  EXPECT_EQ(Hire(kForHire, price).status, 409);
  ExpectStoreUnchanged(before, "a purse too small");

  // Offering more than the price pays the price.
  SetPurse(price + Quad(50));
  EXPECT_EQ(Hire(kForHire, price + Quad(40)).status, 200);
  EXPECT_EQ(Purse(), Quad(50));
  // A hero already hired is not hired, or paid for, again.
  before = Snapshot();
  EXPECT_EQ(Hire(kForHire, price).status, 409);
  ExpectStoreUnchanged(before, "a second hire");
}

TEST_F(PriceAttackTest, LevelsCostTheSumOfTheirStepsFromTheStoredLevel) {
  SetPurse(Price(kHired, 0, 1));
  ASSERT_EQ(Hire(kHired, Price(kHired, 0, 1)).status, 200);
  ASSERT_EQ(Purse(), Quad::Zero);
  // Two hundred levels with a purse of none, priced by the client at nothing or at one step's price.
  const Quad steps = Price(kHired, 1, 100) + Price(kHired, 100, 200);
  for (const auto& [what, offered] :
       {std::pair{"a price of 0", Quad::Zero}, std::pair{"the price of one step", Price(kHired, 1, 100)},
        std::pair{"the right price, with no gold", steps}}) {
    StoreSnapshot before = Snapshot();
    EXPECT_GE(Levels(kHired, "[100,200]", offered).status, 400) << what;
    ExpectStoreUnchanged(before, what);
  }
  SetPurse(steps - Quad::One);
  StoreSnapshot before = Snapshot();
  EXPECT_EQ(Levels(kHired, "[100,200]", steps).status, 409);
  ExpectStoreUnchanged(before, "a purse a coin short");

  // Each step is priced on its own, as the client bought it, and the purse pays exactly their sum.
  SetPurse(steps + Quad(7));
  EXPECT_EQ(Levels(kHired, "[100,200]", steps).status, 200);
  EXPECT_EQ(Purse(), Quad(7));
  RouteContext context = Direct();
  EXPECT_EQ(game::LoadHero(context, _player.account, kHired)->Level, 200);
}

TEST_F(PriceAttackTest, GildsAndRevivalsAreChargedFromTheStoreWhateverTheClientSends) {
  // A hired hero, fallen for a day, and a purse of neither souls nor gild points nor bottles.
  RouteContext context = Direct();
  model::HeroData hero;
  hero.ConfigId = kHired;
  hero.Level = 10;
  hero.State = model::HeroState::Dead;
  hero.DeadUntil = context.clock.UtcNow() + generic::TimeSpan::FromHours(24);
  game::SaveHero(context, _player.account, hero);
  const std::string gild = "/api/profile/heroes/" + std::to_string(kHired) + "/upgrade_guild";
  struct Attack {
    const char* what;
    std::string path;
    std::string body;
    int status;
  };
  const Attack attacks[] = {
      {"a gild for nothing", gild, R"({"count":1})", 409},
      {"a gild with a price of 0", gild, R"({"count":1,"souls":0,"price":0})", 409},
      {"no gilds", gild, R"({"count":0})", 400},
      {"negative gilds", gild, R"({"count":-1})", 400},
      {"2^63 gilds", gild, R"({"count":9223372036854775808})", 400},
      {"a revival for nothing", "/api/profile/heroes/revive_many", R"({"heroes":[2]})", 409},
      {"a revival at a price of 0", "/api/profile/heroes/revive_many", R"({"heroes":[2],"bottles":0})", 409},
  };
  for (const Attack& attack : attacks) {
    StoreSnapshot before = Snapshot();
    OutsideReply reply = Post(attack.path, attack.body);
    EXPECT_EQ(reply.status, attack.status) << attack.what << ": " << reply.body;
    ExpectStoreUnchanged(before, attack.what);
  }
}

// The bank's lot, the craft pot and the arena's lock are paid from the store at the tables' prices: a
// price the client names is not read, and a purse or stock too small is refused with nothing changed.
TEST_F(PriceAttackTest, TheBankTheCraftPotAndTheArenasLockAreChargedFromTheStoreWhateverTheClientSends) {
  // A session whose seed names the bank's lots, as the game's bank controller reads it.
  const OutsideReply opened =
      Client().Post("/api/session", R"({"meta":{"bundle_id":"test"}})", Game(_player.token));
  ASSERT_EQ(opened.status, 200) << opened.body;
  _session = opened.Json()["session_id"].AsString();
  const auto seed = static_cast<std::int32_t>(opened.Json()["seed"].AsInt());
  auto lot = game::GameData::Load(TablesFolder(), std::nullopt)->Bank().GetEntry(6);
  ASSERT_NE(lot, nullptr);
  ASSERT_GT(lot->PriceAmount, 0);
  const auto params = model::bank_item_params::Encode(6, _session, seed, 1);
  Json bank = Json::MakeObject();
  bank.Set("task", params.task);
  bank.Set("stat", params.stat);
  bank.Set("price", 0);
  bank.Set("amount", 0);

  // The arena locked by a lost fight, with no bottles to lift it; the fight began with a damage hero.
  {
    RouteContext context = Direct();
    world::SetMembership(context, _player.account,
                         world::ClanMembership{world::BotPopulation::Of(context).Clans().front().id});
    model::HeroData hero;
    hero.ConfigId = 2;
    hero.State = model::HeroState::Active;
    hero.Level = 1;
    game::SaveHero(context, _player.account, hero);
  }
  ASSERT_EQ(Post("/api/pvp/arena/start", "{}").status, 200);
  ASSERT_EQ(Post("/api/pvp/arena/finish", R"({"result":1})").status, 200);

  struct Attack {
    const char* what;
    std::string path;
    std::string body;
    int status;
  };
  const Attack attacks[] = {
      {"a bank lot at a price of 0", "/api/bank_lots/13/consume", generic::WriteJson(bank), 409},
      {"a pot of what is not held", "/api/profile/recipes/craft", R"({"items":[101,1]})", 409},
      {"a pot of a negative count", "/api/profile/recipes/craft", R"({"items":[101,-1]})", 400},
      {"a pot of 2^63", "/api/profile/recipes/craft", R"({"items":[101,9223372036854775808]})", 400},
      {"the arena's lock lifted at a price of 0", "/api/pvp/arena/skip", R"({"price":0})", 409},
      {"the arena's lock lifted at a negative price", "/api/pvp/arena/skip", R"({"price":-10})", 400},
  };
  for (const Attack& attack : attacks) {
    StoreSnapshot before = Snapshot();
    OutsideReply reply = Post(attack.path, attack.body);
    EXPECT_EQ(reply.status, attack.status) << attack.what << ": " << reply.body;
    ExpectStoreUnchanged(before, attack.what);
  }
}

}  // namespace
}  // namespace orvik::local_server::testing
