// The changes of a clan's members as two and three players on one server make them: the newcomer
// period on the server's clock, kicks and leaves refused while the member fights for the clan, the
// clan's news lines and letters of each change, the lent heroes a leaver takes with him, and the
// clan's texts held to their forms.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "attack_fixture.h"
#include "config/bank/bank_config.h"
#include "config/bank/bank_entries.h"
#include "config/battler/battler_config.h"
#include "config/heroes/heroes_config.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/game/account_deletion/account_deletion.h"
#include "local_server/game/battler/league_decks.h"
#include "local_server/game/realm/realm_store.h"
#include "local_server/game/sieges/lair_store.h"
#include "local_server/server/database.h"
#include "local_server/world/calendar.h"
#include "local_server/world/clan_members.h"
#include "local_server/world/clan_store.h"
#include "local_server/world/letter_store.h"
#include "model/clans/clan.h"
#include "model/clans/clan_members.h"
#include "model/formulas/bank_item_params.h"
#include "net/features/clan_json.h"
#include "play_fixture.h"
#include "siege_week_tables.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;
using generic::TimeSpan;
using model::ClanRank;
using platform::HttpMethod;

constexpr std::int32_t kBottles = 10;
constexpr std::int32_t kCampItem = 78;
constexpr std::int32_t kClanBossHorn = 57;

class ClanChangesTest : public PlayTest {
 protected:
  std::filesystem::path TablesFolder() const override { return SiegeWeekTables(ShippedTables()); }

  // A player of the server with a session of his own, past every clan's level.
  struct Member {
    Player player;
    std::string session;
    std::int32_t seed = 0;
  };
  Member Newcomer() {
    Member member{NewPlayer(), "", 0};
    const Json session = StartSession(member.player);
    member.session = session["session_id"].AsString();
    member.seed = static_cast<std::int32_t>(session["seed"].AsInt());
    RouteContext context = Direct();
    game::PlayerRecord record = game::LoadOrCreatePlayer(context, member.player.account);
    record.maxReachedLevel = 1000;
    record.name = "Player " + member.player.account.substr(0, 4);
    game::SavePlayer(context, record);
    return member;
  }
  platform::HttpResult As(const Member& member, HttpMethod method, const std::string& path,
                          const std::string& body = "") {
    return Send(method, path, body, Headers(member.player, member.session, std::to_string(++_counter)));
  }
  Json OkAs(const Member& member, HttpMethod method, const std::string& path, const std::string& body = "") {
    auto result = As(member, method, path, body);
    EXPECT_EQ(result.status, 200) << path << ": " << result.BodyText();
    return JsonOf(result);
  }
  void GrantTo(const Member& member, std::int32_t lootId, std::int64_t amount) {
    RouteContext context = Direct();
    game::GrantItem(context, member.player.account, lootId, amount);
  }

  static std::string Founding(const std::string& country, const std::string& name = "Delvers",
                              std::int32_t minLevel = 0, const std::string& prefix = "DLV") {
    Json body = Json::MakeObject();
    body.Set("name", name);
    body.Set("prefix", prefix);
    body.Set("country", country);
    body.Set("privacy", 1);
    body.Set("description", "We delve.");
    body.Set("min_level", minLevel);
    body.Set("min_influence", 0);
    body.Set("min_science", 0);
    body.Set("emblem", "3_2_5_7");
    body.Set("currency", kBottles);
    return generic::WriteJson(body);
  }
  // The leader founds the clan; the other finds it by the search and joins it.
  std::string Found(const Member& leader) {
    GrantTo(leader, kBottles, 500);
    return OkAs(leader, HttpMethod::Post, "/api/clans", Founding("FIN"))["clan"]["id"].AsString();
  }
  void JoinBySearch(const Member& member) {
    const Json found = OkAs(member, HttpMethod::Get, "/api/clans?name=Delvers");
    ASSERT_EQ(found.Size(), 1u);
    OkAs(member, HttpMethod::Post, "/api/clans/" + found[0]["id"].AsString() + "/users");
  }
  std::string MemberPath(const std::string& clan, const Member& member) {
    return "/api/clans/" + clan + "/users/" + member.player.account;
  }

