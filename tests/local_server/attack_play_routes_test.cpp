// Claims on the clicker's play routes beyond what the game gives, sent from outside: an ability taken
// again during its cooldown or doubled with no doubling, the clan's and the community's heroes with no
// clan or community, an artifact that was not drawn, a PvP run or an arena fight where the game meets no
// opponent, and adverts past the day's; each is refused or bounded and leaves the store as it was, while
// what a player reaches is taken.
#include <functional>
#include <string>
#include <vector>

#include "attack_fixture.h"
#include "config/abilities/ability_configs.h"
#include "config/abilities/hero_abilities_config.h"
#include "config/artifacts/artifacts_config.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/pvp/pvp_config.h"
#include "config/screening/screening_groups_config.h"
#include "local_server/game/abilities/ability_store.h"
#include "local_server/game/bank/bank_routes.h"
#include "local_server/game/fight_bounds.h"
#include "local_server/game/game_data.h"
#include "local_server/game/heroes/hero_store.h"
#include "local_server/game/player_store.h"
#include "local_server/game/pvp/pvp_routes.h"
#include "local_server/world/bot_population.h"
#include "local_server/world/clan_members.h"
#include "model/formulas/artifact_price_helper.h"
#include "model/formulas/bank_item_params.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;
using generic::TimeSpan;

class PlayRouteAttackTest : public AttackTest {
 protected:
  void SetUp() override {
    AttackTest::SetUp();
    _player = NewDevicePlayer();
    OpenGame();
  }
  // A new session of the game, signed in afresh as the next day's start does.
  void OpenGame() {
    _player = SignIn(_player.device);
    const OutsideReply opened =
        Client().Post("/api/session", R"({"meta":{"bundle_id":"test"}})", Game(_player.token));
    ASSERT_EQ(opened.status, 200) << opened.body;
    _session = opened.Json()["session_id"].AsString();
    _seed = static_cast<std::int32_t>(opened.Json()["seed"].AsInt());
  }

  const game::GameData& Data() { return game::GameData::Of(Direct()); }
  OutsideReply Post(const std::string& path, const std::string& body = "{}") {
    return Client().Post(path, body, Game(_player.token, _session));
  }
  OutsideReply Get(const std::string& path) { return Client().Get(path, Game(_player.token, _session)); }

  void SetLevel(std::int64_t level) {
    RouteContext context = Direct();
    game::PlayerRecord player = game::LoadOrCreatePlayer(context, _player.account);
    player.maxReachedLevel = level;
    game::SavePlayer(context, player);
  }
  void PutDamageHero() {
    model::HeroData hero;
    hero.ConfigId = 2;
    hero.State = model::HeroState::Active;
    hero.Level = 10;
    RouteContext context = Direct();
    game::SaveHero(context, _player.account, hero);
  }
  void JoinClan() {
    RouteContext context = Direct();
    world::SetMembership(context, _player.account,
                         world::ClanMembership{world::BotPopulation::Of(context).Clans().front().id});
  }
  // A report of the clicker's kills, as the client's batch sends them before a run begins.
  void ReportKills(std::int64_t level, std::int64_t kills) {
    _clock.Advance(TimeSpan::FromMinutes(1));
    const std::string body = R"({"begin":)" + std::to_string(level) + R"(,"begp":0,"end":)" +
                             std::to_string(level) + R"(,"endp":0,"mobs":)" + std::to_string(kills) +
                             R"(,"bosses":0})";
    ASSERT_EQ(Client().Send("PUT", "/api/clicker/progress", body, Game(_player.token, _session)).status, 200);
  }
  double AscensionBonus() {
    RouteContext context = Direct();
    return game::AntientBonus(context, _player.account);
  }

  SignedIn _player;
  std::string _session;
  std::int32_t _seed = 0;
};

