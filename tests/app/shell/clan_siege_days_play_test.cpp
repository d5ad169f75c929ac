// A clan's days of boss sieges and mines as its leader plays them in the game beside members and
// another clan's leader who call the server as their own games would: members summon and strike the
// clan's bosses, feed its lair, leave it and join another, and two clans hold one mine, while the server's
// clock crosses days' ends and the week's end with the game restarted between them. What is spent is spent
// once, what is earned stays with the clan that earned it and is paid once, and no refusal stops the
// leader's game.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/game_runtime.h"
#include "app/shell/other_player.h"
#include "app/shell/play_session.h"
#include "config/battler/battler_config.h"
#include "config/battler/battler_entries.h"
#include "config/missions/missions_config.h"
#include "config/royal_hunt/royal_hunt_config.h"
#include "generic/json/json.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/game/game_data.h"
#include "local_server/game/heroes/hero_store.h"
#include "local_server/game/player_store.h"
#include "local_server/game/realm/realm_store.h"
#include "local_server/server/database.h"
#include "local_server/server/local_server.h"
#include "local_server/server/route_table.h"
#include "model/heroes/hero_data.h"
#include "model/players/player_records.h"
#include "model/players/user_profile.h"
#include "net/session/online_controller.h"
#include "net/sync/validation_controller.h"
#include "platform/http/http_client.h"

