#include "config/battler/battler_config.h"
#include "config/battler/battler_entries.h"
#include "config/constants/global_config.h"
#include "config/heroes/heroes_config.h"
#include "model/formulas/hero_prices.h"
#include "model/session/clicker_session_data.h"
#include "net/features/hero_requests.h"
#include "play_fixture.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;
using generic::ParseJson;
using generic::Quad;
using generic::WriteJson;
using platform::HttpMethod;

std::string Batch(const std::string& data, std::uint64_t gold) {
  Json body = Json::MakeObject();
  body.Set("data", data);
  body.Set("gold", ParseJson(PlayTest::GoldArray(gold)));
  return WriteJson(body);
}

class HeroesTest : public PlayTest {};

TEST_F(HeroesTest, HiringForGoldAndWithShardsCostsWhatIsHeldAndShowsInTheSession) {
  SetGold(Quad(100));
  auto hire = net::hero_requests::CreateBaseHero(2, Quad(10));
  auto hired = SendTask(*hire);
  ASSERT_TRUE(hired.has_value());
  EXPECT_EQ(hired->Level, 1);
  EXPECT_EQ(Gold(), Quad(90));
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/heroes/2", R"({"gold":)" + GoldArray(10) + "}"), 409);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/heroes/3", R"({"gold":)" + GoldArray(1000) + "}"), 409);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/heroes/3", R"({"gold":)" + GoldArray(0) + "}"), 400);
  EXPECT_EQ(Gold(), Quad(90));

  // A hero without shards of its own can't be unlocked with them.
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/heroes/3"), 400);
  EXPECT_EQ(Gold(), Quad(90));
  // A shard hero takes its shards; one short changes nothing.
  auto entry = Data().Heroes().GetHeroEntry(20);
  ASSERT_NE(entry, nullptr);
  Grant(entry->ShardLootID, entry->TotalShardsCount - 1);
  auto early = net::hero_requests::CreateShardHero(20);
  EXPECT_FALSE(SendTask(*early).has_value());
  EXPECT_EQ(_lastStatus, 409);
  Grant(entry->ShardLootID, 1);
  auto unlock = net::hero_requests::CreateShardHero(20);
  EXPECT_EQ(SendTask(*unlock), true);
  EXPECT_EQ(Held(entry->ShardLootID), 0);

  auto session = model::ClickerSessionData::Parse(Resume());
  ASSERT_TRUE(session->Save && session->Save->Heroes);
  EXPECT_EQ(session->Save->Heroes->HeroLevel(2), 1);
  EXPECT_EQ(session->Save->Heroes->HeroLevel(20), 1);
  EXPECT_FALSE(session->Save->PossibleBaseHeroes.empty());
}

TEST_F(HeroesTest, LevelBatchesCostTheServersPriceOfEachStep) {
  PutHero(ActiveHero(2, 1));
  PutHero(ActiveHero(3, 5));
  auto price = [&](std::int32_t id, std::int32_t from, std::int32_t to) {
    return model::hero_prices::CostForUpgrade(Data().Heroes().GetHeroEntry(id).get(), from, to, Quad::One);
  };
  const Quad batch = price(2, 1, 5) + price(2, 5, 10) + price(3, 5, 6);
  SetGold(batch + Quad(380));
  Json reply = Ok(HttpMethod::Post, "/api/profile/heroes/upgrade_levels",
                  Batch(R"({"2":[5,10],"3":[6]})", static_cast<std::uint64_t>(batch)));
  EXPECT_EQ(reply["heroes"].Size(), 2u);
  EXPECT_EQ(Hero(2)->Level, 10);
  EXPECT_EQ(Hero(3)->Level, 6);
  EXPECT_EQ(Gold(), Quad(380));
  // A purse short of the price refuses the batch and keeps the levels.
  SetGold(price(2, 10, 11) - Quad::One);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/heroes/upgrade_levels",
                   Batch(R"({"2":[11]})", static_cast<std::uint64_t>(price(2, 10, 11)))),
            409);
  EXPECT_EQ(Hero(2)->Level, 10);
  // The sync that follows says nothing of heroes, so the client's later batches stand.
  auto sync = Call(HttpMethod::Put, "/api/session", R"([{"kind":"state_updated","seq_num":1}])");
  EXPECT_FALSE(JsonOf(sync).Contains("heroes"));
}