TEST_F(PlayRouteAttackTest, AnAbilityIsTakenOnceACooldownAndDoubledOnlyAfterTheDoublingAbility) {
  const auto entry = Data().Abilities().GetEntry(config::AbilityType::DpsMultTillAscension);
  ASSERT_NE(entry, nullptr);
  const double factor = entry->EffectValue;
  ASSERT_GT(factor, 1);
  const std::string path = "/api/clicker/abilities/6/activate";
  ASSERT_EQ(Post(path, R"({"doubled":0})").status, 200);
  EXPECT_DOUBLE_EQ(AscensionBonus(), factor);

  // Nineteen more in the same second, doubled or not, and one a minute before the cooldown ends.
  StoreSnapshot before = Snapshot();
  for (int i = 0; i < 19; ++i) {
    const OutsideReply reply = Post(path, i % 2 == 0 ? R"({"doubled":1})" : R"({"doubled":0})");
    EXPECT_EQ(reply.status, 409) << reply.body;
  }
  _clock.Advance(TimeSpan::FromSeconds(entry->Cooldown - game::fights::kReportSeconds - 60));
  EXPECT_EQ(Post(path, R"({"doubled":0})").status, 409);
  ExpectStoreUnchanged(before, "activations during the cooldown");
  EXPECT_DOUBLE_EQ(AscensionBonus(), factor);

  // Once it has run, a doubling claimed with no doubling ability before it multiplies once.
  _clock.Advance(TimeSpan::FromSeconds(61));
  const OutsideReply undoubled = Post(path, R"({"doubled":1})");
  ASSERT_EQ(undoubled.status, 200) << undoubled.body;
  EXPECT_DOUBLE_EQ(undoubled.Json()["antient_bonus"].AsDouble(), factor * factor);
  // The doubling ability doubles the next activation, and only that one.
  _clock.Advance(TimeSpan::FromSeconds(entry->Cooldown));
  ASSERT_EQ(Post("/api/clicker/abilities/8/activate").status, 200);
  const OutsideReply doubled = Post(path, R"({"doubled":1})");
  ASSERT_EQ(doubled.status, 200) << doubled.body;
  EXPECT_DOUBLE_EQ(doubled.Json()["antient_bonus"].AsDouble(), factor * factor * factor * factor);
  EXPECT_EQ(Post("/api/clicker/abilities/8/activate").status, 409) << "the doubling cools down too";
}

TEST_F(PlayRouteAttackTest, TheCooldownAbilityShortensTheWaitOfTheAbilityLastUsed) {
  const auto entry = Data().Abilities().GetEntry(config::AbilityType::DpsMultTillAscension);
  const auto reduction = Data().Abilities().GetEntry(config::AbilityType::CooldownReduction);
  ASSERT_NE(entry, nullptr);
  ASSERT_NE(reduction, nullptr);
  ASSERT_GT(reduction->EffectValue, 0);
  // The hero whose level unlocks the cooldown ability.
  const auto [heroId, heroLevel] = Data().HeroAbilities().FindHero(config::AbilityType::CooldownReduction);
  if (heroId != 0) {
    model::HeroData hero;
    hero.ConfigId = heroId;
    hero.State = model::HeroState::Active;
    hero.Level = heroLevel;
    RouteContext context = Direct();
    game::SaveHero(context, _player.account, hero);
  }
  const std::string path = "/api/clicker/abilities/6/activate";
  ASSERT_EQ(Post(path).status, 200);
  _clock.Advance(
      TimeSpan::FromSeconds(entry->Cooldown - game::fights::kReportSeconds - reduction->EffectValue / 2));
  EXPECT_EQ(Post(path).status, 409);
  const OutsideReply reduced = Post("/api/clicker/abilities/9/activate", R"({"cid":6,"doubled":0})");
  ASSERT_EQ(reduced.status, 200) << reduced.body;
  EXPECT_EQ(Post(path).status, 200) << "the cooldown ability's seconds are off the wait";
}

// The dark ritual is the ascension ability's: a player whose ability bar has it locked (its hero not
// his, below the level that unlocks it, resting, or lent away) restarts nothing by sending it.
TEST_F(PlayRouteAttackTest, TheDarkRitualComesOnlyWithTheAscensionAbilityUnlocked) {
  const auto [heroId, level] = Data().HeroAbilities().FindHero(config::AbilityType::Ascension);
  ASSERT_NE(heroId, 0) << "the shipped tables give the ascension to a hero";
  ASSERT_GT(level, 1);
  PutDamageHero();
  SetLevel(40);
  const auto put = [&](std::int32_t heroLevel, model::HeroState state, bool shared) {
    model::HeroData hero;
    hero.ConfigId = heroId;
    hero.State = state;
    hero.Level = heroLevel;
    hero.Shared = shared;
    RouteContext context = Direct();
    game::SaveHero(context, _player.account, hero);
  };
  struct Attack {
    const char* what;
    std::function<void()> arrange;
  };
  const Attack attacks[] = {
      {"with no hero of the ability", [] {}},
      {"below its level", [&] { put(level - 1, model::HeroState::Active, false); }},
      {"with its hero resting", [&] { put(level, model::HeroState::Inactive, false); }},
      {"with its hero lent away", [&] { put(level, model::HeroState::Active, true); }},
  };
  for (const Attack& attack : attacks) {
    attack.arrange();
    const StoreSnapshot before = Snapshot();
    const OutsideReply reply = Post("/api/profile/heroes/perform_dark_ritual");
    EXPECT_EQ(reply.status, 409) << attack.what << ": " << reply.body;
    ExpectStoreUnchanged(before, attack.what);
  }
  put(level, model::HeroState::Active, false);
  const OutsideReply ritual = Post("/api/profile/heroes/perform_dark_ritual");
  EXPECT_EQ(ritual.status, 200) << ritual.body;
}

