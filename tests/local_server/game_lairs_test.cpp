// The royal hunt's lairs on the server: the realm's lairs with the hunt week's timeline, what only
// their holders see, a boss summoned by the holding clan's leader as the clan's siege, the lair fed
// once a realm day at the server's price, and the timeline of it all.
#include <gtest/gtest.h>

#include "config/battler/battler_config.h"
#include "config/heroes/battler_hero_entry.h"
#include "config/royal_hunt/royal_hunt_config.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/game/account_deletion/account_deletion.h"
#include "local_server/game/sieges/lair_store.h"
#include "local_server/game/sieges/siege_store.h"
#include "local_server/world/bot_population.h"
#include "local_server/world/calendar.h"
#include "local_server/world/clan_members.h"
#include "local_server/world/clan_store.h"
#include "local_server/world/letter_store.h"
#include "model/realm/lair_history.h"
#include "model/realm/realm_entities.h"
#include "play_fixture.h"

namespace orvik::local_server {
namespace {

using platform::HttpMethod;

class LairTest : public testing::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    const generic::Json list = Ok(HttpMethod::Get, "/api/royal_hunt/lairs");
    ASSERT_EQ(list["lairs"].Size(), 2u);
    _lair = list["lairs"][0]["id"].AsString();
    _path = "/api/royal_hunt/lairs/" + _lair;
  }
  // The player's clan takes the first lair, with the player at the given rank.
  void HoldLair(model::ClanRank rank) {
    RouteContext context = Direct();
    _clan = world::BotPopulation::Of(context).Clans().back().id;
    world::SetMembership(context, _player.account, {_clan, rank, {}, false});
    std::optional<game::sieges::Lair> lair = game::sieges::FindLair(context, _lair);
    ASSERT_TRUE(lair);
    game::sieges::CaptureLair(context, *lair, _clan);
  }
  model::RealmEntityData Read(const generic::Json& reply) {
    auto entity = model::RealmEntityData::Parse(reply["lair"], _clock.UtcNow());
    EXPECT_TRUE(entity);
    return entity ? *entity : model::RealmEntityData{};
  }
  generic::Json Feed(std::int64_t currency) {
    return Ok(HttpMethod::Post, _path + "/upgrade", R"({"currency":)" + std::to_string(currency) + "}");
  }
  // The next realm day, on a fresh session.
  void NextDay() {
    _clock.Advance(generic::TimeSpan::FromDays(1));
    RouteContext context = Direct();
    _player.token = backend::IssueToken(context, _player.account);
    Resume();
  }

  std::string _lair, _path, _clan;
};

TEST_F(LairTest, TheRealmsLairsAreListedWithTheHuntsWeekAndOnlyTheirHoldersSeeTheirBoss) {
  const generic::Json list = Ok(HttpMethod::Get, "/api/royal_hunt/lairs");
  RouteContext context = Direct();
  // The clock stands in the hunt's war, on its week's last day, when the lairs carry no shield.
  ASSERT_GE(_clock.UtcNow(), game::sieges::LairWarBegins(context));
  EXPECT_FALSE(list["shield"].Find("until"));
  const model::RealmEntityDataList lairs = model::RealmEntityDataList::Parse(list["lairs"], _clock.UtcNow());
  ASSERT_EQ(lairs.Count(), 2u) << "the client reads every lair";
  for (const auto& [id, lair] : lairs) {
    EXPECT_TRUE(id.IsLair());
    ASSERT_TRUE(lair->LairAddition);
    EXPECT_EQ(lair->LairAddition->Level, 1);
    EXPECT_TRUE(lair->OwnerId) << "a wild lair is held by one of the world's clans";
    EXPECT_FALSE(lair->LairPrivate) << "a stranger sees no experience and no boss";
  }

  HoldLair(model::ClanRank::Member);
  const model::RealmEntityData mine = Read(Ok(HttpMethod::Get, _path));
  EXPECT_EQ(mine.OwnerId, _clan);
  ASSERT_TRUE(mine.LairPrivate);
  EXPECT_EQ(mine.LairPrivate->CurrentBoss, 1) << "the first boss of the goblins' chain";
  EXPECT_EQ(Status(HttpMethod::Get, "/api/royal_hunt/lairs/00000000-0000-4000-8000-000000000000"), 404);
}