namespace orvik::app {
namespace {

constexpr const char* kClanId = "5a1e0c2d-7b3f-4c11-9d2e-00000000c7a1";
constexpr const char* kOtherClanId = "5a1e0c2d-7b3f-4c11-9d2e-00000000c7b2";
// The summoning item that raises one of the week's clan bosses.
constexpr std::int32_t kSummonItem = 57;

class ClanSiegeDays : public testing::PlaySession {
 protected:
  // A member of the clan since two days ago, past his newcomer's day, with an account of his own.
  std::string PutOldMember(const char* clanId = kClanId, model::ClanRank rank = model::ClanRank::Member) {
    auto db = Server();
    local_server::RouteContext context{db, game->ServerClock(), game->Runtime().Server()->Settings()};
    const std::string account = local_server::backend::CreateAccount(context, "");
    auto member =
        db.Prepare("INSERT INTO world_clan_members (player_id, clan_id, rank, since) VALUES (?, ?, ?, ?)");
    member.Bind(1, account)
        .Bind(2, clanId)
        .Bind(3, static_cast<std::int64_t>(rank))
        .Bind(4, (game->ServerClock().UtcNow() - generic::TimeSpan::FromDays(2)).Ticks());
    member.Step();
    return account;
  }
  // Signs the members in again on the game's server, as their games would after the server's restart.
  void SignIn(testing::OtherPlayer& player) {
    auto db = Server();
    player.SignIn(*game, db, player.account);
  }
  std::int64_t Held(const std::string& account, std::int32_t lootId) {
    auto db = Server();
    auto row =
        db.Prepare("SELECT amount FROM game_loot WHERE account_uid = ? AND kind = 'item' AND item = ?");
    row.Bind(1, account).Bind(2, std::to_string(lootId));
    return row.Step() ? row.Int(0) : 0;
  }
  void Give(const std::string& account, std::int32_t lootId, std::int64_t amount) {
    auto db = Server();
    auto grant = db.Prepare(
        "INSERT INTO game_loot (account_uid, kind, item, amount) VALUES (?, 'item', ?, ?)"
        " ON CONFLICT (account_uid, kind, item) DO UPDATE SET amount = excluded.amount");
    grant.Bind(1, account).Bind(2, std::to_string(lootId)).Bind(3, amount);
    grant.Step();
  }
  // A squad of the player's for the sieges' deck, in the flat form of loot ids and counts: a battle
  // hero of his, stored as the hero screens would have hired him, and full stacks of five units he
  // holds, so that its blows reach past the boss's escorts. Empty when the content has none.
  std::string PutSquad(const std::string& account) {
    auto db = Server();
    local_server::RouteContext context{db, game->ServerClock(), game->Runtime().Server()->Settings()};
    const auto& battler = local_server::game::GameData::Of(context).Battler();
    std::shared_ptr<const config::BattlerHeroEntry> card;
    for (const auto& entry : battler.GetAllHeroes())
      if (!card && entry->Type == battle_engine::CardType::Hero && entry->LootID > 0 &&
          battler.FindByBattlerId(entry->ID))
        card = entry;
    if (!card) return {};
    model::HeroData hero;
    hero.ConfigId = battler.FindByBattlerId(card->ID)->ID;
    hero.State = model::HeroState::Active;
    hero.Level = 200;
    hero.Rarity = 5;
    local_server::game::SaveHero(context, account, hero);
    std::string squad = std::to_string(card->LootID) + ",1";
    int units = 0;
    for (const auto& entry : battler.GetAllHeroes())
      if (units < 5 && entry->Type != battle_engine::CardType::Hero && entry->LootID > 0) {
        auto grant = db.Prepare(
            "INSERT INTO game_loot (account_uid, kind, item, amount) VALUES (?, 'item', ?, ?)"
            " ON CONFLICT (account_uid, kind, item) DO UPDATE SET amount = excluded.amount");
        grant.Bind(1, account).Bind(2, std::to_string(entry->LootID)).Bind(3, battler.UnitsLimit());
        grant.Step();
        squad += "," + std::to_string(entry->LootID) + "," + std::to_string(battler.UnitsLimit());
        ++units;
      }
    return squad;
  }
  // The boss sieges' letters of the closed week to `account`, by their subtype.
  std::vector<std::string> WeekLetters(const std::string& account) {
    auto db = Server();
    auto rows = db.Prepare("SELECT body FROM world_letters WHERE recipient = ? AND type = 'boss_siege'");
    rows.Bind(1, account);
    std::vector<std::string> subtypes;
    while (rows.Step()) subtypes.push_back(generic::ParseJson(rows.Text(0))["subtype"].AsString());
    return subtypes;
  }
  // The points the scores list for a clan in the week `period`; none when it is not listed.
  static std::int64_t ClanPoints(const generic::Json& scores, const std::string& clanId) {
    for (const generic::Json& row : *scores["clan_scores"].IfArray())
      if (row["clan_id"].AsString() == clanId) return row["points"].AsInt();
    return -1;
  }
  std::string ClanOf(const std::string& account) {
    auto db = Server();
    auto row = db.Prepare("SELECT clan_id FROM world_clan_members WHERE player_id = ?");
    row.Bind(1, account);
    return row.Step() ? row.Text(0) : std::string();
  }
  // The leader's game is in play: connected, in its clan, and no refusal stands over it.
  void ExpectInPlay(const char* when) {
    ASSERT_TRUE(Settled()) << when;
    EXPECT_TRUE(game->StartedUp()) << when;
    auto* user = container->Resolve<model::IUserProfile>();
    EXPECT_TRUE(Await([&] { return user->ClanId() && *user->ClanId() == kClanId; }, 20))
        << when << ": the leader's game knows his clan";
    EXPECT_TRUE(container->Resolve<net::IValidationController>()->Connected()) << when << ": nothing refused";
    EXPECT_TRUE(container->Resolve<net::IOnlineController>()->Connected()) << when;
  }
};

TEST_F(ClanSiegeDays, ASummonedBossStaysTheClansWhenItsSummonerLeavesAcrossTheDayAndTheWeek) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(PutClan(kClanId, "Lanterns", "LNT"));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(kClanId, AccountUid(), model::ClanRank::Leader));
  ASSERT_NO_FATAL_FAILURE(Launch());

  testing::OtherPlayer summoner;
  testing::OtherPlayer fighter;
  summoner.account = PutOldMember();
  fighter.account = PutOldMember();
  SignIn(summoner);
  SignIn(fighter);

  // Monday: the summoner raises one of the week's clan bosses with his one summoning item.
  Give(summoner.account, kSummonItem, 1);
  const generic::Json summoned = summoner.Ok(platform::HttpMethod::Post, "/api/boss_sieges/sieges/summon",
                                             R"({"loot_id":57,"count":1})");
  ASSERT_EQ(summoned["status"].AsInt(), 200) << generic::WriteJson(summoned);
  std::string siegeId;
  for (const generic::Json& siege : *summoned["sieges"].IfArray())
    if (siege["private"].AsBool()) siegeId = siege["id"].AsString();
  ASSERT_FALSE(siegeId.empty()) << "the summoned boss is in the summoner's list";
  EXPECT_EQ(Held(summoner.account, kSummonItem), 0) << "the summon spent its item once";
  // A second summon with nothing left to spend raises no boss.
  const platform::HttpResult again = summoner.Send(
      platform::HttpMethod::Post, "/api/boss_sieges/sieges/summon", R"({"loot_id":57,"count":1})");
  EXPECT_NE(again.status, 200) << "nothing to summon with: " << again.BodyText();
  EXPECT_EQ(Held(summoner.account, kSummonItem), 0);