TEST_F(HeroesTest, BatchesThatDoNotRiseOrNameAnotherHeroChangeNothing) {
  PutHero(ActiveHero(2, 10));
  SetGold(Quad(500));
  model::HeroData shared = ActiveHero(3, 10);
  shared.Shared = true;
  PutHero(shared);
  for (const std::string& body : {
           Batch(R"({"2":[9]})", 1),            // below the level held
           Batch(R"({"2":[12,11]})", 1),        // levels that fall back
           Batch(R"({"2":[999999]})", 1),       // beyond the rarity's cap
           Batch(R"({"2":[12],"5":[2]})", 1),   // a hero not owned spoils the whole batch
           Batch(R"({"2":[12],"3":[11]})", 1),  // and so does a shared one
           Batch(R"({"x":[2]})", 1), Batch("not json", 1),
           std::string(R"({"data":"{\"2\":[12]}"})"),  // no price
       }) {
    auto result = Call(HttpMethod::Post, "/api/profile/heroes/upgrade_levels", body);
    EXPECT_GE(result.status, 400) << body;
    EXPECT_LT(result.status, 500) << body;
  }
  EXPECT_EQ(Hero(2)->Level, 10);
  EXPECT_EQ(Gold(), Quad(500));
}

// A hero lent to the camp, or away at a mine, is not at hand to gild or reset: nothing is spent.
TEST_F(HeroesTest, AHeroLentOrAwayTakesNoGildNorReset) {
  const auto& global = Data().Global();
  const std::int32_t souls = Unique(config::LootType::Soul);
  const std::int32_t points = Unique(config::LootType::GildPoint);
  Grant(souls, global.GildSoulsCost() + global.DegildSoulsCost());
  Grant(points, 1);
  model::HeroData lent = ActiveHero(2, 10);
  lent.Shared = true;
  lent.Gild = 1;
  PutHero(lent);
  model::HeroData away = ActiveHero(3, 10);
  away.State = model::HeroState::Mining;
  away.Gild = 1;
  PutHero(away);
  for (const char* hero : {"2", "3"}) {
    SCOPED_TRACE(hero);
    const std::string path = std::string("/api/profile/heroes/") + hero;
    EXPECT_EQ(Status(HttpMethod::Post, path + "/upgrade_guild", R"({"count":1})"), 409);
    EXPECT_EQ(Status(HttpMethod::Post, path + "/reset_guild"), 409);
  }
  EXPECT_EQ(Hero(2)->Gild, 1);
  EXPECT_EQ(Hero(3)->Gild, 1);
  EXPECT_EQ(Held(points), 1);
  EXPECT_EQ(Held(souls), global.GildSoulsCost() + global.DegildSoulsCost());
}

TEST_F(HeroesTest, GildsCostSoulsAndPointsAndResetsGiveThePointsBack) {
  PutHero(ActiveHero(2, 10));
  const auto& global = Data().Global();
  std::int32_t souls = Unique(config::LootType::Soul);
  std::int32_t points = Unique(config::LootType::GildPoint);
  Grant(souls, global.GildSoulsCost() + global.DegildSoulsCost());
  Grant(points, 1);
  // The main hero never takes gilds.
  PutHero(ActiveHero(1, 10));
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/heroes/1/upgrade_guild", R"({"count":1})"), 409);
  auto gild = net::hero_requests::UpgradeGuild(2, 1);
  EXPECT_EQ(SendTask(*gild), true);
  EXPECT_EQ(Hero(2)->Gild, 1);
  EXPECT_EQ(Held(points), 0);
  // Rarity 0 holds one gild at most.
  Grant(points, 1);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/heroes/2/upgrade_guild", R"({"count":1})"), 409);
  Ok(HttpMethod::Post, "/api/profile/heroes/2/reset_guild");
  EXPECT_EQ(Hero(2)->Gild, 0);
  EXPECT_EQ(Held(points), 2);
  EXPECT_EQ(Held(souls), 0);
  // Hidden points gild a hero that can take them, and the rest become gild points.
  std::int32_t hidden = Unique(config::LootType::GildPointHidden);
  Grant(hidden, 3);
  auto hiddenTask = net::hero_requests::UpgradeGuildHidden(2, 3, 3);
  auto gilded = SendTask(*hiddenTask);
  ASSERT_TRUE(gilded.has_value());
  EXPECT_EQ(gilded->Gild, 1);
  EXPECT_EQ(Hero(2)->Gild, 1);
  EXPECT_EQ(Held(points), 4);
  EXPECT_EQ(Held(hidden), 0);
}