TEST_F(PlayRouteAttackTest, TheClanAndCommunityHeroesComeOnlyWithTheirClanAndCommunity) {
  struct Attack {
    const char* what;
    std::string path;
    std::string body;
  };
  const Attack attacks[] = {
      {"the clan hero unlocked", "/api/profile/heroes/19", "{}"},
      {"the clan hero hired", "/api/profile/heroes/19", R"({"gold":[0,0]})"},
      {"the clan hero activated", "/api/profile/heroes/19/activate", R"({"gold":[0,0]})"},
      {"the community hero unlocked", "/api/profile/heroes/35", "{}"},
      {"the community hero activated", "/api/profile/heroes/35/activate", R"({"gold":[0,0]})"},
  };
  for (const Attack& attack : attacks) {
    const StoreSnapshot before = Snapshot();
    const OutsideReply reply = Post(attack.path, attack.body);
    EXPECT_EQ(reply.status, 409) << attack.what << ": " << reply.body;
    ExpectStoreUnchanged(before, attack.what);
  }
  // A member of a clan takes the clan hero as the game's clan popup does; the community still refuses.
  JoinClan();
  const OutsideReply clan = Post("/api/profile/heroes/19");
  EXPECT_EQ(clan.status, 200) << clan.body;
  const StoreSnapshot before = Snapshot();
  EXPECT_EQ(Post("/api/profile/heroes/35").status, 409);
  ExpectStoreUnchanged(before, "the community hero of a clan member");
}

TEST_F(PlayRouteAttackTest, TheInfinityGemGoesToADamageHeroAndMovesOnceADay) {
  PutDamageHero();
  model::HeroData second;
  second.ConfigId = 3;
  second.State = model::HeroState::Active;
  second.Level = 10;
  model::HeroData clicking = second;
  clicking.ConfigId = 1;
  {
    RouteContext context = Direct();
    game::SaveHero(context, _player.account, second);
    game::SaveHero(context, _player.account, clicking);
  }
  ASSERT_EQ(Data().Heroes().GetHeroEntry(1)->Type, config::HeroType::ClickDamage);
  ASSERT_EQ(Post("/api/profile/heroes/2/activate_infinity_gem").status, 200);
  // Moved back and forth within the day, or to the clicking hero: refused, nothing changes.
  const StoreSnapshot before = Snapshot();
  for (const char* path :
       {"/api/profile/heroes/3/activate_infinity_gem", "/api/profile/heroes/2/activate_infinity_gem",
        "/api/profile/heroes/1/activate_infinity_gem"}) {
    _clock.Advance(TimeSpan::FromHours(1));
    EXPECT_EQ(Post(path).status, 409) << path;
  }
  ExpectStoreUnchanged(before, "the gem moved within the day");
  _clock.Advance(TimeSpan::FromHours(21));
  OpenGame();
  EXPECT_EQ(Post("/api/profile/heroes/3/activate_infinity_gem").status, 200);
}