  // The fighter joins the clan's boss; then the summoner leaves the clan while it stands.
  const generic::Json joined =
      fighter.Ok(platform::HttpMethod::Post, "/api/boss_sieges/sieges/" + siegeId + "/join", "{}");
  EXPECT_EQ(joined["status"].AsInt(), 200) << "a member of the clan joins its boss";
  summoner.Ok(platform::HttpMethod::Delete,
              std::string("/api/clans/") + kClanId + "/users/" + summoner.account);
  EXPECT_EQ(ClanOf(summoner.account), "") << "he left the clan";
  const generic::Json struck =
      summoner.Ok(platform::HttpMethod::Post, "/api/boss_sieges/sieges/" + siegeId + "/attack", "{}");
  EXPECT_EQ(struck["result"]["status"].AsInt(), 403) << "one who left strikes his old clan's boss no more";
  ASSERT_NO_FATAL_FAILURE(ExpectInPlay("Monday"));

  // Over the day's end, the game restarted: the boss is still the clan's, and its member still sees it.
  ASSERT_NO_FATAL_FAILURE(Stop());
  AwayFor(generic::TimeSpan::FromHours(13));
  ASSERT_NO_FATAL_FAILURE(Launch());
  SignIn(summoner);
  SignIn(fighter);
  ASSERT_NO_FATAL_FAILURE(ExpectInPlay("Tuesday"));
  {
    auto db = Server();
    auto row = db.Prepare("SELECT COUNT(*) FROM world_clan_members WHERE clan_id = ?");
    row.Bind(1, kClanId);
    row.Step();
    EXPECT_EQ(row.Int(0), 2) << "the leader and the fighter";
  }
  const generic::Json seen = fighter.Ok(platform::HttpMethod::Get, "/api/boss_sieges/sieges/" + siegeId);
  EXPECT_EQ(seen["siege"]["id"].AsString(), siegeId) << "the clan's member still sees the clan's boss";
  EXPECT_TRUE(seen["siege"]["private"].AsBool());
  const generic::Json stillOut =
      summoner.Ok(platform::HttpMethod::Post, "/api/boss_sieges/sieges/" + siegeId + "/attack", "{}");
  EXPECT_EQ(stillOut["result"]["status"].AsInt(), 403) << "after the restart too";
  EXPECT_EQ(Held(summoner.account, kSummonItem), 0) << "nothing given back or doubled over the day";

  // Over the week's end (the realm's Monday midnight), the game restarted again: the boss lived out its
  // day, the summon's spend stands, and the leader's game plays on in his clan.
  ASSERT_NO_FATAL_FAILURE(Stop());
  AwayFor(generic::TimeSpan::FromDays(6));
  ASSERT_NO_FATAL_FAILURE(Launch());
  SignIn(summoner);
  SignIn(fighter);
  ASSERT_NO_FATAL_FAILURE(ExpectInPlay("next Monday"));
  const generic::Json ended =
      fighter.Ok(platform::HttpMethod::Post, "/api/boss_sieges/sieges/" + siegeId + "/join", "{}");
  EXPECT_EQ(ended["status"].AsInt(), 200) << "a member already in it stays in it";
  EXPECT_EQ(Held(summoner.account, kSummonItem), 0);
  EXPECT_EQ(ClanOf(fighter.account), kClanId);
  EXPECT_EQ(ClanOf(summoner.account), "");
}