TEST_F(HeroesTest, RarityValorStarsAndGemFollowTheirRules) {
  PutHero(ActiveHero(2, 10));
  auto next = Data().Heroes().GetNextRarityEntry(0);
  ASSERT_NE(next, nullptr);
  // Paid in anything but the next rarity's currency: refused.
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/heroes/2/upgrade_rarity", R"({"loot_id":999})"), 400);
  Grant(next->Currency, next->Cost);
  Ok(HttpMethod::Post, "/api/profile/heroes/2/upgrade_rarity",
     R"({"loot_id":)" + std::to_string(next->Currency) + "}");
  EXPECT_EQ(Hero(2)->Rarity, next->ID);
  // Ascension needs the highest rarity.
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/heroes/2/upgrade_valor", R"({"loot_id":0})"), 409);
  Grant(67, 1);
  Ok(HttpMethod::Post, "/api/profile/heroes/2/upgrade_valor", R"({"loot_id":67})");
  EXPECT_EQ(Hero(2)->Valor, 1);

  PutHero(ActiveHero(3, 10));
  Ok(HttpMethod::Post, "/api/profile/heroes/2/activate_infinity_gem");
  // The gem moves again a day after it was set, less the time a request may take.
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/heroes/3/activate_infinity_gem"), 409);
  _clock.Advance(generic::TimeSpan::FromHours(24) - generic::TimeSpan::FromMinutes(1));
  Ok(HttpMethod::Post, "/api/profile/heroes/3/activate_infinity_gem");
  EXPECT_FALSE(Hero(2)->HasInfinityGem());
  EXPECT_TRUE(Hero(3)->HasInfinityGem());

  // A star asks for its row's items and takes them.
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/heroes/2/upgrade_stars"), 409);
  EXPECT_EQ(Hero(2)->Stars, 0);
  GrantStarItems(2, 1);
  Ok(HttpMethod::Post, "/api/profile/heroes/2/upgrade_stars");
  EXPECT_EQ(Hero(2)->Stars, 1);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/heroes/2/upgrade_stars"), 409);
}

TEST_F(HeroesTest, RevivalAndRunesPayInBottles) {
  std::int32_t bottles = Unique(config::LootType::Bottle);
  model::HeroData dead = ActiveHero(2, 10);
  dead.State = model::HeroState::Dead;
  dead.DeadUntil = _clock.UtcNow() + generic::TimeSpan::FromHours(5);
  PutHero(dead);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/heroes/revive_many", R"({"heroes":[2]})"), 409);
  EXPECT_EQ(Hero(2)->State, model::HeroState::Dead);
  Grant(bottles, 1000);
  auto revive = net::hero_requests::ReviveHeroes({2});
  auto revived = SendTask(*revive);
  ASSERT_TRUE(revived.has_value());
  EXPECT_TRUE((*revived)[0].Active());
  EXPECT_TRUE(Hero(2)->Active());
  EXPECT_LT(Held(bottles), 1000);

  std::int64_t left = Held(bottles);
  // Sockets open with valor; only runes go in.
  const std::int32_t rune = 2201;
  const auto pullCost = Data().Battler().GetRuneEntryByLoot(rune)->PullCost;
  Grant(rune, 1);
  Grant(5000, 1);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/heroes/2/insert_rune", R"({"loot_id":2201,"slot_no":0})"),
            409);
  model::HeroData valiant = *Hero(2);
  valiant.Valor = 1;
  PutHero(valiant);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/heroes/2/insert_rune", R"({"loot_id":5000,"slot_no":0})"),
            400);
  Ok(HttpMethod::Post, "/api/profile/heroes/2/insert_rune", R"({"loot_id":2201,"slot_no":0})");
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/heroes/2/insert_rune", R"({"loot_id":2201,"slot_no":0})"),
            409);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/heroes/2/insert_rune", R"({"loot_id":2201,"slot_no":9})"),
            400);
  // The price is the rune's, whatever the request names.
  auto cheap = net::hero_requests::RemoveRune(2, rune, 0, 3);
  EXPECT_FALSE(SendTask(*cheap).has_value());
  EXPECT_EQ(Hero(2)->Runes[0], rune);
  auto remove = net::hero_requests::RemoveRune(2, rune, 0, pullCost);
  EXPECT_EQ(SendTask(*remove), true);
  EXPECT_EQ(Held(rune), 1);
  EXPECT_EQ(Held(bottles), left - pullCost);
  // A free removal keeps the rune only by its chance: either way the socket empties and the answer says
  // which.
  Ok(HttpMethod::Post, "/api/profile/heroes/2/insert_rune", R"({"loot_id":2201,"slot_no":1})");
  auto free = net::hero_requests::RemoveRune(2, rune, 1, 0);
  auto kept = SendTask(*free);
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(Hero(2)->Runes[1], 0);
  EXPECT_EQ(Held(rune), *kept ? 1 : 0);
  EXPECT_EQ(Held(bottles), left - pullCost);
}