TEST_F(PlayRouteAttackTest, OnlyAnArtifactOfTheDrawnListIsBought) {
  const auto& artifacts = Data().Artifacts();
  const auto entry = artifacts.GetArtifactEntry(20000);
  ASSERT_NE(entry, nullptr);
  const std::int64_t cost = model::artifact_price::GetCostForNextArtifact(artifacts, {}, entry->Currency);
  {
    RouteContext context = Direct();
    game::GrantItem(context, _player.account, entry->Currency, cost);
  }
  // With no list drawn, and with a list that does not hold it.
  StoreSnapshot before = Snapshot();
  EXPECT_EQ(Post("/api/profile/artifacts/20000").status, 409);
  ExpectStoreUnchanged(before, "an artifact bought with no list");
  const OutsideReply drawn = Get("/api/profile/artifacts/reroll");
  ASSERT_EQ(drawn.status, 200) << drawn.body;
  const Json offered = drawn.Json()["artifacts"];
  ASSERT_GT(offered.Size(), 0u);
  std::int32_t outside = 0;
  for (const auto& artifact : artifacts.GetAllArtifacts()) {
    bool listed = false;
    for (const Json& id : offered.AsArray()) listed = listed || id.AsInt() == artifact->ID;
    if (!listed && artifact->IsEnabled && !artifact->IsHidden && artifact->Currency == entry->Currency)
      outside = artifact->ID;
  }
  ASSERT_GT(outside, 0);
  before = Snapshot();
  EXPECT_EQ(Post("/api/profile/artifacts/" + std::to_string(outside)).status, 409);
  ExpectStoreUnchanged(before, "an artifact not drawn");
  // One of the list is bought.
  const auto first = static_cast<std::int32_t>(offered[0].AsInt());
  {
    RouteContext context = Direct();
    game::GrantItem(context, _player.account, artifacts.GetArtifactEntry(first)->Currency, cost);
  }
  const OutsideReply bought = Post("/api/profile/artifacts/" + std::to_string(first));
  EXPECT_EQ(bought.status, 200) << bought.body;
}

TEST_F(PlayRouteAttackTest, ARandomRunBeginsOnlyWhereTheGameMeetsAnOpponent) {
  const std::int32_t least = Data().PVP().MinPVPLevel();
  ASSERT_GT(least, 1);
  const std::string start = "/api/pvp/random/start";
  // A new player at level 1 with no hero and no kill, then each of the game's conditions in turn.
  StoreSnapshot before = Snapshot();
  EXPECT_EQ(Post(start).status, 409);
  ExpectStoreUnchanged(before, "a run at level 1");
  SetLevel(least);
  ReportKills(least, 5);
  before = Snapshot();
  EXPECT_EQ(Post(start).status, 409);
  ExpectStoreUnchanged(before, "a run with no damage hero");
  PutDamageHero();
  SetLevel(least - 1);
  before = Snapshot();
  EXPECT_EQ(Post(start).status, 409);
  ExpectStoreUnchanged(before, "a run below PvP's level");
  SetLevel(least);
  const OutsideReply begun = Post(start);
  ASSERT_EQ(begun.status, 200) << begun.body;
  _clock.Advance(TimeSpan::FromSeconds(30));
  ASSERT_EQ(Post("/api/pvp/random/finish", R"({"result":1})").status, 200);
  PutDamageHero();
  // The next run needs a kill of its own: five runs back to back are one.
  before = Snapshot();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Post(start).status, 409);
  ExpectStoreUnchanged(before, "runs with no kill between them");
  ReportKills(least, 1);
  EXPECT_EQ(Post(start).status, 200);
}

TEST_F(PlayRouteAttackTest, AnArenaFightBeginsOnlyWithADamageHeroInPlay) {
  JoinClan();
  const StoreSnapshot before = Snapshot();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Post("/api/pvp/arena/start").status, 409);
  ExpectStoreUnchanged(before, "arena fights of a member with no hero");
  PutDamageHero();
  EXPECT_EQ(Post("/api/pvp/arena/start").status, 200);
}