  // The clan channel's lines of that kind, oldest first: each record with its sender.
  std::vector<std::pair<Json, std::string>> Lines(const std::string& clan, const std::string& type) {
    RouteContext context = Direct();
    auto rows = context.db.Prepare(
        "SELECT message, account_uid FROM chat_messages WHERE chat_id = ? ORDER BY created_at, rowid");
    rows.Bind(1, "CL-" + clan);
    std::vector<std::pair<Json, std::string>> lines;
    while (rows.Step()) {
      Json record = generic::ParseJson(rows.Text(0));
      if (record["type"].IsString() && record["type"].AsString() == type)
        lines.emplace_back(std::move(record), rows.Text(1));
    }
    return lines;
  }
  // The player's clan letters of that subtype, their bodies.
  std::vector<Json> ClanLetters(const Member& member, std::int32_t subtype) {
    RouteContext context = Direct();
    const Json letters = world::LettersOf(context, member.player.account);
    std::vector<Json> found;
    for (const Json& letter : letters.AsArray()) {
      if (letter["type"].AsString() != "clan_changes") continue;
      Json body = generic::ParseJson(letter["body"].AsString());
      if (body["subtype"].AsInt() == subtype) found.push_back(std::move(body));
    }
    return found;
  }
  std::optional<world::ClanMembership> MembershipOf(const Member& member) {
    RouteContext context = Direct();
    return world::MembershipOf(context, member.player.account);
  }
  // A hero with a battle card, active, of the member's.
  std::int32_t GiveHero(const Member& member) {
    for (const auto& entry : Data().Heroes().GetAllHeroes())
      if (Data().Battler().FindByHeroId(entry->ID)) {
        RouteContext context = Direct();
        game::SaveHero(context, member.player.account, ActiveHero(entry->ID, 10));
        return entry->ID;
      }
    ADD_FAILURE() << "no hero has a battle card";
    return 0;
  }
  // A damage hero in play beside what he lent, as the arena asks of a fight's start.
  void GiveFighter(const Member& member, std::int32_t lent) {
    for (const auto& entry : Data().Heroes().GetAllHeroes())
      if (entry->ID != lent && entry->IsEnabled && entry->Type == config::HeroType::DPS) {
        RouteContext context = Direct();
        game::SaveHero(context, member.player.account, ActiveHero(entry->ID, 10));
        return;
      }
    ADD_FAILURE() << "no damage hero";
  }
  std::optional<model::HeroData> HeroOf(const Member& member, std::int32_t id) {
    RouteContext context = Direct();
    return game::LoadHero(context, member.player.account, id);
  }
  std::string Lend(const Member& member, const std::string& clan, std::int32_t hero) {
    GrantTo(member, kCampItem, 1);
    const Json reply = OkAs(member, HttpMethod::Post, "/api/clans/" + clan + "/clan_hero_shares",
                            R"({"config_id":[)" + std::to_string(hero) + "]}");
    return reply["hero_shares"][0]["id"].AsString();
  }
  // The leader's newly summoned siege (the reply lists his others too).
  std::string SummonSiege(const Member& leader) {
    GrantTo(leader, kClanBossHorn, 1);
    const Json reply =
        OkAs(leader, HttpMethod::Post, "/api/boss_sieges/sieges/summon", R"({"loot_id":57,"count":1})");
    EXPECT_EQ(reply["status"].AsInt(), 200);
    for (const Json& siege : reply["sieges"].AsArray())
      if (_summoned.insert(siege["id"].AsString()).second) return siege["id"].AsString();
    ADD_FAILURE() << "no siege was summoned";
    return "";
  }
  std::set<std::string> _summoned;
  // A squad of three of the member's heroes, saved for boss sieges or the area named.
  void SaveSquad(const Member& member, const std::string& area = "boss_sieges") {
    std::string squad = "[";
    for (std::int32_t battlerId : {1001, 1002, 1004}) {
      const auto hero = Data().Battler().FindByBattlerId(battlerId);
      ASSERT_TRUE(hero) << battlerId;
      RouteContext context = Direct();
      game::SaveHero(context, member.player.account, ActiveHero(hero->ID, 10));
      squad += std::to_string(Data().Battler().GetHeroEntry(battlerId)->LootID) + ",1,";
    }
    squad.back() = ']';
    OkAs(member, HttpMethod::Post, "/api/" + area + "/deck", R"({"squad":)" + squad + R"(,"squad_no":1})");
  }
  // A new session for the member, as his game makes at a start: the profile it carries.
  Json Restart(Member& member) {
    Json reply = StartSession(member.player);
    member.session = reply["session_id"].AsString();
    return reply;
  }
  // The server's clock past the newcomer period; the members sign in again, their tokens run out.
  void PassNewcomerPeriod(std::initializer_list<Member*> members) {
    Pass(TimeSpan::FromHours(world::kNewcomerHours) + TimeSpan::FromMinutes(1), members);
  }
  void Pass(TimeSpan span, std::initializer_list<Member*> members) {
    _clock.Advance(span);
    for (Member* member : members) {
      RouteContext context = Direct();
      member->player.token = backend::IssueToken(context, member->player.account);
      Restart(*member);
    }
  }
  TimeSpan UntilTheWeeksEnd() {
    RouteContext context = Direct();
    return world::Calendar::WeeklyReset(context) - _clock.UtcNow();
  }
  // The member's letters of that type and subtype.
  std::size_t LettersOf(const Member& member, const std::string& type, const std::string& subtype) {
    RouteContext context = Direct();
    std::size_t found = 0;
    const Json letters = world::LettersOf(context, member.player.account);
    for (const Json& letter : letters.AsArray())
      if (letter["type"].AsString() == type &&
          generic::ParseJson(letter["body"].AsString())["subtype"].AsString() == subtype)
        ++found;
    return found;
  }
};

// A player who found the clan by the search is its newcomer for the period, on the server's clock:
// the leader's summoned siege is closed to him, and once the period has passed he joins and fights it.
TEST_F(ClanChangesTest, ANewcomerJoinsTheLeadersSiegeOnceThePeriodHasPassed) {
  Member leader = Newcomer();
  Member joiner = Newcomer();
  const std::string clan = Found(leader);
  JoinBySearch(joiner);
  SaveSquad(joiner);
  EXPECT_TRUE(Restart(joiner)["profile"]["clan_info"]["newbie"].AsBool());

  const std::string early = SummonSiege(leader);
  const Json refused = OkAs(joiner, HttpMethod::Post, "/api/boss_sieges/sieges/" + early + "/join");
  EXPECT_EQ(refused["status"].AsInt(), 403) << "a newcomer joins none of the clan's summoned sieges";
  EXPECT_EQ(OkAs(joiner, HttpMethod::Post, "/api/boss_sieges/sieges/" + early + "/attack",
                 R"({"power_attack":0,"refill":0})")["result"]["status"]
                .AsInt(),
            403);

  PassNewcomerPeriod({&leader, &joiner});
  EXPECT_FALSE(Restart(joiner)["profile"]["clan_info"]["newbie"].AsBool());
  const std::string siege = SummonSiege(leader);
  const Json joined = OkAs(joiner, HttpMethod::Post, "/api/boss_sieges/sieges/" + siege + "/join");
  EXPECT_EQ(joined["status"].AsInt(), 200);
  const Json attack = OkAs(joiner, HttpMethod::Post, "/api/boss_sieges/sieges/" + siege + "/attack",
                           R"({"power_attack":0,"refill":0})");
  EXPECT_EQ(attack["result"]["status"].AsInt(), 200);
  EXPECT_GT(attack["result"]["damage_dealt"].AsInt(), 0);

  // Every reading of the membership says the same: the profile, the clan's list, the session.
  const auto shown = net::ToClan(OkAs(leader, HttpMethod::Get, "/api/clans/" + clan + "/"));
  ASSERT_TRUE(shown);
  for (const auto& member : shown->Members()->List) EXPECT_FALSE(member.ClanNewbie) << member.ID;
  EXPECT_FALSE(
      OkAs(joiner, HttpMethod::Get, "/api/users/" + joiner.player.account)["clan_info"]["newbie"].AsBool());
  // A rank changed keeps the time he came in.
  OkAs(leader, HttpMethod::Put, MemberPath(clan, joiner), R"({"role":3})");
  EXPECT_EQ(MembershipOf(joiner)->since,
            _clock.UtcNow() - TimeSpan::FromHours(world::kNewcomerHours) - TimeSpan::FromMinutes(1));
}