TEST_F(HeroesTest, TalentsNeedTheirOwnTreeTheNodesBeforeAndTheValorAndAResetGivesTheirCostBack) {
  // Hero 20's card learns from the first tree; its nodes cost bottles, the later ones shards too.
  const std::int32_t bottles = Unique(config::LootType::Bottle);
  const std::int32_t shards = 31;
  PutHero(ActiveHero(20, 10));
  Grant(bottles, 500);
  Grant(shards, 100);
  auto learn = [&](std::int32_t node) {
    return Status(HttpMethod::Post, "/api/profile/heroes/20/upgrade_talent",
                  R"({"node":)" + std::to_string(node) + "}");
  };
  EXPECT_EQ(learn(102), 409) << "the node before it first";
  EXPECT_EQ(learn(201), 400) << "another tree's node";
  EXPECT_EQ(learn(101), 200);
  EXPECT_EQ(learn(101), 409) << "learned already";
  EXPECT_EQ(learn(102), 200);
  EXPECT_EQ(learn(104), 200);
  EXPECT_EQ(learn(107), 409) << "valor 3 is needed";
  EXPECT_EQ(Hero(20)->Talents, (std::vector<std::int32_t>{101, 102, 104}));
  EXPECT_EQ(Held(bottles), 500 - 20 - 20 - 45);
  EXPECT_EQ(Held(shards), 100 - 5);
  PutHero(ActiveHero(2, 10));
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/heroes/2/upgrade_talent", R"({"node":101})"), 400)
      << "a hero without a tree";

  // A reset hands back every cost.
  Ok(HttpMethod::Post, "/api/profile/heroes/20/reset_talents", "{}");
  EXPECT_TRUE(Hero(20)->Talents.empty());
  EXPECT_EQ(Held(bottles), 500);
  EXPECT_EQ(Held(shards), 100);
  EXPECT_EQ(learn(101), 200);
  RestartServer();
  EXPECT_EQ(Hero(20)->Talents, std::vector<std::int32_t>{101}) << "kept across a restart";
}

TEST_F(HeroesTest, TheBlessingRisesOneLevelAtATimeForItsPriceAndItsResetGivesItAllBack) {
  const std::int32_t bottles = Unique(config::LootType::Bottle);
  PutHero(ActiveHero(20, 10));
  Grant(bottles, 1000);
  auto bless = [&](std::int32_t cap) {
    return Status(HttpMethod::Post, "/api/profile/heroes/20/upgrade_blessing",
                  R"({"cap":)" + std::to_string(cap) + "}");
  };
  EXPECT_EQ(bless(2), 409) << "one level at a time";
  const std::int32_t top = Data().Heroes().MaxHeroBlessing();
  ASSERT_GE(top, 2);
  std::int64_t paid = 0;
  for (std::int32_t cap = 1; cap <= top; ++cap) {
    EXPECT_EQ(bless(cap), 200) << cap;
    for (const auto& item : *Data().Heroes().GetBlessing(cap)) paid += item.Count;
  }
  EXPECT_EQ(bless(top + 1), 409) << "past the top";
  EXPECT_EQ(Hero(20)->Cap, top);
  EXPECT_EQ(Held(bottles), 1000 - paid);
  RestartServer();
  EXPECT_EQ(Hero(20)->Cap, top) << "kept across a restart";
  Ok(HttpMethod::Post, "/api/profile/heroes/20/reset_blessing", "{}");
  EXPECT_EQ(Hero(20)->Cap, 0);
  EXPECT_EQ(Held(bottles), 1000);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/heroes/20/reset_blessing", "{}"), 409)
      << "nothing to reset";
}