// The blows a member struck for his clan stay his clan's: he strikes the clan's boss, moves to another
// clan the next day, and the week's standing, after a restart and over the week's end,
// counts his damage for the clan he struck it for and none for the clan he joined; the closed week's
// member letters go to no one who left, and the clan he joined is given nothing for it.
TEST_F(ClanSiegeDays, ABlowStruckForAClanStaysThatClansWhenTheStrikerMovesToAnotherClan) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(PutClan(kClanId, "Lanterns", "LNT"));
  ASSERT_NO_FATAL_FAILURE(PutClan(kOtherClanId, "Brambles", "BRM"));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(kClanId, AccountUid(), model::ClanRank::Leader));
  ASSERT_NO_FATAL_FAILURE(Launch());

  testing::OtherPlayer summoner;
  testing::OtherPlayer striker;
  testing::OtherPlayer otherLeader;
  summoner.account = PutOldMember();
  striker.account = PutOldMember();
  otherLeader.account = PutOldMember(kOtherClanId, model::ClanRank::Leader);
  for (testing::OtherPlayer* player : {&summoner, &striker, &otherLeader}) SignIn(*player);
  const std::string squad = PutSquad(striker.account);
  ASSERT_FALSE(squad.empty()) << "the content has a battle hero";

  Give(summoner.account, kSummonItem, 1);
  const generic::Json summoned = summoner.Ok(platform::HttpMethod::Post, "/api/boss_sieges/sieges/summon",
                                             R"({"loot_id":57,"count":1})");
  ASSERT_EQ(summoned["status"].AsInt(), 200) << generic::WriteJson(summoned);
  const std::string siegeId = (*summoned["sieges"].IfArray()).front()["id"].AsString();
  const std::int64_t week =
      striker.Ok(platform::HttpMethod::Get, "/api/boss_sieges/scores/")["period"].AsInt();

  // The striker's blow; the boss's pool loses what the blow dealt. His squad outweighs the boss and its
  // escorts, so that whichever way the fight is drawn his blow reaches the boss.
  striker.Ok(platform::HttpMethod::Put, "/api/boss_sieges/deck",
             R"({"squad":[)" + squad + R"(],"squad_no":0})");
  const generic::Json blow =
      striker.Ok(platform::HttpMethod::Post, "/api/boss_sieges/sieges/" + siegeId + "/attack", "{}");
  ASSERT_EQ(blow["result"]["status"].AsInt(), 200) << generic::WriteJson(blow);
  const std::int64_t damage = blow["result"]["damage_dealt"].AsInt();
  const std::int64_t hp = blow["result"]["siege"]["current_hp"].AsInt();
  ASSERT_GT(damage, 0) << generic::WriteJson(blow);

  // He leaves the clan while its boss stands, and strikes it no more.
  striker.Ok(platform::HttpMethod::Delete,
             std::string("/api/clans/") + kClanId + "/users/" + striker.account);
  const generic::Json refused =
      striker.Ok(platform::HttpMethod::Post, "/api/boss_sieges/sieges/" + siegeId + "/attack", "{}");
  EXPECT_EQ(refused["result"]["status"].AsInt(), 403) << "his old clan's boss is no longer his to strike";
  EXPECT_EQ(refused["result"]["siege"]["current_hp"].AsInt(), hp) << "the refused blow dealt nothing";

  // Tuesday, over the day's end and the game restarted, once a day has passed since he left, the other
  // clan takes him in; the standing counts his damage for the clan he struck it for.
  ASSERT_NO_FATAL_FAILURE(Stop());
  AwayFor(generic::TimeSpan::FromHours(25));
  ASSERT_NO_FATAL_FAILURE(Launch());
  for (testing::OtherPlayer* player : {&summoner, &striker, &otherLeader}) SignIn(*player);
  ASSERT_NO_FATAL_FAILURE(ExpectInPlay("Tuesday"));
  striker.Ok(platform::HttpMethod::Post, std::string("/api/clans/") + kOtherClanId + "/users", "{}");
  ASSERT_EQ(ClanOf(striker.account), kOtherClanId) << "the other clan took him in";
  const generic::Json midweek = summoner.Ok(platform::HttpMethod::Get, "/api/boss_sieges/scores/");
  EXPECT_EQ(ClanPoints(midweek, kClanId), damage) << generic::WriteJson(midweek);
  EXPECT_LE(ClanPoints(midweek, kOtherClanId), 0) << "the clan he joined struck nothing";

  // Over the week's end: the closed week keeps the same, and its letters go by it.
  ASSERT_NO_FATAL_FAILURE(Stop());
  AwayFor(generic::TimeSpan::FromDays(6));
  ASSERT_NO_FATAL_FAILURE(Launch());
  for (testing::OtherPlayer* player : {&summoner, &striker, &otherLeader}) SignIn(*player);
  ASSERT_NO_FATAL_FAILURE(ExpectInPlay("next Monday"));
  const generic::Json closed =
      summoner.Ok(platform::HttpMethod::Get, "/api/boss_sieges/scores/?period=" + std::to_string(week));
  EXPECT_EQ(ClanPoints(closed, kClanId), damage) << generic::WriteJson(closed);
  EXPECT_LE(ClanPoints(closed, kOtherClanId), 0);
  for (const std::string& subtype : WeekLetters(striker.account))
    EXPECT_TRUE(subtype != "member_place" && subtype != "member_score")
        << "no member's reward of a clan he left: " << subtype;
  for (const std::string& subtype : WeekLetters(otherLeader.account))
    EXPECT_TRUE(subtype != "clan_place" && subtype != "clan_score")
        << "the clan he joined earned nothing: " << subtype;
  // A second look after the close posts nothing again.
  const std::size_t posted = WeekLetters(AccountUid()).size();
  summoner.Ok(platform::HttpMethod::Get, "/api/boss_sieges/scores/");
  EXPECT_EQ(WeekLetters(AccountUid()).size(), posted) << "the week's letters are posted once";
}