TEST_F(PlayRouteAttackTest, OffersAreTakenForAdvertsUpToTheScreeningGroupsDay) {
  const std::int32_t perDay =
      Data().ScreeningGroups().GetAdsPerDay(game::bank::ScreeningGroup(_player.account));
  ASSERT_GE(perDay, 3);
  SetLevel(50);
  PutDamageHero();
  constexpr std::int32_t kAdvert = 35, kHourglass = 4;
  auto warp = [&] {
    const auto params = model::bank_item_params::Encode(kHourglass, _session, _seed, 1);
    Json body = Json::MakeObject();
    body.Set("task", params.task);
    body.Set("stat", params.stat);
    body.Set("ads", 1);
    body.Set("currency", kAdvert);
    return Post("/api/clicker/offers/30/consume", generic::WriteJson(body));
  };
  const std::string impression =
      R"({"ad_unit":"rewarded","ad_type":"REWARDED","net_name":"pretend","revenue":0.01,)"
      R"("revenue_precision":"exact"})";
  // Twelve four-hour warps in a day, each with its advert's impression: the group's day of them.
  int taken = 0;
  for (int i = 0; i < 12; ++i) {
    _clock.Advance(TimeSpan::FromMinutes(1));
    ASSERT_EQ(Post("/api/max_sdk_impressions", impression).status, 200);
    const StoreSnapshot before = Snapshot();
    const OutsideReply reply = warp();
    if (reply.status == 200) {
      ++taken;
      continue;
    }
    EXPECT_EQ(reply.status, 403) << reply.body;
    ExpectStoreUnchanged(before, "a warp past the day's adverts");
  }
  EXPECT_EQ(taken, perDay);
  // The next day brings the group's adverts again.
  _clock.Advance(TimeSpan::FromDays(1));
  OpenGame();
  ASSERT_EQ(Post("/api/max_sdk_impressions", impression).status, 200);
  const OutsideReply next = warp();
  EXPECT_EQ(next.status, 200) << next.body;
}

TEST_F(PlayRouteAttackTest, ImpressionsPastADaysAdvertsAreRefused) {
  const std::string impression =
      R"({"ad_unit":"rewarded","ad_type":"REWARDED","net_name":"pretend","revenue":0.01,)"
      R"("revenue_precision":"exact"})";
  int stored = 0;
  for (int i = 0; i < 150; ++i) {
    const OutsideReply reply = Post("/api/max_sdk_impressions", impression);
    if (reply.status != 200) break;
    ++stored;
  }
  EXPECT_EQ(stored, 100);
  const StoreSnapshot before = Snapshot();
  EXPECT_EQ(Post("/api/max_sdk_impressions", impression).status, 409);
  ExpectStoreUnchanged(before, "an impression past the day's");
  _clock.Advance(TimeSpan::FromDays(1));
  OpenGame();
  EXPECT_EQ(Post("/api/max_sdk_impressions", impression).status, 200);
}

// A star is raised with the items its row asks for: a raise sent with one of them missing, or with
// the request's own claims of stars or items, is refused and leaves the store as it was; with every
// item held the star rises and takes one of each, and the next star asks again.
TEST_F(PlayRouteAttackTest, AStarIsRaisedOnlyWithTheItemsItAsksForAndTakesThem) {
  PutDamageHero();
  const auto entry = Data().Heroes().GetHeroEntry(2);
  ASSERT_NE(entry, nullptr);
  const auto first = Data().Heroes().GetStarUpgradeEntry(&entry->Stars, 1);
  ASSERT_NE(first, nullptr);
  std::vector<std::int32_t> items;
  for (const auto& [slot, lootId] : first->Inventory) {
    if (lootId > 0) items.push_back(lootId);
  }
  ASSERT_FALSE(items.empty()) << "the first star asks for nothing";
  const std::string path = "/api/profile/heroes/2/upgrade_stars";
  {
    RouteContext context = Direct();
    for (size_t i = 0; i + 1 < items.size(); ++i) game::GrantItem(context, _player.account, items[i], 1);
  }
  StoreSnapshot before = Snapshot();
  for (const std::string& body : {std::string("{}"), std::string(R"({"stars":1})"),
                                  R"({"loot_id":)" + std::to_string(items.back()) + R"(,"count":1})"}) {
    const OutsideReply refused = Post(path, body);
    EXPECT_EQ(refused.status, 409) << body << " " << refused.body;
  }
  ExpectStoreUnchanged(before, "a star raised with an item missing");

  {
    RouteContext context = Direct();
    game::GrantItem(context, _player.account, items.back(), 1);
  }
  const OutsideReply raised = Post(path);
  ASSERT_EQ(raised.status, 200) << raised.body;
  RouteContext context = Direct();
  EXPECT_EQ(game::LoadHero(context, _player.account, 2)->Stars, 1);
  for (std::int32_t id : items) EXPECT_EQ(game::ItemAmount(context, _player.account, id), 0) << id;

  ASSERT_NE(Data().Heroes().GetStarUpgradeEntry(&entry->Stars, 2), nullptr);
  before = Snapshot();
  EXPECT_EQ(Post(path).status, 409);
  ExpectStoreUnchanged(before, "the next star raised with nothing held");
}

}  // namespace
}  // namespace orvik::local_server::testing