// A newcomer lends nothing to the camp yet, and no hero that stands with a realm party is lent.
TEST_F(ClanChangesTest, TheCampTakesNoNewcomersHeroAndNoHeroOfAParty) {
  Member leader = Newcomer();
  Member joiner = Newcomer();
  const std::string clan = Found(leader);
  JoinBySearch(joiner);
  const std::int32_t hero = GiveHero(joiner);
  GrantTo(joiner, kCampItem, 1);
  const std::string lend = R"({"config_id":[)" + std::to_string(hero) + "]}";
  EXPECT_EQ(As(joiner, HttpMethod::Post, "/api/clans/" + clan + "/clan_hero_shares", lend).status, 403);
  PassNewcomerPeriod({&joiner});
  {
    RouteContext context = Direct();
    game::realm::RealmParty party;
    party.entity = "castle";
    party.account = joiner.player.account;
    party.clan = clan;
    game::realm::PartyCard card;
    card.hero = true;
    card.lootId = Data().Battler().FindByHeroId(hero)->LootID;
    card.card.configId = Data().Battler().FindByHeroId(hero)->ID;
    card.card.count = 1;
    party.cards.push_back(card);
    party.arrivesAt = _clock.UtcNow();
    game::realm::PlacePartyHeroes(context, game::realm::AddParty(context, party),
                                  game::realm::EntityKind::Outpost);
  }
  EXPECT_EQ(As(joiner, HttpMethod::Post, "/api/clans/" + clan + "/clan_hero_shares", lend).status, 409);
  EXPECT_FALSE(HeroOf(joiner, hero)->Shared);
  RouteContext context = Direct();
  EXPECT_EQ(game::ItemAmount(context, joiner.player.account, kCampItem), 1);
}

// Joins sent at once for a clan's last seat seat one player: the others are refused as by a full clan,
// and the clan holds its seats and no more.
TEST_F(ClanChangesTest, JoinsRacingForTheLastSeatSeatOnlyOne) {
  Member leader = Newcomer();
  const std::string clan = Found(leader);
  std::vector<Member> late;
  for (int i = 0; i < 4; ++i) late.push_back(Newcomer());
  std::int32_t seats = 0;
  {
    RouteContext context = Direct();
    const auto record = world::FindClan(context, clan);
    ASSERT_TRUE(record);
    seats = record->maxMembers;
  }
  for (;;) {
    RouteContext context = Direct();
    if (world::MembersCount(context, *world::FindClan(context, clan)) >= seats - 1) break;
    const Player filler = NewPlayer();
    world::SetMembership(context, filler.account, {clan, ClanRank::Member, {}, false});
  }
  std::vector<int> statuses(late.size());
  std::vector<std::thread> joins;
  for (std::size_t i = 0; i < late.size(); ++i)
    joins.emplace_back([&, i] {
      statuses[i] = OutsideClient(_server->BaseUrl())
                        .Post("/api/clans/" + clan + "/users", "", Headers(late[i].player, late[i].session))
                        .status;
    });
  for (std::thread& join : joins) join.join();
  int seated = 0;
  for (std::size_t i = 0; i < late.size(); ++i) {
    EXPECT_TRUE(statuses[i] == 200 || statuses[i] == 409) << statuses[i];
    if (MembershipOf(late[i])) ++seated;
    EXPECT_EQ(statuses[i] == 200, MembershipOf(late[i]).has_value());
  }
  EXPECT_EQ(seated, 1);
  RouteContext context = Direct();
  EXPECT_EQ(world::MembersCount(context, *world::FindClan(context, clan)), seats);
}

// A hero lent to the camp stands in the league's, the sieges' and the labyrinth's decks still, as the
// game's deck editors offer a lent hero, and a hero of the decks may be lent: neither asks the other.
TEST_F(ClanChangesTest, ALentHeroStandsInTheLeagueDeckAndADecksHeroIsLent) {
  Member leader = Newcomer();
  Member member = Newcomer();
  const std::string clan = Found(leader);
  JoinBySearch(member);
  PassNewcomerPeriod({&leader, &member});
  const std::int32_t lent = GiveHero(member);
  Lend(member, clan, lent);
  const auto deckHero = Data().Battler().FindByBattlerId(1002);
  ASSERT_TRUE(deckHero);
  ASSERT_NE(deckHero->ID, lent);
  {
    RouteContext context = Direct();
    game::SaveHero(context, member.player.account, ActiveHero(deckHero->ID, 10));
  }
  const auto card = [&](std::int32_t hero) {
    return "[" + std::to_string(Data().Battler().FindByHeroId(hero)->LootID) + ",1]";
  };
  const std::string party = "[" + card(lent) + "," + card(deckHero->ID) + ",[0,0]]";
  OkAs(member, HttpMethod::Post, "/api/battler/deck",
       R"({"attack":[)" + party + R"(],"defence":[)" + party + "]}");
  // The sieges' and the labyrinth's deck editors offer him too.
  const std::string squad = std::to_string(Data().Battler().FindByHeroId(lent)->LootID) + ",1";
  for (const char* area : {"boss_sieges", "labyrinth"})
    OkAs(member, HttpMethod::Post, std::string("/api/") + area + "/deck",
         R"({"squad":[)" + squad + R"(],"squad_no":1})");
  Lend(member, clan, deckHero->ID);
  RouteContext context = Direct();
  const auto deck = game::battler::LoadDeck(context, member.player.account);
  ASSERT_TRUE(deck && deck->attack.size() == 1 && deck->attack[0].size() >= 2);
  EXPECT_EQ(deck->attack[0][0]->first, Data().Battler().FindByHeroId(lent)->LootID);
  EXPECT_EQ(deck->attack[0][1]->first, Data().Battler().FindByHeroId(deckHero->ID)->LootID);
  EXPECT_TRUE(HeroOf(member, lent)->Shared);
  EXPECT_TRUE(HeroOf(member, deckHero->ID)->Shared);
}