// Two clans at one clan mine over its close at a day's end: the clan that holds it and the clan that
// held it for six hours before are each paid for the time they held, once, by a letter to each of
// their members at the close; a member who left the holders before the close is paid by neither, and a
// restart after the close posts nothing again.
TEST_F(ClanSiegeDays, TwoClansThatHeldOneMineArePaidOnceEachForTheirTimeAtItsClose) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(PutClan(kClanId, "Lanterns", "LNT"));
  ASSERT_NO_FATAL_FAILURE(PutClan(kOtherClanId, "Brambles", "BRM"));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(kClanId, AccountUid(), model::ClanRank::Leader));
  ASSERT_NO_FATAL_FAILURE(Launch());

  testing::OtherPlayer stayer;
  testing::OtherPlayer leaver;
  testing::OtherPlayer otherLeader;
  stayer.account = PutOldMember();
  leaver.account = PutOldMember();
  otherLeader.account = PutOldMember(kOtherClanId, model::ClanRank::Leader);
  for (testing::OtherPlayer* player : {&stayer, &leaver, &otherLeader}) SignIn(*player);

  // The clan took the first of the day's mines an hour ago from the other clan, which had held it six
  // hours; the realm's own sides held it before them.
  std::string mineId;
  generic::TimeSpan held;
  double total = 0;
  std::int32_t rewardId = 0;
  constexpr std::int64_t kSixHours = 6LL * 3600 * 10'000'000;
  {
    auto db = Server();
    local_server::RouteContext context{db, game->ServerClock(), game->Runtime().Server()->Settings()};
    local_server::game::realm::RealmEntity mine = local_server::game::realm::Mines(context).front();
    const generic::DateTime now = game->ServerClock().UtcNow();
    ASSERT_GT(mine.expiresAt, now);
    mine.owner = kClanId;
    mine.capturedAt = now - generic::TimeSpan::FromHours(1);
    mine.sides.push_back({kClanId, 0});
    mine.sides.push_back({kOtherClanId, kSixHours});
    local_server::game::realm::SaveEntity(context, mine);
    mineId = mine.id;
    held = mine.expiresAt - mine.capturedAt;
    const auto& reward = local_server::game::GameData::Of(context).Missions().ClanMineTotalReward();
    total = static_cast<double>(reward.Count());
    rewardId = reward.Id();
  }
  ASSERT_GT(total, 0) << "the content pays for a mine held";
  const auto paid = [&](const generic::TimeSpan& time) {
    return static_cast<std::int64_t>(total * time.TotalSeconds() / 86400.0);
  };
  const auto letters = [&](const std::string& account) {
    std::vector<std::int64_t> amounts;
    auto db = Server();
    auto rows = db.Prepare("SELECT body FROM world_letters WHERE recipient = ? AND type = 'clan_mine'");
    rows.Bind(1, account);
    while (rows.Step()) {
      const generic::Json body = generic::ParseJson(rows.Text(0));
      if (body["mine_id"].AsString() == mineId)
        amounts.push_back(body["reward"][std::to_string(rewardId)].AsInt());
    }
    return amounts;
  };

  // One of the holders leaves before the close; the mine still stands open.
  leaver.Ok(platform::HttpMethod::Delete, std::string("/api/clans/") + kClanId + "/users/" + leaver.account);
  stayer.Ok(platform::HttpMethod::Get, "/api/realms/1/clan_mines");
  EXPECT_TRUE(letters(AccountUid()).empty()) << "nothing is paid before the close";

  // Past the mine's close, over the day's end, the game restarted; the first look closes it.
  ASSERT_NO_FATAL_FAILURE(Stop());
  AwayFor(held + generic::TimeSpan::FromHours(1));
  ASSERT_NO_FATAL_FAILURE(Launch());
  for (testing::OtherPlayer* player : {&stayer, &leaver, &otherLeader}) SignIn(*player);
  stayer.Ok(platform::HttpMethod::Get, "/api/realms/1/clan_mines");
  ASSERT_NO_FATAL_FAILURE(ExpectInPlay("after the close"));
  const std::vector<std::int64_t> holders{paid(held)};
  const std::vector<std::int64_t> before{paid(generic::TimeSpan(kSixHours))};
  EXPECT_EQ(letters(AccountUid()), holders) << "the holders' leader, for the hold since the capture";
  EXPECT_EQ(letters(stayer.account), holders) << "a member of the holders";
  EXPECT_EQ(letters(otherLeader.account), before) << "the other clan, for its six hours";
  EXPECT_TRUE(letters(leaver.account).empty()) << "one who left before the close";

  // Another restart and another look pay nothing again.
  ASSERT_NO_FATAL_FAILURE(Stop());
  AwayFor(generic::TimeSpan::FromHours(2));
  ASSERT_NO_FATAL_FAILURE(Launch());
  for (testing::OtherPlayer* player : {&stayer, &leaver, &otherLeader}) SignIn(*player);
  otherLeader.Ok(platform::HttpMethod::Get, "/api/realms/1/clan_mines");
  ASSERT_NO_FATAL_FAILURE(ExpectInPlay("the next day"));
  EXPECT_EQ(letters(AccountUid()), holders);
  EXPECT_EQ(letters(stayer.account), holders);
  EXPECT_EQ(letters(otherLeader.account), before);
}