TEST_F(LairTest, TheHoldersLeaderSummonsTheBossAsTheClansSiegeOnceAndItsDefeatBringsTheNext) {
  HoldLair(model::ClanRank::Member);
  EXPECT_EQ(Status(HttpMethod::Post, _path + "/summon_boss"), 403) << "a plain member summons nothing";
  {
    RouteContext context = Direct();
    world::SetMembership(context, _player.account, {_clan, model::ClanRank::Leader, {}, false});
  }
  const model::RealmEntityData lair = Read(Ok(HttpMethod::Post, _path + "/summon_boss"));
  ASSERT_TRUE(lair.LairPrivate && lair.LairPrivate->CurrentSiege);
  const std::string siege = (*lair.LairPrivate->CurrentSiege)["id"].AsString();
  EXPECT_EQ(Status(HttpMethod::Post, _path + "/summon_boss"), 403) << "its boss is under siege already";

  // The summoner is in the siege, which is the lair's, and a stranger outside the clan may not join it.
  const generic::Json sieges = Ok(HttpMethod::Get, "/api/royal_hunt/sieges");
  ASSERT_EQ(sieges["sieges"].Size(), 1u);
  EXPECT_EQ(sieges["sieges"][0]["id"].AsString(), siege);
  const Player stranger = NewPlayer();
  const std::string session = StartSession(stranger)["session_id"].AsString();
  const auto joined = Send(HttpMethod::Post, "/api/royal_hunt/sieges/" + siege + "/join", "",
                           Headers(stranger, session, "1"));
  EXPECT_EQ(JsonOf(joined)["status"].AsInt(), 403);

  // Beaten, the boss makes way for the next of the chain, which needs a higher level.
  {
    RouteContext context = Direct();
    std::optional<game::sieges::Siege> stored = game::sieges::LoadSiege(context, siege);
    ASSERT_TRUE(stored);
    stored->hp = 0;
    game::sieges::SaveSiege(context, *stored);
  }
  const model::RealmEntityData after = Read(Ok(HttpMethod::Get, _path));
  ASSERT_TRUE(after.LairPrivate);
  EXPECT_EQ(after.LairPrivate->CurrentBoss, 2);
  EXPECT_FALSE(after.LairPrivate->CurrentSiege);
  EXPECT_EQ(Status(HttpMethod::Post, _path + "/summon_boss"), 403) << "the second boss needs level 2";
}

// Taken by another clan, the lair's running siege of its last holders ends there, its boss escaped.
TEST_F(LairTest, ACapturedLairEndsTheLastHoldersRunningSiege) {
  HoldLair(model::ClanRank::Leader);
  Ok(HttpMethod::Post, _path + "/summon_boss");
  std::string siege;
  {
    RouteContext context = Direct();
    siege = game::sieges::FindLair(context, _lair)->siegeId;
    ASSERT_FALSE(siege.empty());
    std::optional<game::sieges::Lair> lair = game::sieges::FindLair(context, _lair);
    game::sieges::CaptureLair(context, *lair, world::BotPopulation::Of(context).Clans().front().id);
    std::optional<game::sieges::Siege> stored = game::sieges::LoadSiege(context, siege);
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->Alive(_clock.UtcNow())) << "the siege ended with the capture";
    EXPECT_GT(stored->hp, 0) << "its boss escaped";
    EXPECT_TRUE(game::sieges::FindLair(context, _lair)->siegeId.empty());
  }
  const generic::Json listed = Ok(HttpMethod::Get, "/api/royal_hunt/sieges")["sieges"];
  ASSERT_EQ(listed.Size(), 1u);
  EXPECT_LE(generic::DateTime::Parse(listed[0]["expires_at"].AsString()), _clock.UtcNow())
      << "the summoner reads it as over";
}