// A member who fights for the clan is not sent away, nor does he leave; a kick the kicker's rank does
// not allow says so. Once the fight is over the kick goes through: the clan reads who removed whom,
// the member gets the letter, takes his lent hero back, and the camp lists it no more.
TEST_F(ClanChangesTest, AKickWaitsForTheFightAndTellsTheClanAndTheMember) {
  Member leader = Newcomer();
  Member member = Newcomer();
  Member other = Newcomer();
  const std::string clan = Found(leader);
  JoinBySearch(member);
  JoinBySearch(other);
  PassNewcomerPeriod({&leader, &member, &other});
  const std::int32_t hero = GiveHero(member);
  Lend(member, clan, hero);
  GiveFighter(member, hero);

  OkAs(member, HttpMethod::Post, "/api/pvp/arena/start", "{}");
  const StoreSnapshot before = SnapshotOf(*_direct);
  const auto inFight = As(leader, HttpMethod::Delete, MemberPath(clan, member));
  EXPECT_EQ(inFight.status, 403);
  EXPECT_FALSE(JsonOf(inFight).Contains("reason")) << "the game reads it as the clan in battle";
  EXPECT_EQ(As(member, HttpMethod::Delete, MemberPath(clan, member)).status, 403) << "nor does he leave";
  const auto byRank = As(other, HttpMethod::Delete, MemberPath(clan, member));
  EXPECT_EQ(byRank.status, 403);
  EXPECT_NE(byRank.BodyText().find("rank"), std::string::npos) << byRank.BodyText();
  EXPECT_EQ(StoreDifference(before, SnapshotOf(*_direct)), "");

  // The arena's fight runs out of its clock and the time its report may take.
  _clock.Advance(TimeSpan::FromMinutes(30));
  OkAs(leader, HttpMethod::Delete, MemberPath(clan, member));
  EXPECT_FALSE(MembershipOf(member));
  const auto kicked = Lines(clan, "kickedfromclan");
  ASSERT_EQ(kicked.size(), 1u);
  EXPECT_EQ(kicked[0].second, leader.player.account);
  EXPECT_EQ(kicked[0].first["text"].AsString(),
            game::LoadOrCreatePlayer(*std::make_unique<RouteContext>(Direct()), member.player.account).name);
  const auto letters = ClanLetters(member, 5);
  ASSERT_EQ(letters.size(), 1u);
  EXPECT_EQ(letters[0]["user_info"]["id"].AsString(), member.player.account);
  EXPECT_EQ(letters[0]["kicked_by"].AsString(),
            game::LoadOrCreatePlayer(*std::make_unique<RouteContext>(Direct()), leader.player.account).name);
  EXPECT_EQ(letters[0]["clan_id"].AsString(), clan);
  EXPECT_FALSE(HeroOf(member, hero)->Shared) << "the lent hero is his own again";
  EXPECT_EQ(OkAs(leader, HttpMethod::Get, "/api/clans/" + clan + "/clan_hero_shares")["hero_shares"].Size(),
            0u);
  // His running game: the clan's chat is closed to him, and the clan's profile no longer lists him.
  const auto shown = net::ToClan(OkAs(member, HttpMethod::Get, "/api/clans/" + clan + "/"));
  ASSERT_TRUE(shown);
  for (const auto& listed : shown->Members()->List) EXPECT_NE(listed.ID, member.player.account);
}

// A clan's summoned siege is its clan's: a member who joined and fought it attacks it no more, nor
// calls for help with it, once he is sent away, and what he dealt before stays in its standing.
TEST_F(ClanChangesTest, TheKickedFightsHisOldClansSiegeNoMore) {
  Member leader = Newcomer();
  Member member = Newcomer();
  const std::string clan = Found(leader);
  JoinBySearch(member);
  SaveSquad(member);
  PassNewcomerPeriod({&leader, &member});
  const std::string siege = SummonSiege(leader);
  const std::string attack = "/api/boss_sieges/sieges/" + siege + "/attack";
  EXPECT_EQ(
      OkAs(member, HttpMethod::Post, attack, R"({"power_attack":0,"refill":0})")["result"]["status"].AsInt(),
      200);
  OkAs(leader, HttpMethod::Delete, MemberPath(clan, member));

  const StoreSnapshot before = SnapshotOf(*_direct);
  EXPECT_EQ(
      OkAs(member, HttpMethod::Post, attack, R"({"power_attack":0,"refill":0})")["result"]["status"].AsInt(),
      403);
  EXPECT_EQ(As(member, HttpMethod::Put, "/api/boss_sieges/sieges/" + siege + "/share").status, 403);
  EXPECT_EQ(StoreDifference(before, SnapshotOf(*_direct)), "");
}

// A summoned boss is the clan's, not its summoner's: an admin who raises the clan's boss and the lair's
// and then leaves takes neither with him. The clan's members fight both on, and he fights neither.
TEST_F(ClanChangesTest, ASummonersLeaveLeavesHisBossesToTheClan) {
  Member leader = Newcomer();
  Member admin = Newcomer();
  Member member = Newcomer();
  const std::string clan = Found(leader);
  JoinBySearch(admin);
  JoinBySearch(member);
  for (Member* each : {&admin, &member})
    for (const char* area : {"boss_sieges", "royal_hunt"}) SaveSquad(*each, area);
  PassNewcomerPeriod({&leader, &admin, &member});
  OkAs(leader, HttpMethod::Put, MemberPath(clan, admin), R"({"role":2})");
  std::string lair;
  {
    RouteContext context = Direct();
    std::vector<game::sieges::Lair> lairs = game::sieges::Lairs(context);
    ASSERT_FALSE(lairs.empty());
    game::sieges::CaptureLair(context, lairs.front(), clan);
    lair = lairs.front().id;
  }
  const std::string boss = SummonSiege(admin);
  const Json hunt = OkAs(admin, HttpMethod::Post, "/api/royal_hunt/lairs/" + lair + "/summon_boss");
  const std::string lairSiege = hunt["lair"]["current_boss"]["siege"]["id"].AsString();
  ASSERT_FALSE(lairSiege.empty());
  OkAs(admin, HttpMethod::Delete, MemberPath(clan, admin));

  for (const auto& [area, siege] : {std::pair<std::string, std::string>{"boss_sieges", boss},
                                    std::pair<std::string, std::string>{"royal_hunt", lairSiege}}) {
    const std::string attack = "/api/" + area + "/sieges/" + siege + "/attack";
    const Json fought = OkAs(member, HttpMethod::Post, attack, R"({"power_attack":0,"refill":0})")["result"];
    EXPECT_EQ(fought["status"].AsInt(), 200) << area << ": the clan fights its boss on";
    EXPECT_GT(fought["damage_dealt"].AsInt(), 0) << area;
    EXPECT_EQ(
        OkAs(admin, HttpMethod::Post, attack, R"({"power_attack":0,"refill":0})")["result"]["status"].AsInt(),
        403)
        << area << ": the summoner is out of the clan it was summoned for";
  }
}