// The clan's lair of the royal hunt is fed once a realm day by whichever member comes first: a second
// member the same day is refused and spends nothing, one who has left the clan feeds it no more, and
// over the day's end, the game restarted, a member feeds it again; the lair's experience grows by a
// step a feeding and stays the clan's.
TEST_F(ClanSiegeDays, AClansLairIsFedOnceADayByItsMembersAndOnlyThem) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(PutClan(kClanId, "Lanterns", "LNT"));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(kClanId, AccountUid(), model::ClanRank::Leader));
  ASSERT_NO_FATAL_FAILURE(Launch());

  testing::OtherPlayer first;
  testing::OtherPlayer second;
  first.account = PutOldMember();
  second.account = PutOldMember();
  for (testing::OtherPlayer* player : {&first, &second}) SignIn(*player);
  first.Ok(platform::HttpMethod::Get, "/api/royal_hunt/lairs");
  std::string lairId;
  std::int32_t bottles = 0;
  std::int64_t price = 0;
  std::int64_t step = 0;
  {
    auto db = Server();
    auto row = db.Prepare("SELECT id FROM royal_hunt_lairs ORDER BY config_id LIMIT 1");
    ASSERT_TRUE(row.Step()) << "the realm has its lairs";
    lairId = row.Text(0);
    db.Prepare("UPDATE royal_hunt_lairs SET owner = ? WHERE id = ?").Bind(1, kClanId).Bind(2, lairId).Step();
    local_server::RouteContext context{db, game->ServerClock(), game->Runtime().Server()->Settings()};
    bottles = local_server::game::UniqueLootId(context, config::LootType::Bottle);
    const config::LairUpgradeEntry* cost =
        local_server::game::GameData::Of(context).RoyalHunt().GetCost(config::LootType::Bottle);
    ASSERT_NE(cost, nullptr) << "a lair is fed with bottles";
    price = cost->Price;
    step = cost->Step;
  }
  const auto experience = [&] {
    auto db = Server();
    auto row = db.Prepare("SELECT exp, owner FROM royal_hunt_lairs WHERE id = ?");
    row.Bind(1, lairId);
    EXPECT_TRUE(row.Step());
    EXPECT_EQ(row.Text(1), kClanId) << "the lair stays the clan's";
    return row.Int(0);
  };
  const std::int64_t start = experience();
  for (testing::OtherPlayer* player : {&first, &second}) Give(player->account, bottles, 3 * price);
  const std::string feed = "/api/royal_hunt/lairs/" + lairId + "/upgrade";

  // Monday: the first member feeds it; the second is refused and keeps his bottles.
  first.Ok(platform::HttpMethod::Post, feed, R"({"currency":10})");
  EXPECT_EQ(Held(first.account, bottles), 2 * price);
  EXPECT_EQ(second.Send(platform::HttpMethod::Post, feed, R"({"currency":10})").status, 409)
      << "the lair was fed today";
  EXPECT_EQ(Held(second.account, bottles), 3 * price) << "a refused feeding spends nothing";
  EXPECT_EQ(experience(), start + step);
  first.Ok(platform::HttpMethod::Delete, std::string("/api/clans/") + kClanId + "/users/" + first.account);
  ASSERT_NO_FATAL_FAILURE(ExpectInPlay("Monday"));

  // Tuesday, the game restarted: one who left is refused, a member feeds it again.
  ASSERT_NO_FATAL_FAILURE(Stop());
  AwayFor(generic::TimeSpan::FromHours(13));
  ASSERT_NO_FATAL_FAILURE(Launch());
  for (testing::OtherPlayer* player : {&first, &second}) SignIn(*player);
  ASSERT_NO_FATAL_FAILURE(ExpectInPlay("Tuesday"));
  EXPECT_EQ(first.Send(platform::HttpMethod::Post, feed, R"({"currency":10})").status, 403)
      << "only the lair's clan feeds it";
  EXPECT_EQ(Held(first.account, bottles), 2 * price);
  EXPECT_EQ(experience(), start + step);
  second.Ok(platform::HttpMethod::Post, feed, R"({"currency":10})");
  EXPECT_EQ(Held(second.account, bottles), 2 * price);
  EXPECT_EQ(experience(), start + 2 * step) << "a step a feeding, each counted once";
}