TEST_F(LairTest, TheLairIsFedOnceARealmDayAtTheServersPriceAndTheTimelineListsIt) {
  const game::GameData& data = Data();
  const auto* bottles = data.RoyalHunt().GetCost(config::LootType::Bottle);
  const auto* shards = data.RoyalHunt().GetCost(config::LootType::VoidShard);
  ASSERT_TRUE(bottles && shards);
  EXPECT_EQ(Status(HttpMethod::Post, _path + "/upgrade", R"({"currency":10})"), 403) << "not the holders";
  HoldLair(model::ClanRank::Member);
  Grant(Unique(config::LootType::Bottle), bottles->Price);
  Grant(Unique(config::LootType::VoidShard), shards->Price);
  const model::RealmEntityData fed = Read(Feed(10));
  ASSERT_TRUE(fed.LairPrivate);
  EXPECT_EQ(fed.LairPrivate->Experience, bottles->Step);
  EXPECT_EQ(fed.LairPrivate->LastUpgradeTime, _clock.UtcNow());
  EXPECT_EQ(Held(Unique(config::LootType::Bottle)), 0);
  EXPECT_EQ(Status(HttpMethod::Post, _path + "/upgrade", R"({"currency":75})"), 409) << "once a realm day";
  EXPECT_EQ(Held(Unique(config::LootType::VoidShard)), shards->Price) << "the refusal spends nothing";
  EXPECT_EQ(Status(HttpMethod::Post, _path + "/upgrade", R"({"currency":37})"), 400);

  NextDay();
  // The void shards' currency is the upgrade's own number; the shards of their loot id are spent.
  const model::RealmEntityData twice = Read(Feed(75));
  EXPECT_EQ(twice.LairPrivate->Experience, bottles->Step + shards->Step);
  EXPECT_EQ(Held(Unique(config::LootType::VoidShard)), 0);
  NextDay();
  EXPECT_EQ(Status(HttpMethod::Post, _path + "/upgrade", R"({"currency":10})"), 409) << "no bottles left";

  const generic::Json logs = Ok(HttpMethod::Get, _path + "/upgrade_logs");
  const std::vector<model::LairUpgradeData> read = model::ParseLairUpgrades(logs["upgrade_logs"]);
  std::vector<model::LairUpgradeType> types;
  for (const model::LairUpgradeData& entry : read) types.push_back(entry.Type);
  EXPECT_EQ(types, (std::vector{model::LairUpgradeType::Upgrade, model::LairUpgradeType::Upgrade,
                                model::LairUpgradeType::Captured}))
      << "newest first";
  ASSERT_TRUE(read[0].User);
  EXPECT_EQ(read[0].User->Id, _player.account);
  EXPECT_EQ(read[0].User->Exp, shards->Step);
  ASSERT_TRUE(read[2].Clan);
  EXPECT_EQ(read[2].Clan->ID, _clan);

  const Player stranger = NewPlayer();
  const std::string session = StartSession(stranger)["session_id"].AsString();
  EXPECT_EQ(Send(HttpMethod::Get, _path + "/upgrade_logs", "", Headers(stranger, session, "1")).status, 403);
}

// A lair siege's attack counts in the royal hunt's week standing that its scores route lists, and
// the closed week keeps it after the week's end while the new week starts from nothing.
TEST_F(LairTest, ALairAttacksDamageShowsInTheHuntsScores) {
  HoldLair(model::ClanRank::Leader);
  std::string squad = "[";
  for (const std::int32_t battler : {1001, 1002, 1004}) {
    const auto hero = Data().Battler().FindByBattlerId(battler);
    ASSERT_TRUE(hero);
    PutHero(ActiveHero(hero->ID, 10));
    squad +=
        (squad.size() > 1 ? "," : "") + std::to_string(Data().Battler().GetHeroEntry(battler)->LootID) + ",1";
  }
  Ok(HttpMethod::Post, "/api/royal_hunt/deck", R"({"squad":)" + squad + R"(],"squad_no":1})");
  const model::RealmEntityData lair = Read(Ok(HttpMethod::Post, _path + "/summon_boss"));
  ASSERT_TRUE(lair.LairPrivate && lair.LairPrivate->CurrentSiege);
  const std::string siege = (*lair.LairPrivate->CurrentSiege)["id"].AsString();

  const std::int32_t week = world::Calendar::Period(Direct());
  const generic::Json attack =
      Ok(HttpMethod::Post, "/api/royal_hunt/sieges/" + siege + "/attack", R"({"power_attack":0,"refill":0})");
  ASSERT_EQ(attack["result"]["status"].AsInt(), 200) << generic::WriteJson(attack);
  const std::int64_t damage = attack["result"]["damage_dealt"].AsInt();
  ASSERT_GT(damage, 0);

  const auto points = [&](const std::string& query) {
    const generic::Json scores = Ok(HttpMethod::Get, "/api/royal_hunt/scores/" + query);
    for (const generic::Json& row : scores["scores"].AsArray())
      if (row["user_id"].AsString() == _player.account) return row["points"].AsInt();
    return std::int64_t{0};
  };
  EXPECT_EQ(points(""), damage);
  EXPECT_EQ(points("?period=" + std::to_string(week)), damage);

  _clock.Set(world::Calendar::WeeklyReset(Direct()) + generic::TimeSpan::FromMinutes(10));
  {
    RouteContext context = Direct();
    _player.token = backend::IssueToken(context, _player.account);
  }
  Resume();
  ASSERT_EQ(world::Calendar::Period(Direct()), week + 1);
  EXPECT_EQ(points("?period=" + std::to_string(week)), damage) << "the closed week keeps the attack";
  EXPECT_EQ(points(""), 0) << "the new week starts from nothing";
}

TEST_F(LairTest, PortalsAndRuinAreRefusedWhereTheContentClosesThem) {
  HoldLair(model::ClanRank::Leader);
  ASSERT_FALSE(Data().RoyalHunt().PortalEnabled());
  ASSERT_FALSE(Data().RoyalHunt().CanDestroyLair());
  EXPECT_EQ(Status(HttpMethod::Post, _path + "/build_portal"), 403);
  EXPECT_EQ(Status(HttpMethod::Post, _path + "/ruin"), 403);
}