// Blows count for the clan they were struck for: a member who strikes his clan's boss and moves to
// another clan the same week leaves his points with the first, which stands by them and whose leader
// is rewarded for them at the week's end; the second neither stands by them nor is rewarded.
TEST_F(ClanChangesTest, BlowsStruckForOneClanStayItsWhenTheStrikerMoves) {
  Member first = Newcomer();
  Member second = Newcomer();
  Member striker = Newcomer();
  Pass(UntilTheWeeksEnd() + TimeSpan::FromHours(1), {&first, &second, &striker});
  const std::string delvers = Found(first);
  GrantTo(second, kBottles, 500);
  const std::string wardens =
      OkAs(second, HttpMethod::Post, "/api/clans", Founding("FIN", "Wardens", 0, "WRD"))["clan"]["id"]
          .AsString();
  JoinBySearch(striker);
  SaveSquad(striker);
  PassNewcomerPeriod({&first, &second, &striker});
  const std::string siege = SummonSiege(first);
  const Json blow = OkAs(striker, HttpMethod::Post, "/api/boss_sieges/sieges/" + siege + "/attack",
                         R"({"power_attack":0,"refill":0})")["result"];
  ASSERT_EQ(blow["status"].AsInt(), 200);
  const std::int64_t damage = blow["damage_dealt"].AsInt();
  ASSERT_GT(damage, 0);
  std::int32_t week = 0;
  {
    RouteContext context = Direct();
    week = world::Calendar::Period(context);
  }
  OkAs(striker, HttpMethod::Delete, MemberPath(delvers, striker));
  PassNewcomerPeriod({&first, &second, &striker});
  OkAs(striker, HttpMethod::Post, "/api/clans/" + wardens + "/users");

  const Json scores =
      OkAs(second, HttpMethod::Get, "/api/boss_sieges/scores/?period=" + std::to_string(week))["clan_scores"];
  std::map<std::string, std::int64_t> clans;
  for (const Json& row : scores.AsArray()) clans[row["clan_id"].AsString()] = row["points"].AsInt();
  EXPECT_EQ(clans[delvers], damage) << "the clan he struck for keeps his blow";
  EXPECT_EQ(clans[wardens], 0) << "the clan he went to struck nothing";

  Pass(UntilTheWeeksEnd() + TimeSpan::FromMinutes(1), {&first, &second, &striker});
  EXPECT_EQ(LettersOf(first, "boss_siege", "clan_place"), 1u);
  EXPECT_EQ(LettersOf(second, "boss_siege", "clan_place"), 0u);
  EXPECT_EQ(LettersOf(striker, "boss_siege", "member_place"), 0u) << "a member of neither clan at its close";
}

// A clan that ends leaves the week's clan standing: its founder strikes its boss alone and leaves it,
// and no clan stands by his blow.
TEST_F(ClanChangesTest, AClanThatEndsStandsNoMoreByItsBlows) {
  Member founder = Newcomer();
  const std::string clan = Found(founder);
  SaveSquad(founder);
  PassNewcomerPeriod({&founder});
  const std::string siege = SummonSiege(founder);
  ASSERT_EQ(OkAs(founder, HttpMethod::Post, "/api/boss_sieges/sieges/" + siege + "/attack",
                 R"({"power_attack":0,"refill":0})")["result"]["status"]
                .AsInt(),
            200);
  const auto standing = [&] {
    return OkAs(founder, HttpMethod::Get, "/api/boss_sieges/scores/")["clan_scores"].Size();
  };
  EXPECT_EQ(standing(), 1u);
  OkAs(founder, HttpMethod::Delete, MemberPath(clan, founder));
  EXPECT_EQ(standing(), 0u);
}

// Leaving: refused in a fight, then the clan reads it, its leader and admins get the letter, and the
// leaver takes his lent hero with him.
TEST_F(ClanChangesTest, ALeaverIsHeardOfAndTakesHisHeroWithHim) {
  Member leader = Newcomer();
  Member member = Newcomer();
  const std::string clan = Found(leader);
  JoinBySearch(member);
  PassNewcomerPeriod({&leader, &member});
  const std::int32_t hero = GiveHero(member);
  Lend(member, clan, hero);
  GiveFighter(member, hero);
  OkAs(member, HttpMethod::Post, "/api/pvp/arena/start", "{}");
  EXPECT_EQ(As(member, HttpMethod::Delete, MemberPath(clan, member)).status, 403);
  EXPECT_TRUE(MembershipOf(member));
  _clock.Advance(TimeSpan::FromMinutes(30));
  OkAs(member, HttpMethod::Delete, MemberPath(clan, member));
  const auto left = Lines(clan, "leftclan");
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].second, member.player.account);
  EXPECT_EQ(left[0].first["playerinfo"]["clanname"].AsString(), "Delvers") << "his card still names the clan";
  const auto letters = ClanLetters(leader, 6);
  ASSERT_EQ(letters.size(), 1u);
  EXPECT_EQ(letters[0]["user_info"]["id"].AsString(), member.player.account);
  EXPECT_FALSE(HeroOf(member, hero)->Shared);
  EXPECT_EQ(OkAs(leader, HttpMethod::Get, "/api/clans/" + clan + "/clan_hero_shares")["hero_shares"].Size(),
            0u);
}

// Joining, a rank and the lead handed over: each writes its line as the maker's own and its letter.
TEST_F(ClanChangesTest, JoiningRanksAndTheLeadAreTheClansNews) {
  Member leader = Newcomer();
  Member member = Newcomer();
  const std::string clan = Found(leader);
  JoinBySearch(member);
  const auto joined = Lines(clan, "joinedclan");
  ASSERT_EQ(joined.size(), 1u);
  EXPECT_EQ(joined[0].second, member.player.account);
  const auto joinLetters = ClanLetters(leader, 3);
  ASSERT_EQ(joinLetters.size(), 1u) << "the leader hears of a new member";
  EXPECT_EQ(joinLetters[0]["user_info"]["id"].AsString(), member.player.account);
  EXPECT_TRUE(ClanLetters(member, 3).empty());

  const std::string memberName =
      game::LoadOrCreatePlayer(*std::make_unique<RouteContext>(Direct()), member.player.account).name;
  const std::string leaderName =
      game::LoadOrCreatePlayer(*std::make_unique<RouteContext>(Direct()), leader.player.account).name;
  OkAs(leader, HttpMethod::Put, MemberPath(clan, member), R"({"role":4})");
  // The lead handed over, as the leadership letter's button does it.
  OkAs(leader, HttpMethod::Put, MemberPath(clan, member), R"({"role":1})");
  const auto roles = Lines(clan, "changedrole");
  ASSERT_EQ(roles.size(), 2u);
  for (const auto& [record, sender] : roles) {
    EXPECT_EQ(sender, leader.player.account);
    EXPECT_EQ(record["text"].AsString(), memberName);
  }
  EXPECT_EQ(roles[0].first["role"].AsInt(), 4);
  EXPECT_EQ(roles[1].first["role"].AsInt(), 1);
  const auto rankLetters = ClanLetters(member, 4);
  ASSERT_EQ(rankLetters.size(), 2u);
  for (const Json& letter : rankLetters) {
    EXPECT_EQ(letter["changed_by"].AsString(), leaderName);
    EXPECT_EQ(letter["user_info"]["id"].AsString(), member.player.account);
  }
  EXPECT_EQ(MembershipOf(member)->rank, ClanRank::Leader);
  EXPECT_EQ(MembershipOf(leader)->rank, ClanRank::Admin);
}