TEST_F(HeroesTest, RevivalIsChargedByTheHoursLeftAsTheClientPricesIt) {
  const std::int32_t bottles = Unique(config::LootType::Bottle);
  const auto& rows = Data().Heroes().ReviveData();
  ASSERT_GE(rows.size(), 2u) << "the revive table has rows to choose between";
  struct Case {
    double hours;
    std::int32_t charged;
  };
  // Longest first in the table: the first row whose hours are reached. Minutes left cost the least;
  // the last seconds, which a game whose clock runs a little ahead sees as over, cost nothing.
  std::vector<Case> cases;
  for (const auto& row : rows) cases.push_back({row.Hours + 0.5, row.Cost});
  cases.push_back({0.1, rows.back().Cost});
  cases.push_back({30.0 / 3600, rows.back().Cost});
  cases.push_back({2.0 / 3600, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hours);
    model::HeroData dead = ActiveHero(2, 10);
    dead.State = model::HeroState::Dead;
    dead.DeadUntil = _clock.UtcNow() + generic::TimeSpan::FromSeconds(c.hours * 3600);
    PutHero(dead);
    Grant(bottles, 1000);
    const std::int64_t held = Held(bottles);
    Ok(HttpMethod::Post, "/api/profile/heroes/revive_many", R"({"heroes":[2]})");
    EXPECT_TRUE(Hero(2)->Active());
    EXPECT_EQ(held - Held(bottles), c.charged);
  }
}

TEST_F(HeroesTest, TheDarkRitualRestartsTheRunAndKeepsTheGilds) {
  ASSERT_NE(UnlockAscension(), 2);
  model::HeroData hero = ActiveHero(2, 40);
  hero.Gild = 1;
  PutHero(hero);
  SetGold(Quad(12345));
  Json reply = Ok(HttpMethod::Post, "/api/profile/heroes/perform_dark_ritual");
  ASSERT_EQ(reply["heroes"].Size(), 2u);
  for (const Json& replied : reply["heroes"].AsArray()) EXPECT_EQ(replied["level"].AsInt(), 0);
  EXPECT_EQ(reply["state"]["current_level"].AsInt(), 1);
  EXPECT_EQ(Gold(), Quad::Zero);
  EXPECT_EQ(Hero(2)->Gild, 1);
  EXPECT_EQ(Hero(2)->Level, 0);

  // A ritual again before the table's cooldown has passed is refused and counts nothing, however
  // often it is sent: a client could otherwise ascend as fast as it sends.
  PutHero(ActiveHero(2, 40));
  UnlockAscension();
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/heroes/perform_dark_ritual"), 409);
  EXPECT_EQ(Ok(HttpMethod::Get, "/api/profile")["ascension_count"].AsInt(), 1);
  EXPECT_EQ(Hero(2)->Level, 40);
  _clock.Advance(generic::TimeSpan::FromSeconds(3600));

  // Each ritual is one more ascension on the player's own profile and on the one others see.
  Ok(HttpMethod::Post, "/api/profile/heroes/perform_dark_ritual");
  EXPECT_EQ(Ok(HttpMethod::Get, "/api/profile")["ascension_count"].AsInt(), 2);
  EXPECT_EQ(Ok(HttpMethod::Get, "/api/users/" + _player.account)["ascension_count"].AsInt(), 2);
}

}  // namespace
}  // namespace orvik::local_server::testing

namespace orvik::local_server::testing {
namespace {

TEST_F(HeroesTest, ARetriedHireIsAnsweredAgainAndPaidOnce) {
  SetGold(generic::Quad(100));
  const std::string body = R"({"gold":)" + GoldArray(10) + "}";
  auto first =
      Send(platform::HttpMethod::Post, "/api/profile/heroes/2", body, Headers(_player, _session, "5"));
  auto retry =
      Send(platform::HttpMethod::Post, "/api/profile/heroes/2", body, Headers(_player, _session, "5"));
  ASSERT_EQ(first.status, 200);
  EXPECT_EQ(retry.status, 200);
  EXPECT_EQ(retry.BodyText(), first.BodyText());
  EXPECT_EQ(Gold(), generic::Quad(90));
}

}  // namespace
}  // namespace orvik::local_server::testing