// A players' clan that ends with its leader's leave gives its lair back to the world's clans, and the
// boss it summoned escapes with the change of hands: the siege ends, its hunters are told by letter,
// and the lair's next holder begins its chain afresh.
TEST_F(LairTest, AClanThatEndsGivesItsLairBackAndItsSummonedSiegeEnds) {
  _clan = "c1a7b6e4-0000-4000-8000-0000000000aa";
  {
    RouteContext context = Direct();
    world::ClanRecord clan;
    clan.id = _clan;
    clan.name = "Delvers";
    clan.prefix = "DLV";
    clan.emblem = "3_2_5_7";
    world::SaveClan(context, clan);
    world::SetMembership(context, _player.account, {_clan, model::ClanRank::Leader, {}, false});
    std::optional<game::sieges::Lair> lair = game::sieges::FindLair(context, _lair);
    ASSERT_TRUE(lair);
    game::sieges::CaptureLair(context, *lair, _clan);
  }
  const model::RealmEntityData lair = Read(Ok(HttpMethod::Post, _path + "/summon_boss"));
  ASSERT_TRUE(lair.LairPrivate && lair.LairPrivate->CurrentSiege);
  const std::string siege = (*lair.LairPrivate->CurrentSiege)["id"].AsString();

  Ok(HttpMethod::Delete, "/api/clans/" + _clan + "/users/" + _player.account);
  RouteContext context = Direct();
  const std::optional<game::sieges::Lair> after = game::sieges::FindLair(context, _lair);
  ASSERT_TRUE(after);
  EXPECT_TRUE(world::BotPopulation::Of(context).Clan(after->owner)) << "a world's clan holds it again";
  EXPECT_TRUE(after->siegeId.empty());
  const std::optional<game::sieges::Siege> ended = game::sieges::LoadSiege(context, siege);
  ASSERT_TRUE(ended);
  EXPECT_FALSE(ended->Alive(_clock.UtcNow())) << "the dead clan's boss is not fought on";
  std::int32_t told = 0;
  const generic::Json letters = world::LettersOf(context, _player.account);
  for (const generic::Json& letter : letters.AsArray())
    if (letter["type"].AsString() == "royal_hunt") ++told;
  EXPECT_EQ(told, 1) << "its summoner hears that the hunt is over, once";
}

// A players' clan whose only member's deletion comes due ends on that day, by whoever calls the server
// next, and its lair goes back to the world's clans; before the day it stands as it was.
TEST_F(LairTest, AClanWhoseOnlyMemberIsDeletedEndsOnTheDayAndGivesItsLairBack) {
  _clan = "c1a7b6e4-0000-4000-8000-0000000000ab";
  {
    RouteContext context = Direct();
    world::ClanRecord clan;
    clan.id = _clan;
    clan.name = "Delvers";
    clan.prefix = "DLV";
    clan.emblem = "3_2_5_7";
    world::SaveClan(context, clan);
    world::SetMembership(context, _player.account, {_clan, model::ClanRank::Leader, {}, false});
    std::optional<game::sieges::Lair> lair = game::sieges::FindLair(context, _lair);
    ASSERT_TRUE(lair);
    game::sieges::CaptureLair(context, *lair, _clan);
  }
  Ok(HttpMethod::Delete, "/api/profile");
  // Another player of the server calls it, the clan's member being refused at every start.
  auto someoneCalls = [&](double days) {
    _clock.Advance(generic::TimeSpan::FromDays(days));
    StartSession(NewPlayer());
  };
  auto holder = [&] {
    RouteContext context = Direct();
    const std::optional<game::sieges::Lair> lair = game::sieges::FindLair(context, _lair);
    return lair ? lair->owner : std::string();
  };

  someoneCalls(game::kDeletionDays - 1);
  EXPECT_EQ(holder(), _clan) << "before the day the clan holds its lair";
  {
    RouteContext context = Direct();
    EXPECT_TRUE(world::MembershipOf(context, _player.account));
    EXPECT_NE(world::FindClan(context, _clan)->privacy, model::ClanPrivacy::Dead);
  }

  someoneCalls(2);
  RouteContext context = Direct();
  EXPECT_TRUE(world::BotPopulation::Of(context).Clan(holder())) << "a world's clan holds it again";
  EXPECT_FALSE(world::MembershipOf(context, _player.account));
  const std::optional<world::ClanRecord> ended = world::FindClan(context, _clan);
  ASSERT_TRUE(ended);
  EXPECT_EQ(ended->privacy, model::ClanPrivacy::Dead);
}

}  // namespace
}  // namespace orvik::local_server