// A ritual is the clan's news as its performer's line: the dark ritual with the level its run had
// reached and the souls it moved, the bought light ritual likewise. Both move the inactive souls into
// the souls on the server, as the game moves them on its side; a player of no clan tells nobody.
// The clan's tables with a lot that moves the inactive souls for bottles, which the shipped bank does
// not sell.
class RitualNewsTest : public ClanChangesTest {
 protected:
  std::filesystem::path TablesFolder() const override {
    static const ScratchFolder folder{[this] {
      const std::filesystem::path made = std::filesystem::temp_directory_path() /
                                         ("gloomdelver-ritual-tables-" + std::to_string(::getpid()));
      std::filesystem::remove_all(made);
      std::filesystem::copy(ClanChangesTest::TablesFolder(), made, std::filesystem::copy_options::recursive);
      std::ofstream lots(made / "bank.lots.csv", std::ios::app);
      lots << "90;90;BANK_LOT_4;BANK_LOT_4_D;loot_0;3;10;20;5;-;0;;;1,2,3;;0;0;1\n";
      return made;
    }()};
    return folder.path;
  }
};

TEST_F(RitualNewsTest, RitualsAreTheClansNewsWithTheSoulsTheyMoved) {
  Member leader = Newcomer();
  Member member = Newcomer();
  const std::string clan = Found(leader);
  JoinBySearch(member);
  const std::int32_t inactive = Data().Loot()[config::LootType::InactiveSoul];
  const std::int32_t souls = Data().Loot()[config::LootType::Soul];
  const auto held = [&](const Member& who, std::int32_t item) {
    RouteContext context = Direct();
    return game::ItemAmount(context, who.player.account, item);
  };
  {
    RouteContext context = Direct();
    game::SaveRunLevels(context, member.player.account, {37, 37, 2});
  }
  GrantTo(member, inactive, 120);
  GrantTo(member, souls, 5);
  UnlockAscension(member.player.account);
  OkAs(member, HttpMethod::Post, "/api/profile/heroes/perform_dark_ritual", "{}");
  const auto dark = Lines(clan, "darkritual");
  ASSERT_EQ(dark.size(), 1u);
  EXPECT_EQ(dark[0].second, member.player.account);
  EXPECT_EQ(dark[0].first["souls"].AsInt(), 120);
  EXPECT_EQ(dark[0].first["level"].AsInt(), 37);
  EXPECT_EQ(held(member, souls), 125);
  EXPECT_EQ(held(member, inactive), 0);

  const auto buyTransfer = [&](const Member& who) {
    for (const auto& lot : Data().Bank().Entries()) {
      if (lot->BankItemType != config::BankItemType::SoulsTransfer || !lot->IsEnabled || lot->IsRealMoney())
        continue;
      if (lot->PriceAmount > 0) GrantTo(who, lot->CurrencyId, lot->PriceAmount);
      const auto params = model::bank_item_params::Encode(lot->ID(), who.session, who.seed, 1);
      Json body = Json::MakeObject();
      body.Set("task", params.task);
      body.Set("stat", params.stat);
      return OkAs(who, HttpMethod::Post,
                  "/api/bank_lots/" + std::to_string(static_cast<int>(lot->BankItemType)) + "/consume",
                  generic::WriteJson(body));
    }
    ADD_FAILURE() << "no lot moves the souls";
    return Json();
  };
  GrantTo(member, inactive, 30);
  EXPECT_EQ(buyTransfer(member)["souls"].AsInt(), 30);
  const auto light = Lines(clan, "lightritual");
  ASSERT_EQ(light.size(), 1u);
  EXPECT_EQ(light[0].second, member.player.account);
  EXPECT_EQ(light[0].first["souls"].AsInt(), 30);
  EXPECT_EQ(light[0].first["level"].AsInt(), 1) << "the dark ritual started the run again";
  EXPECT_EQ(held(member, souls), 155);

  const Member loner = Newcomer();
  GrantTo(loner, inactive, 7);
  UnlockAscension(loner.player.account);
  OkAs(loner, HttpMethod::Post, "/api/profile/heroes/perform_dark_ritual", "{}");
  EXPECT_EQ(held(loner, souls), 7);
  RouteContext context = Direct();
  auto rows = context.db.Prepare("SELECT COUNT(*) FROM chat_messages WHERE message LIKE '%ritual%'");
  ASSERT_TRUE(rows.Step());
  EXPECT_EQ(rows.Int(0), 2) << "a player of no clan tells nobody";
}

// A higher joining level reaches every member by letter; the editor knows already.
// A member who pays for a new name tells his clan under the old one; a refused change, a first
// name and a player of no clan write nothing.
TEST_F(ClanChangesTest, ANewNameIsTheClansNews) {
  Member leader = Newcomer();
  Member member = Newcomer();
  const std::string clan = Found(leader);
  JoinBySearch(member);
  const std::string oldName =
      game::LoadOrCreatePlayer(*std::make_unique<RouteContext>(Direct()), member.player.account).name;
  // The first change is free, the second costs bottles the member does not hold.
  OkAs(member, HttpMethod::Put, "/api/profile", R"({"name":"Newname"})");
  EXPECT_EQ(As(member, HttpMethod::Put, "/api/profile", R"({"name":"Othername"})").status, 409);
  const auto lines = Lines(clan, "changedname");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].second, member.player.account);
  EXPECT_EQ(lines[0].first["text"].AsString(), "Newname");
  EXPECT_EQ(lines[0].first["playerinfo"]["nickname"].AsString(), oldName);

  const Member loner = Newcomer();
  const auto named = [&] {
    RouteContext context = Direct();
    auto rows = context.db.Prepare("SELECT COUNT(*) FROM chat_messages WHERE message LIKE '%changedname%'");
    rows.Step();
    return rows.Int(0);
  };
  OkAs(loner, HttpMethod::Put, "/api/profile", R"({"name":"Lonename"})");
  EXPECT_EQ(named(), 1) << "a player of no clan has no clan to tell";
}

