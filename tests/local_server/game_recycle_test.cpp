/*
 * Trades heroes and stacks of hero shards for packs at the altar and checks that a request is
 * carried out whole or not at all. The fixture prepares the player's level and builds the request,
 * and it works out the expected packs with the model's own formulas from the heroes as stored. The
 * first test follows one accepted request through to the stock it leaves. The second sends a row
 * of refused ones and then looks for every hero and shard again.
 */
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "model/formulas/hero_recycle.h"
#include "play_fixture.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;
using generic::WriteJson;
using platform::HttpMethod;

class RecycleTest : public PlayTest {
 protected:
  // Loads the whole record, changes one field and saves it, so the rest of the player stays as it
  // was.
  void Reach(std::int64_t level) {
    RouteContext context = Direct();
    game::PlayerRecord player = game::LoadOrCreatePlayer(context, _player.account);
    player.maxReachedLevel = level;
    game::SavePlayer(context, player);
  }
  // The count is the number of packs the player was promised, which the server compares with its
  // own sum. Heroes go by hero id but shards by the loot id of their stack.
  static std::string Body(std::int64_t count, std::vector<std::int32_t> heroes,
                          std::vector<std::int32_t> shards, std::int32_t altar = 1) {
    Json body = Json::MakeObject();
    body.Set("count", count);
    Json h = Json::MakeArray();
    for (auto id : heroes) h.Push(id);
    Json s = Json::MakeArray();
    for (auto id : shards) s.Push(id);
    body.Set("heroes", std::move(h));
    body.Set("shards", std::move(s));
    body.Set("altar", altar);
    body.Set("debug", Json::MakeArray());
    return WriteJson(body);
  }
  // Reads the hero as it is stored now and dereferences it unchecked, so the player must own it:
  // call this after PutHero and before the request that consumes the hero.
  std::int64_t HeroPacks(std::int32_t id) {
    return model::hero_recycle::HeroPacks(Data().Heroes(), Data().Global(), *Data().Heroes().GetHeroEntry(id),
                                          *Hero(id));
  }
  static constexpr const char* kPath = "/api/profile/heroes/disenchant";
};

TEST_F(RecycleTest, TwoHeroesAndTheCompleteSetsOfAStackBecomePacksAndTheRestStays) {
  Reach(60);
  model::HeroData gilded = ActiveHero(21, 40);
  gilded.Gild = 2;
  PutHero(gilded);
  PutHero(ActiveHero(22, 40));
  auto shardEntry = Data().Heroes().GetHeroEntry(23);
  ASSERT_EQ(shardEntry->TotalShardsCount, 20);
  // With 20 shards to a set, 47 make two complete sets (40) and leave 7, the figure expected in
  // stock below.
  Grant(shardEntry->ShardLootID, 47);
  const std::int64_t packs =
      HeroPacks(21) + HeroPacks(22) + model::hero_recycle::ShardPacks(Data().Heroes(), *shardEntry, 2);
  // Rarity, hero and gild points: the gilded hero is worth two packs more.
  EXPECT_EQ(HeroPacks(21), HeroPacks(22) + 2);
  Json reply = Ok(HttpMethod::Post, kPath, Body(packs, {21, 22}, {shardEntry->ShardLootID}));
  EXPECT_FALSE(Hero(21).has_value());
  EXPECT_FALSE(Hero(22).has_value());
  EXPECT_EQ(Held(shardEntry->ShardLootID), 7);
  ASSERT_TRUE(reply["loot"].IsObject());
  std::int64_t granted = 0;
  // Each amount in the reply is compared with the stock under that loot id. The sum afterwards
  // catches an empty loot object, over which the loop would pass without checking anything.
  for (const auto& [key, value] : reply["loot"].AsObject()) {
    EXPECT_EQ(Held(std::stoi(key)), value.AsInt()) << key;
    granted += value.AsInt();
  }
  EXPECT_GT(granted, 0);
}

TEST_F(RecycleTest, ARefusalLeavesEveryHeroAndShardWhereItWas) {
  // Hero 21 is the one with nothing against it. Most refused requests pair it with a spoiled
  // entry, so a server that took the good part first would be caught by its absence.
  PutHero(ActiveHero(21, 40));
  model::HeroData runed = ActiveHero(22, 40);
  runed.Runes[0] = 7001;
  PutHero(runed);
  model::HeroData away = ActiveHero(24, 40);
  away.State = model::HeroState::Mining;
  away.MisssionId = model::MissionId::Mine(5);
  PutHero(away);
  std::int32_t lentId = 0;  // a hero the altar takes, lent to the clan's camp
  // IsListed makes sure the altar would take this hero, so that only the loan can be the reason
  // for refusal. The search skips 30, which has to stay unowned for a case below, and starts above
  // the other heroes used here.
  for (std::int32_t id = 25; id < 200 && lentId == 0; ++id)
    if (id != 30 && Data().Heroes().GetHeroEntry(id) && model::hero_recycle::IsListed(Data().Heroes(), id))
      lentId = id;
  ASSERT_NE(lentId, 0);
  model::HeroData lent = ActiveHero(lentId, 40);
  lent.Shared = true;
  PutHero(lent);
  PutHero(ActiveHero(19, 40));
  auto shardEntry = Data().Heroes().GetHeroEntry(23);
  Grant(shardEntry->ShardLootID, 19);
  const std::int64_t fine = HeroPacks(21);

  // The altar is shut below its level; then each spoiled entry refuses the whole request.
  EXPECT_EQ(Status(HttpMethod::Post, kPath, Body(fine, {21}, {})), 403);
  Reach(60);
  // The level now suffices for altar 1, yet altar 2 still answers 403.
  EXPECT_EQ(Status(HttpMethod::Post, kPath, Body(fine, {21}, {}, 2)), 403);
  // Where the second hero could be recycled but for its state, the count includes its packs, so a
  // wrong sum can't be what refuses it. The stack of 19 is one shard short of a set of 20. An
  // empty request and a hero named twice are malformed and give 400, while the rest clash with
  // what the player holds and give 409.
  const std::pair<std::string, int> refused[] = {
      {Body(fine + HeroPacks(22), {21, 22}, {}), 409},          // a rune in a socket
      {Body(fine + HeroPacks(24), {21, 24}, {}), 409},          // on a mission
      {Body(fine + HeroPacks(lentId), {21, lentId}, {}), 409},  // lent to the camp
      {Body(fine, {21, 19}, {}), 409},                          // one the altar never takes
      {Body(fine, {21, 30}, {}), 409},                          // not owned
      {Body(fine + 1, {21}, {shardEntry->ShardLootID}), 409},   // not one complete set
      {Body(fine + 1, {21}, {}), 409},                          // not the count the player saw
      {Body(0, {}, {}), 400},
      {Body(fine * 2, {21, 21}, {}), 400},
  };
  for (const auto& [body, status] : refused) EXPECT_EQ(Status(HttpMethod::Post, kPath, body), status) << body;
  // Checked once after all the requests, so a loss caused by any of them shows here.
  for (std::int32_t id : {21, 22, 24, 19, lentId}) EXPECT_TRUE(Hero(id).has_value()) << id;
  EXPECT_TRUE(Hero(lentId)->Shared);
  EXPECT_EQ(Held(shardEntry->ShardLootID), 19);
}

}  // namespace
}  // namespace orvik::local_server::testing