// A summon tried in the boss sieges' last hour before the week's end is refused and spends nothing; the
// same summon once the new week has begun, the game restarted between, raises the new week's boss for
// the clan and spends its item once.
TEST_F(ClanSiegeDays, ASummonJustBeforeTheWeeksEndSpendsNothingAndOneJustAfterSpendsOnce) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(PutClan(kClanId, "Lanterns", "LNT"));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(kClanId, AccountUid(), model::ClanRank::Leader));
  // Sunday, half an hour before the realm's Monday midnight.
  AwayFor(generic::TimeSpan::FromDays(6) + generic::TimeSpan::FromHours(11) +
          generic::TimeSpan::FromMinutes(30));
  ASSERT_NO_FATAL_FAILURE(Launch());

  testing::OtherPlayer summoner;
  summoner.account = PutOldMember();
  SignIn(summoner);
  Give(summoner.account, kSummonItem, 1);
  const std::string summon = "/api/boss_sieges/sieges/summon";
  const generic::Json late = summoner.Ok(platform::HttpMethod::Post, summon, R"({"loot_id":57,"count":1})");
  EXPECT_EQ(late["status"].AsInt(), 403) << "the week's last hour summons nothing";
  EXPECT_EQ(Held(summoner.account, kSummonItem), 1) << "and spends nothing";
  ASSERT_NO_FATAL_FAILURE(ExpectInPlay("Sunday night"));

  ASSERT_NO_FATAL_FAILURE(Stop());
  AwayFor(generic::TimeSpan::FromHours(1));
  ASSERT_NO_FATAL_FAILURE(Launch());
  SignIn(summoner);
  ASSERT_NO_FATAL_FAILURE(ExpectInPlay("Monday"));
  const generic::Json early = summoner.Ok(platform::HttpMethod::Post, summon, R"({"loot_id":57,"count":1})");
  ASSERT_EQ(early["status"].AsInt(), 200) << generic::WriteJson(early);
  EXPECT_EQ(Held(summoner.account, kSummonItem), 0) << "the new week's summon spends its item once";
  std::size_t clans = 0;
  {
    auto db = Server();
    auto row = db.Prepare("SELECT COUNT(*) FROM sieges WHERE clan_id = ? AND personal = 1");
    row.Bind(1, kClanId);
    if (row.Step()) clans = static_cast<std::size_t>(row.Int(0));
  }
  std::size_t listed = 0;
  for (const generic::Json& siege : *early["sieges"].IfArray()) listed += siege["private"].AsBool() ? 1 : 0;
  EXPECT_EQ(listed, 1u) << "one boss, raised once";
  EXPECT_EQ(clans, 1u) << "the clan's";
}

}  // namespace
}  // namespace orvik::app