TEST_F(ClanChangesTest, AHigherJoiningLevelIsLetToEveryMember) {
  Member leader = Newcomer();
  Member member = Newcomer();
  const std::string clan = Found(leader);
  JoinBySearch(member);
  OkAs(leader, HttpMethod::Put, "/api/clans/" + clan, Founding("FIN", "Delvers", 200));
  OkAs(leader, HttpMethod::Put, "/api/clans/" + clan, Founding("FIN", "Delvers", 100));
  const auto letters = ClanLetters(member, 2);
  ASSERT_EQ(letters.size(), 1u) << "a lower level tells nobody";
  EXPECT_EQ(letters[0]["level"].AsInt(), 200);
  EXPECT_TRUE(ClanLetters(leader, 2).empty());
}

// A clan's flag is a flag's code, as a player's is; its name turns no text around.
TEST_F(ClanChangesTest, TheClansFlagIsAFlagsCodeAndItsNameTurnsNoText) {
  Member leader = Newcomer();
  GrantTo(leader, kBottles, 500);
  const StoreSnapshot before = SnapshotOf(*_direct);
  for (const std::string& body : {Founding("<b>"),
                                  Founding("\xE2\x80\xAE"
                                           "AB"),
                                  Founding("   "), Founding("fin"), Founding("F1N"), Founding("FINN"),
                                  Founding("FIN",
                                           "Delv\xE2\x80\xAE"
                                           "ers"),
                                  Founding("FIN",
                                           "Delv\xE2\x81\xA6"
                                           "e")})
    EXPECT_EQ(As(leader, HttpMethod::Post, "/api/clans", body).status, 400) << body;
  EXPECT_EQ(StoreDifference(before, SnapshotOf(*_direct)), "");
  const std::string clan =
      OkAs(leader, HttpMethod::Post, "/api/clans", Founding("WOR"))["clan"]["id"].AsString();
  EXPECT_EQ(As(leader, HttpMethod::Put, "/api/clans/" + clan, Founding("<i>")).status, 400);
  const auto shown = net::ToClan(OkAs(leader, HttpMethod::Get, "/api/clans/" + clan + "/"));
  ASSERT_TRUE(shown);
  EXPECT_EQ(OkAs(leader, HttpMethod::Get, "/api/clans/" + clan + "/")["country"].AsString(), "WOR");
}

// A deletion is carried out on its day by whichever request comes next: its members go from the clan
// as by a leave, the lent hero back with its lender, and a leader hands the lead to the admin longest
// in the clan before a member who is older in it. Before the day nothing changes.
TEST_F(ClanChangesTest, DeletedMembersGoFromTheClanOnTheDayAndTheLeadPassesToTheEldestAdmin) {
  Member leader = Newcomer();
  Member veteran = Newcomer();
  Member admin = Newcomer();
  const std::string clan = Found(leader);
  JoinBySearch(veteran);
  _clock.Advance(TimeSpan::FromMinutes(5));
  JoinBySearch(admin);
  OkAs(leader, HttpMethod::Put, MemberPath(clan, admin),
       R"({"role":)" + std::to_string(static_cast<std::int32_t>(ClanRank::Admin)) + "}");
  PassNewcomerPeriod({&leader, &veteran, &admin});
  const std::int32_t hero = GiveHero(veteran);
  Lend(veteran, clan, hero);
  OkAs(veteran, HttpMethod::Delete, "/api/profile");
  OkAs(leader, HttpMethod::Delete, "/api/profile");
  auto comeBack = [&](TimeSpan after) {
    _clock.Advance(after);
    RouteContext context = Direct();
    admin.player.token = backend::IssueToken(context, admin.player.account);
    Restart(admin);
  };
  auto members = [&] { return OkAs(admin, HttpMethod::Get, "/api/clans/" + clan)["members_info"]; };
  auto shares = [&] {
    return OkAs(admin, HttpMethod::Get, "/api/clans/" + clan + "/clan_hero_shares")["hero_shares"].Size();
  };

  comeBack(TimeSpan::FromDays(game::kDeletionDays - 1));
  EXPECT_EQ(members().Size(), 3u) << "before the day nobody goes";
  EXPECT_EQ(shares(), 1u);
  EXPECT_EQ(MembershipOf(leader)->rank, ClanRank::Leader);
  EXPECT_TRUE(Lines(clan, "leftclan").empty());

  comeBack(TimeSpan::FromDays(2));
  const Json left = members();
  ASSERT_EQ(left.Size(), 1u) << "the deleted are gone from the member list";
  EXPECT_EQ(left[0]["id"].AsString(), admin.player.account);
  EXPECT_EQ(left[0]["clan_role"].AsInt(), static_cast<std::int32_t>(ClanRank::Leader))
      << "the admin leads, not the member older in the clan";
  EXPECT_EQ(shares(), 0u) << "the camp lists the deleted member's hero no more";
  EXPECT_FALSE(HeroOf(veteran, hero)->Shared);
  EXPECT_FALSE(MembershipOf(veteran));
  EXPECT_FALSE(MembershipOf(leader));
  const auto roles = Lines(clan, "changedrole");
  ASSERT_EQ(roles.size(), 2u) << "the promotion and the lead handed on";
  EXPECT_EQ(roles[1].second, leader.player.account);
  EXPECT_EQ(roles[1].first["role"].AsInt(), static_cast<std::int32_t>(ClanRank::Leader));
  std::set<std::string> leavers;
  for (const auto& [record, sender] : Lines(clan, "leftclan")) leavers.insert(sender);
  EXPECT_EQ(leavers, (std::set<std::string>{leader.player.account, veteran.player.account}));
  bool toldOfLead = false;
  for (const Json& letter : ClanLetters(admin, 4))
    toldOfLead = toldOfLead || letter["role"].AsInt() == static_cast<std::int32_t>(ClanRank::Leader);
  EXPECT_TRUE(toldOfLead) << "the new leader hears it by letter";
  EXPECT_EQ(ClanLetters(admin, 6).size(), 2u) << "and of each who went";

  // Carried out once: later requests, across a restart of the server, tell nothing again.
  comeBack(TimeSpan::FromDays(1));
  members();
  RestartServer();
  for (int day = 0; day < 3; ++day) {
    comeBack(TimeSpan::FromDays(1));
    members();
    shares();
  }
  EXPECT_EQ(Lines(clan, "leftclan").size(), 2u);
  EXPECT_EQ(Lines(clan, "changedrole").size(), 2u);
  EXPECT_EQ(ClanLetters(admin, 6).size(), 2u);
  EXPECT_EQ(ClanLetters(admin, 4).size(), 2u) << "his promotion and the lead, once each";
}

// With no admin in the clan, a deleted leader's lead goes to the member longest in it.
TEST_F(ClanChangesTest, ADeletedLeaderWithoutAdminsLeavesTheLeadToTheEldestMember) {
  Member leader = Newcomer();
  Member elder = Newcomer();
  Member younger = Newcomer();
  const std::string clan = Found(leader);
  JoinBySearch(elder);
  _clock.Advance(TimeSpan::FromMinutes(5));
  JoinBySearch(younger);
  OkAs(leader, HttpMethod::Delete, "/api/profile");
  _clock.Advance(TimeSpan::FromDays(game::kDeletionDays) + TimeSpan::FromMinutes(1));
  {
    RouteContext context = Direct();
    younger.player.token = backend::IssueToken(context, younger.player.account);
  }
  Restart(younger);
  EXPECT_FALSE(MembershipOf(leader));
  EXPECT_EQ(MembershipOf(elder)->rank, ClanRank::Leader);
  EXPECT_EQ(MembershipOf(younger)->rank, ClanRank::Member);
}

// A week of three players on one server, crossed by its end: the member lends a hero and fights the
// leader's siege on both sides of the week's turn, is promoted, blocked by the third and then sent
// away. Each week's standing holds his own attacks once, the block holds his letter back with its
// loot, and once he is gone nothing of his fights or stands for the clan: his hero is his own, the
// camp is empty, the siege is closed to him, and each letter of the week reached him once.
TEST_F(ClanChangesTest, AWeekOfThreePlayersAcrossItsEndLosesAndDoublesNothing) {
  Member leader = Newcomer();
  Member member = Newcomer();
  Member other = Newcomer();
  const std::string clan = Found(leader);
  JoinBySearch(member);
  JoinBySearch(other);
  SaveSquad(member);
  PassNewcomerPeriod({&leader, &member, &other});
  // The siege is raised in the week's last hours, and lives past its end.
  {
    RouteContext context = Direct();
    _clock.Advance(world::Calendar::WeeklyReset(context) - _clock.UtcNow() - TimeSpan::FromHours(2));
  }
  for (Member* each : {&leader, &member, &other}) {
    RouteContext context = Direct();
    each->player.token = backend::IssueToken(context, each->player.account);
    Restart(*each);
  }
  std::int32_t week = 0;
  {
    RouteContext context = Direct();
    week = world::Calendar::Period(context);
  }
  const std::int32_t hero = GiveHero(member);
  Lend(member, clan, hero);
  const std::string siege = SummonSiege(leader);
  const std::string attack = "/api/boss_sieges/sieges/" + siege + "/attack";
  auto points = [&](std::int32_t period) {
    const Json scores =
        OkAs(leader, HttpMethod::Get, "/api/boss_sieges/scores/?period=" + std::to_string(period));
    std::int64_t total = 0;
    for (const Json& row : scores["scores"].AsArray())
      if (row["user_id"].AsString() == member.player.account) total += row["points"].AsInt();
    return total;
  };
  const Json before = OkAs(member, HttpMethod::Post, attack, R"({"power_attack":0,"refill":0})")["result"];
  ASSERT_EQ(before["status"].AsInt(), 200);
  const std::int64_t first = points(week);
  EXPECT_GT(first, 0);

  // The week turns while the siege lives.
  _clock.Advance(TimeSpan::FromHours(3));
  for (Member* each : {&leader, &member, &other}) {
    RouteContext context = Direct();
    each->player.token = backend::IssueToken(context, each->player.account);
    Restart(*each);
  }
  OkAs(leader, HttpMethod::Put, MemberPath(clan, member), R"({"role":4})");
  EXPECT_EQ(MembershipOf(member)->rank, ClanRank::Elder);
  const Json after = OkAs(member, HttpMethod::Post, attack, R"({"power_attack":0,"refill":0})")["result"];
  ASSERT_EQ(after["status"].AsInt(), 200);
  EXPECT_EQ(points(week), first) << "the closed week grows no more";
  EXPECT_GT(points(week + 1), 0) << "the new week holds the attack made in it";

  // The third player blocks him: his letter with loot is held back and spends nothing.
  OkAs(other, HttpMethod::Post, "/api/profile/blacklist", R"({"user_id":")" + member.player.account + "\"}");
  GrantTo(member, 50, 5);
  Json letter = Json::MakeObject();
  letter.Set("recipient_id", other.player.account);
  letter.Set("body", "hello");
  letter.Set("attachments", generic::ParseJson("[50,5]"));
  const StoreSnapshot blocked = SnapshotOf(*_direct);
  EXPECT_EQ(As(member, HttpMethod::Post, "/api/profile/messages", generic::WriteJson(letter)).status, 403);
  EXPECT_EQ(StoreDifference(blocked, SnapshotOf(*_direct)), "");

  // Sent away: nothing of his stays with the clan, and what he did stays his.
  OkAs(leader, HttpMethod::Delete, MemberPath(clan, member));
  EXPECT_FALSE(MembershipOf(member));
  EXPECT_FALSE(HeroOf(member, hero)->Shared);
  EXPECT_EQ(OkAs(leader, HttpMethod::Get, "/api/clans/" + clan + "/clan_hero_shares")["hero_shares"].Size(),
            0u);
  EXPECT_EQ(
      OkAs(member, HttpMethod::Post, attack, R"({"power_attack":0,"refill":0})")["result"]["status"].AsInt(),
      403);
  EXPECT_EQ(points(week), first);
  EXPECT_EQ(ClanLetters(member, 4).size(), 1u) << "his rank's letter, once";
  EXPECT_EQ(ClanLetters(member, 5).size(), 1u) << "his kick letter, once";
  EXPECT_EQ(Lines(clan, "changedrole").size(), 1u);
  EXPECT_EQ(Lines(clan, "kickedfromclan").size(), 1u);
  // His own game learns it from the clan's profile, which no longer lists him.
  const auto shown = net::ToClan(OkAs(member, HttpMethod::Get, "/api/clans/" + clan + "/"));
  ASSERT_TRUE(shown);
  for (const auto& listed : shown->Members()->List) EXPECT_NE(listed.ID, member.player.account);
}

}  // namespace
}  // namespace orvik::local_server::testing
