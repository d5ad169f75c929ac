// The clan routes against the server's store: founding for bottles, the search, joining and leaving
// with the join lock, ranks with the admin limit, and kicks; replies read with the client's clan reader.
#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <set>
#include <string>

#include "config/battler/battler_config.h"
#include "config/heroes/hero_entries.h"
#include "local_server/game/battler/league_decks.h"
#include "local_server/game/clans/influence_store.h"
#include "local_server/game/heroes/hero_store.h"
#include "local_server/game/player_store.h"
#include "local_server/world/bot_population.h"
#include "local_server/world/clan_members.h"
#include "local_server/world/clan_store.h"
#include "local_server/world/letter_store.h"
#include "model/clans/clan.h"
#include "model/clans/clan_members.h"
#include "model/players/player_hero.h"
#include "model/players/player_records.h"
#include "net/features/clan_json.h"
#include "play_fixture.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;
using model::ClanRank;
using platform::HttpMethod;

class ClanRoutesTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    // High enough for every NPC clan's minimum level.
    RouteContext context = Direct();
    game::PlayerRecord player = game::LoadOrCreatePlayer(context, _player.account);
    player.maxReachedLevel = 1000;
    game::SavePlayer(context, player);
  }

  std::int32_t Bottles() { return Unique(config::LootType::Bottle); }

  static std::string Founding(const std::string& name, const std::string& prefix, std::int32_t currency) {
    Json body = Json::MakeObject();
    body.Set("name", name);
    body.Set("prefix", prefix);
    body.Set("country", "FIN");
    body.Set("privacy", 1);
    body.Set("description", "We delve. <b>{0}</b>");
    body.Set("min_level", 0);
    body.Set("min_influence", 0);
    body.Set("min_science", 0);
    body.Set("emblem", "3_2_5_7");
    body.Set("currency", currency);
    return generic::WriteJson(body);
  }

  std::string Found() {
    Grant(Bottles(), 600);
    Json reply = Ok(HttpMethod::Post, "/api/clans", Founding("Delvers", "DLV", Bottles()));
    return reply["clan"]["id"].AsString();
  }

  // Another player put into the clan straight through the store.
  std::string AddMember(const std::string& clanId, ClanRank rank) {
    Player other = NewPlayer();
    RouteContext context = Direct();
    world::SetMembership(context, other.account, {clanId, rank, {}, false});
    return other.account;
  }

  std::shared_ptr<model::Clan> Clan(const std::string& id) {
    return net::ToClan(Ok(HttpMethod::Get, "/api/clans/" + id + "/"));
  }
  static const model::ClanMemberExtended* MemberOf(const model::Clan& clan, const std::string& id) {
    for (const auto& member : clan.Members()->List)
      if (member.ID == id) return &member;
    return nullptr;
  }
};

TEST_F(ClanRoutesTest, FoundingSpendsTheBottlesAndMakesTheFounderLeader) {
  const std::string id = Found();
  EXPECT_EQ(Held(Bottles()), 100);
  auto clan = Clan(id);
  ASSERT_TRUE(clan);
  EXPECT_EQ(clan->Name(), "Delvers");
  EXPECT_EQ(clan->Prefix(), "DLV");
  EXPECT_EQ(clan->Description(), "We delve. <b>{0}</b>");
  EXPECT_EQ(clan->MembersCount(), 1);
  const auto* me = MemberOf(*clan, _player.account);
  ASSERT_NE(me, nullptr);
  EXPECT_EQ(me->Rank, ClanRank::Leader);
  // The next session, after a restart too, carries the clan.
  RestartServerWith(game::InstallGame);
  Json session = Resume();
  EXPECT_EQ(session["profile"]["clan_info"]["id"].AsString(), id);
  EXPECT_EQ(session["profile"]["clan_info"]["clan_role"].AsInt(), 1);
}

TEST_F(ClanRoutesTest, RefusedFoundingsSpendNothing) {
  auto npc = world::BotPopulation::Of(Direct()).Clans()[0];
  std::string lowered = npc.prefix;
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  Grant(Bottles(), 500);
  struct Case {
    std::string body;
    int status;
  } cases[] = {
      // The form reads 403 as a tag of the wrong form and 409 as a tag or name taken.
      {Founding("Delvers", "DL", Bottles()), 403},        // a two-letter tag
      {Founding("Delvers", "D3LV", Bottles()), 403},      // a digit in the tag
      {Founding("Delvers", "DÉLV", Bottles()), 403},      // a letter outside A to Z
      {Founding("Delvers", npc.prefix, Bottles()), 409},  // a bot clan's tag
      {Founding("Delvers", lowered, Bottles()), 409},     // the same tag in another case
      {Founding("   ", "DLV", Bottles()), 400},           // a blank name
      {Founding("Delvers", "DLV", 123456), 400},          // no price in that currency
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Status(HttpMethod::Post, "/api/clans", c.body), c.status) << c.body;
    EXPECT_EQ(Held(Bottles()), 500);
  }
  // Not enough bottles.
  {
    RouteContext context = Direct();
    game::SpendItem(context, _player.account, Bottles(), 1);
  }
  EXPECT_EQ(Status(HttpMethod::Post, "/api/clans", Founding("Delvers", "DLV", Bottles())), 400);
  EXPECT_EQ(Held(Bottles()), 499);
  EXPECT_FALSE(world::MembershipOf(*std::make_unique<RouteContext>(Direct()), _player.account));
}

// A name is taken whatever the case it is written in, as Unicode folds case: the same name in
// accented, Cyrillic and Greek capitals, or with its accent written apart, is refused to a second
// founder with the form's conflict; a name of other letters is not, and the search finds by the fold.
TEST_F(ClanRoutesTest, ANameIsTakenInEveryCaseOfEveryScript) {
  Grant(Bottles(), 600);
  ASSERT_EQ(Status(HttpMethod::Post, "/api/clans", Founding("ÉCLAT ГРОЗА ΣΚΙΑΣ", "DLV", Bottles())), 200);
  Player other = NewPlayer();
  const std::string session = StartSession(other)["session_id"].AsString();
  {
    RouteContext context = Direct();
    game::GrantItem(context, other.account, Bottles(), 600);
  }
  int counter = 0;
  const auto found = [&](const std::string& name, const std::string& tag) {
    return Send(HttpMethod::Post, "/api/clans", Founding(name, tag, Bottles()),
                Headers(other, session, std::to_string(++counter)))
        .status;
  };
  for (const char* name :
       {"éclat гроза σκιας", "e\u0301clat гроза σκιασ", "ÉCLAT гроза ΣΚΙΑΣ", "Éｃｌａｔ ГРОЗА σκιας"})
    EXPECT_EQ(found(name, "OTH"), 409) << name;
  EXPECT_EQ(Ok(HttpMethod::Get, "/api/clans?name=%D0%B3%D1%80%D0%BE%D0%B7%D0%B0").Size(), 1u)
      << "the search finds the capitals by their small letters";
  EXPECT_EQ(found("Eclat гроза σκιας", "OTH"), 200) << "a letter without its accent is another";
}

TEST_F(ClanRoutesTest, SearchFindsByNameWithWildcardsTakenLiterally) {
  auto npc = world::BotPopulation::Of(Direct()).Clans()[3];
  Found();
  net::ClansSearchQueryParams params;
  params.ClanName = npc.name.substr(1, 4);
  params.AvailableToJoin = false;
  // The client's own query, as its search screen sends it.
  std::string query = net::ParamsToQueryString(net::QueryItems(params.ToRequestParams()));
  auto found = net::ToClanList(Ok(HttpMethod::Get, "/api/clans" + query));
  bool seen = false;
  for (const auto& clan : found) seen = seen || clan->ID() == npc.id;
  EXPECT_TRUE(seen);
  // "%" and "_" are letters of a name, not patterns; the sorts and limit apply across both kinds.
  EXPECT_EQ(Ok(HttpMethod::Get, "/api/clans?name=%25").Size(), 0u);
  EXPECT_EQ(Ok(HttpMethod::Get, "/api/clans?name=D_V").Size(), 0u);
  EXPECT_EQ(Ok(HttpMethod::Get, "/api/clans?name=delv")[0]["name"].AsString(), "Delvers");
  Json byMembers = Ok(HttpMethod::Get, "/api/clans?sort_column=nb_users&sort_order=desc&limit=3");
  ASSERT_EQ(byMembers.Size(), 3u);
  EXPECT_GE(byMembers[0]["nb_users"].AsInt(), byMembers[1]["nb_users"].AsInt());
  EXPECT_EQ(Status(HttpMethod::Get, "/api/clans?sort_column=password"), 400);
}

// The clans' ratings, as the client asks for them, rank the world's clans by influence or by science:
// each of the world's clans has points of its own, drawn with the world, and the list reads them in
// order, not a column of zeros.
TEST_F(ClanRoutesTest, TheClanRatingsRankTheWorldsClansByPointsOfTheirOwn) {
  const auto npcs = world::BotPopulation::Of(Direct()).Clans();
  for (const auto column : {net::ClanSortColumn::InfluencePoints, net::ClanSortColumn::SciencePoints}) {
    const bool science = column == net::ClanSortColumn::SciencePoints;
    SCOPED_TRACE(science ? "science" : "influence");
    net::ClansSearchQueryParams params;
    params.AvailableToJoin = false;
    params.SortColumn = column;
    params.SortDirection = net::ClanSortDirection::Descending;
    auto list = net::ToClanList(Ok(
        HttpMethod::Get, "/api/clans" + net::ParamsToQueryString(net::QueryItems(params.ToRequestParams()))));
    std::set<std::int64_t> figures;
    std::size_t seen = 0;
    std::int64_t last = std::numeric_limits<std::int64_t>::max();
    for (const auto& clan : list) {
      const std::int64_t points = science ? clan->SciencePoints() : clan->InfluencePoints();
      EXPECT_LE(points, last) << "the list is in order";
      last = points;
      for (const auto& npc : npcs) {
        if (npc.id != clan->ID()) continue;
        ++seen;
        EXPECT_GT(points, 0) << npc.name;
        EXPECT_EQ(points, science ? npc.sciencePoints : npc.influencePoints) << npc.name;
        figures.insert(points);
      }
    }
    EXPECT_EQ(seen, npcs.size()) << "every clan of the world is ranked";
    EXPECT_GT(figures.size(), npcs.size() / 2) << "the clans are told apart by their points";
  }
}

// The search screen opens on the world's flag, which names no country: every joinable clan of 1 to 100
// members is found, whatever its own flag; a country's flag finds that country's clans only.
TEST_F(ClanRoutesTest, TheWorldsFlagSearchesEveryCountry) {
  Found();
  auto search = [&](const std::string& location) {
    net::ClansSearchQueryParams params;
    params.Location = location;
    params.MinMembers = 1;
    params.MaxMembers = 100;
    params.AvailableToJoin = true;
    return net::ToClanList(Ok(
        HttpMethod::Get, "/api/clans" + net::ParamsToQueryString(net::QueryItems(params.ToRequestParams()))));
  };
  const auto world = search("WOR");
  std::size_t open = 1;
  std::set<std::string> countries;
  for (const auto& npc : world::BotPopulation::Of(Direct()).Clans()) {
    bool seen = false;
    for (const auto& clan : world) seen = seen || clan->ID() == npc.id;
    EXPECT_EQ(seen, npc.membersCount < npc.maxMembers) << npc.name << " of " << npc.country;
    if (seen) countries.insert(npc.country);
    open += seen ? 1 : 0;
  }
  EXPECT_EQ(world.size(), open) << "the open NPC clans and the player's";
  EXPECT_GT(countries.size(), 1u);
  const auto finnish = search("FIN");
  ASSERT_FALSE(finnish.empty());
  for (const auto& clan : finnish) EXPECT_EQ(clan->Location(), "FIN") << clan->Name();
}

TEST_F(ClanRoutesTest, LeavingLocksJoiningForADay) {
  auto npc = world::BotPopulation::Of(Direct()).Clans()[1];
  Json joined = Ok(HttpMethod::Post, "/api/clans/" + npc.id + "/users");
  auto clan = net::ToClan(joined["clan"]);
  ASSERT_TRUE(clan);
  EXPECT_EQ(clan->MembersCount(), npc.membersCount + 1);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/clans/" + npc.id + "/users"), 409);  // in a clan already
  Ok(HttpMethod::Delete, "/api/clans/" + npc.id + "/users/" + _player.account);
  EXPECT_EQ(Status(HttpMethod::Delete, "/api/clans/" + npc.id + "/users/" + _player.account), 404);

  auto refused = Call(HttpMethod::Post, "/api/clans/" + npc.id + "/users");
  EXPECT_EQ(refused.status, 403);
  Json until = JsonOf(refused)["error"]["message"]["join_locked_until"];
  EXPECT_EQ(generic::DateTime::TryParse(until.AsString()),
            _clock.UtcNow() + generic::TimeSpan::FromHours(24));
  _clock.Advance(generic::TimeSpan::FromHours(23));
  EXPECT_EQ(Status(HttpMethod::Post, "/api/clans/" + npc.id + "/users"), 403);
  _clock.Advance(generic::TimeSpan::FromHours(1));
  RouteContext context = Direct();
  EXPECT_FALSE(world::JoinLockedUntil(context, _player.account));
}

TEST_F(ClanRoutesTest, RanksAndKicksFollowTheStoredRanks) {
  const std::string id = Found();
  std::string members[4];
  for (auto& member : members) member = AddMember(id, ClanRank::Member);
  auto promote = [&](const std::string& who, ClanRank rank) {
    return Status(HttpMethod::Put, "/api/clans/" + id + "/users/" + who,
                  R"({"role":)" + std::to_string(static_cast<int>(rank)) + "}");
  };
  for (int i = 0; i < 3; ++i) EXPECT_EQ(promote(members[i], ClanRank::Admin), 200);
  EXPECT_EQ(promote(members[3], ClanRank::Admin), 409);
  EXPECT_EQ(promote(members[0], ClanRank::Admin), 200);  // already one: no new admin
  EXPECT_EQ(promote(members[3], ClanRank::Elder), 200);
  EXPECT_EQ(MemberOf(*Clan(id), members[3])->Rank, ClanRank::Elder);
  EXPECT_EQ(promote(NewPlayer().account, ClanRank::Elder), 404);  // not in the clan

  EXPECT_EQ(Status(HttpMethod::Delete, "/api/clans/" + id + "/users/" + _player.account), 409);  // not empty
  EXPECT_EQ(Status(HttpMethod::Delete, "/api/clans/" + id + "/users/" + members[3]), 200);
  EXPECT_EQ(MemberOf(*Clan(id), members[3]), nullptr);
  EXPECT_EQ(Clan(id)->MembersCount(), 4);
}

// The admin limit holds when the lead is handed on: the old leader takes an admin's seat only where
// one is free, counting the seat an admin heir leaves, and steps down to elder otherwise.
TEST_F(ClanRoutesTest, HandingTheLeadKeepsTheAdminLimit) {
  struct Case {
    int admins;
    ClanRank heir;
    ClanRank oldLeader;
  };
  for (const Case& c : {Case{3, ClanRank::Member, ClanRank::Elder}, Case{3, ClanRank::Admin, ClanRank::Admin},
                        Case{2, ClanRank::Member, ClanRank::Admin}}) {
    SCOPED_TRACE(c.admins);
    _player = NewPlayer();
    _session = StartSession(_player)["session_id"].AsString();
    const Player founder = _player;
    const std::string tag(2, static_cast<char>('A' + c.admins + static_cast<int>(c.heir)));
    Grant(Bottles(), 600);
    const std::string id =
        Ok(HttpMethod::Post, "/api/clans", Founding("Heirs " + tag, "H" + tag, Bottles()))["clan"]["id"]
            .AsString();
    std::vector<std::string> admins;
    for (int i = 0; i < c.admins; ++i) admins.push_back(AddMember(id, ClanRank::Admin));
    const std::string heir = c.heir == ClanRank::Admin ? admins[0] : AddMember(id, c.heir);
    EXPECT_EQ(Status(HttpMethod::Put, "/api/clans/" + id + "/users/" + heir, R"({"role":1})"), 200);
    const auto clan = Clan(id);
    EXPECT_EQ(MemberOf(*clan, heir)->Rank, ClanRank::Leader);
    EXPECT_EQ(MemberOf(*clan, founder.account)->Rank, c.oldLeader);
    int standing = 0;
    for (const auto& member : clan->Members()->List) standing += member.Rank == ClanRank::Admin;
    EXPECT_LE(standing, 3);
  }
}

// A clan of its forty members takes no more: a join is refused 409 and stores nothing; a player of a
// clan joins no second one.
TEST_F(ClanRoutesTest, AFullClanTakesNoMemberAndAMemberJoinsNoSecondClan) {
  const std::string id = Found();
  while (Clan(id)->MembersCount() < Clan(id)->MaxMembersCount()) AddMember(id, ClanRank::Member);
  const Player late = NewPlayer();
  const std::string lateSession = StartSession(late)["session_id"].AsString();
  {
    RouteContext context = Direct();
    game::PlayerRecord player = game::LoadOrCreatePlayer(context, late.account);
    player.maxReachedLevel = 1000;
    game::SavePlayer(context, player);
  }
  const auto joinAs = [&](const std::string& clan) {
    return Send(HttpMethod::Post, "/api/clans/" + clan + "/users", "", Headers(late, lateSession, "1"))
        .status;
  };
  EXPECT_EQ(joinAs(id), 409);
  EXPECT_EQ(Clan(id)->MembersCount(), Clan(id)->MaxMembersCount());
  EXPECT_FALSE(world::MembershipOf(*std::make_unique<RouteContext>(Direct()), late.account));
  // The founder, a member already, joins no other clan.
  const auto npc = world::BotPopulation::Of(Direct()).Clans()[0];
  EXPECT_EQ(Status(HttpMethod::Post, "/api/clans/" + npc.id + "/users"), 409);
  EXPECT_EQ(world::MembershipOf(*std::make_unique<RouteContext>(Direct()), _player.account)->clanId, id);
}

TEST_F(ClanRoutesTest, OnlyRanksInTheStoreGiveRights) {
  auto npc = world::BotPopulation::Of(Direct()).Clans()[0];
  Ok(HttpMethod::Post, "/api/clans/" + npc.id + "/users");
  const std::string leader = world::BotPopulation::Of(Direct()).ClanBots(npc.id)[0].id;
  const std::string other = AddMember(npc.id, ClanRank::Member);
  // A member may neither kick, promote nor edit, whatever the request says of itself.
  EXPECT_EQ(Status(HttpMethod::Delete, "/api/clans/" + npc.id + "/users/" + other), 403);
  EXPECT_EQ(Status(HttpMethod::Put, "/api/clans/" + npc.id + "/users/" + other, R"({"role":1})"), 403);
  EXPECT_EQ(Status(HttpMethod::Put, "/api/clans/" + npc.id, Founding("Mine", "MIN", 0)), 403);
  EXPECT_EQ(Status(HttpMethod::Delete, "/api/clans/" + npc.id + "/users/" + leader), 404);
  EXPECT_TRUE(world::MembershipOf(*std::make_unique<RouteContext>(Direct()), other));
}

TEST_F(ClanRoutesTest, AnAdminEditsOnlyTheDescription) {
  const std::string id = Found();
  Player admin = NewPlayer();
  const std::string session = StartSession(admin)["session_id"].AsString();
  {
    RouteContext context = Direct();
    world::SetMembership(context, admin.account, {id, ClanRank::Admin, {}, false});
  }
  // The form sends every field; the admin's name, tag and privacy are not taken.
  Json body = generic::ParseJson(Founding("Usurpers", "USRP", 0));
  body.Set("privacy", 3);
  body.Set("description", "Ours now");
  EXPECT_EQ(Send(HttpMethod::Put, "/api/clans/" + id, generic::WriteJson(body), Headers(admin, session, "1"))
                .status,
            200);
  auto clan = Clan(id);
  EXPECT_EQ(clan->Name(), "Delvers");
  EXPECT_EQ(clan->Prefix(), "DLV");
  EXPECT_EQ(clan->Privacy(), model::ClanPrivacy::Any);
  EXPECT_EQ(clan->Description(), "Ours now");
}

TEST_F(ClanRoutesTest, OnlyAnAdminOfAMonthPastLevel1500AsksForTheLeadAndTheClanHearsOfIt) {
  const std::string id = Found();
  // The lead passed on (here: the clan was founded) less than a month and six minutes ago.
  _clock.Advance(generic::TimeSpan::FromMinutes(43205));
  Player admin = NewPlayer();
  const std::string session = StartSession(admin)["session_id"].AsString();
  int counter = 0;
  auto ask = [&](ClanRank rank, double daysIn, std::int32_t level) {
    {
      RouteContext context = Direct();
      world::SetMembership(context, admin.account,
                           {id, rank, _clock.UtcNow() - generic::TimeSpan::FromDays(daysIn), false});
      game::PlayerRecord player = game::LoadOrCreatePlayer(context, admin.account);
      player.maxReachedLevel = level;
      game::SavePlayer(context, player);
    }
    return Send(HttpMethod::Post, "/api/clans/" + id + "/request_ownership", "",
                Headers(admin, session, std::to_string(++counter)))
        .status;
  };
  EXPECT_EQ(ask(ClanRank::Admin, 31, 1501), 403);
  _clock.Advance(generic::TimeSpan::FromMinutes(1));
  struct Case {
    ClanRank rank;
    double days;
    std::int32_t level;
    int status;
  } cases[] = {{ClanRank::Member, 31, 1501, 403},
               {ClanRank::Admin, 30, 1501, 403},
               {ClanRank::Admin, 31, 1500, 403},
               {ClanRank::Admin, 31, 1501, 200}};
  for (const Case& c : cases) EXPECT_EQ(ask(c.rank, c.days, c.level), c.status) << c.days << " " << c.level;
  RouteContext context = Direct();
  const Json letters = world::LettersOf(context, _player.account);
  ASSERT_EQ(letters.Size(), 1u);
  EXPECT_EQ(letters[0]["type"].AsString(), "clan_changes");
  const Json body = generic::ParseJson(letters[0]["body"].AsString());
  EXPECT_EQ(body["subtype"].AsInt(), 8);
  EXPECT_EQ(body["user_info"]["id"].AsString(), admin.account);
  EXPECT_EQ(body["owner_info"]["id"].AsString(), _player.account);
  EXPECT_EQ(world::LettersOf(context, admin.account).Size(), 0u) << "the asker is told by the reply";
}

TEST_F(ClanRoutesTest, TheLeaderEditsEveryField) {
  const std::string id = Found();
  Json body = generic::ParseJson(Founding("Deep Delvers", "DDV", 0));
  body.Set("privacy", 3);
  body.Set("min_level", 40);
  Ok(HttpMethod::Put, "/api/clans/" + id, generic::WriteJson(body));
  auto clan = Clan(id);
  EXPECT_EQ(clan->Name(), "Deep Delvers");
  EXPECT_EQ(clan->Prefix(), "DDV");
  EXPECT_EQ(clan->Privacy(), model::ClanPrivacy::Private);
  EXPECT_EQ(clan->MinLevel(), 40);
  // A one-letter name is a name.
  body.Set("name", "Q");
  Ok(HttpMethod::Put, "/api/clans/" + id, generic::WriteJson(body));
  EXPECT_EQ(Clan(id)->Name(), "Q");
  body.Set("name", "Deep Delvers");
  // Keeping its own name is no conflict; the newbie clan is none of this world's.
  Ok(HttpMethod::Put, "/api/clans/" + id, generic::WriteJson(body));
  EXPECT_EQ(Status(HttpMethod::Post, "/api/clans/join_newbie"), 404);
}

}  // namespace
}  // namespace orvik::local_server::testing

namespace orvik::local_server::testing {
namespace {

TEST_F(ClanRoutesTest, APlayersPublicProfileIsABotOrAPlayerOfTheStoreAndNothingPrivate) {
  auto population = world::BotPopulation::Of(Direct());
  const world::Bot leader = population.ClanBots(population.Clans()[0].id).front();
  model::Player bot = model::Player::Parse(Ok(HttpMethod::Get, "/api/users/" + leader.id));
  EXPECT_EQ(bot.ID, leader.id);
  EXPECT_EQ(bot.Name, leader.name);
  ASSERT_TRUE(bot.Clan);
  EXPECT_EQ(bot.Clan->ID, population.Clans()[0].id);
  EXPECT_EQ(bot.Rank, ClanRank::Leader);

  const std::string clanId = Found();
  const std::string member = AddMember(clanId, ClanRank::Elder);
  Json reply = Ok(HttpMethod::Get, "/api/users/" + member);
  model::Player other = model::Player::Parse(reply);
  EXPECT_EQ(other.ID, member);
  ASSERT_TRUE(other.Clan);
  EXPECT_EQ(other.Clan->ID, clanId);
  EXPECT_EQ(other.Rank, ClanRank::Elder);
  for (const char* key : {"science", "battler_deck", "account_first", "push_notifications_enabled"})
    EXPECT_FALSE(reply.Contains(key)) << key;

  EXPECT_EQ(Status(HttpMethod::Get, "/api/users/0b5e1c2a-0000-4000-8000-000000000000"), 404);
}

TEST_F(ClanRoutesTest, AProfileShowsThePlayersPictureVipArenaBattlesDefenceAndTheTitleHeHoldsNow) {
  const std::string clanId = Found();
  const std::string member = AddMember(clanId, ClanRank::Member);
  const std::string bare = AddMember(clanId, ClanRank::Member);
  {
    RouteContext context = Direct();
    game::SaveAvatar(context, member, "icon_3");
    game::GrantLoot(context, member, "vip", "level", 2);
    game::clans::SaveMemberInfluence(context, member, {40, 7, 3});
    // The member's defence holds a hero card of his; the other's the same card, whose hero he lacks.
    const auto card = Data().Battler().GetHeroEntry(1001);
    game::SaveHero(context, member, ActiveHero(Data().Battler().FindByBattlerId(1001)->ID, 10));
    game::battler::StoredDeck deck;
    deck.defence = {{std::nullopt, std::make_pair(card->LootID, std::int64_t{1})}};
    game::battler::SaveDeck(context, member, deck);
    game::battler::SaveDeck(context, bare, deck);
    const generic::DateTime now = context.clock.UtcNow();
    auto title = [&](std::int64_t id, const std::string& user, generic::DateTime until) {
      context.db
          .Prepare(
              "INSERT INTO realm_titles (config_id, user_id, expires_at, unlocked_at) VALUES (?, ?, ?, ?)")
          .Bind(1, id)
          .Bind(2, user)
          .Bind(3, until.Ticks())
          .Bind(4, until.Ticks())
          .Run();
    };
    title(1, member, now + generic::TimeSpan::FromDays(2));
    title(2, bare, now - generic::TimeSpan::FromSeconds(1));  // ran out a moment ago
  }

  model::Player shown = model::Player::Parse(Ok(HttpMethod::Get, "/api/users/" + member));
  EXPECT_EQ(shown.Avatar, "icon_3");
  EXPECT_EQ(shown.VipStatus, 2) << "the VIP level he bought";
  EXPECT_EQ(shown.PVPBattlesFought, 7);
  EXPECT_EQ(shown.PVPBattlesWon, 3);
  EXPECT_TRUE(shown.HasDefence);
  EXPECT_EQ(shown.Title.ID, 1);
  EXPECT_GT(shown.Title.ExpiresAt, generic::DateTime());

  Json reply = Ok(HttpMethod::Get, "/api/users/" + bare);
  model::Player other = model::Player::Parse(reply);
  EXPECT_TRUE(other.Avatar.empty());
  EXPECT_EQ(other.VipStatus, 0);
  EXPECT_FALSE(other.HasDefence);
  EXPECT_FALSE(reply.Contains("realm_title")) << "a title that ran out is no longer held";
  for (const char* key : {"locked", "timer_till", "skipped"})
    EXPECT_FALSE(reply["influence"].Contains(key)) << "the arena's lock is the player's own: " << key;
}

TEST_F(ClanRoutesTest, AProfileListsThePlayersStrongestDamageHeroesWithTheirDamage) {
  const std::string clanId = Found();
  const std::string member = AddMember(clanId, ClanRank::Member);
  RouteContext context = Direct();
  auto hero = [&](std::int32_t id, std::int32_t level, std::int32_t rarity) {
    model::HeroData data;
    data.ConfigId = id;
    data.State = model::HeroState::Active;
    data.Level = level;
    data.Rarity = rarity;
    data.Runes = {7, 7, 7, 7};
    game::SaveHero(context, member, data);
  };
  hero(1, 500, 0);  // the clicking hero deals no damage of its own
  hero(2, 1, 0);    // the weakest of the damage heroes
  hero(5, 0, 0);    // never hired
  for (std::int32_t id = 6; id <= 10; ++id) hero(id, 3, 0);

  Json reply = Ok(HttpMethod::Get, "/api/users/" + member);
  EXPECT_TRUE(reply.Contains("autochess_score_info")) << "and the autochess score of the running period";
  const Json& best = reply["best_heroes"];
  ASSERT_EQ(best.Size(), 5u) << "a profile shows five heroes";
  std::vector<model::PlayerHero> heroes = model::PlayerHero::ParseList(best, generic::DateTime());
  // The strongest first: at one level, the later hero of the roster deals more.
  const std::vector<std::int64_t> expected = {10, 9, 8, 7, 6};
  for (std::size_t i = 0; i < heroes.size(); ++i) {
    EXPECT_EQ(heroes[i].ID, expected[i]) << i;
    EXPECT_GT(heroes[i].DPS, generic::Quad::Zero) << i;
    if (i > 0) EXPECT_FALSE(heroes[i - 1].DPS < heroes[i].DPS) << i;
    EXPECT_FALSE(best[i].Contains("runes"));
  }

  auto population = world::BotPopulation::Of(Direct());
  const world::Bot bot = population.ClanBots(population.Clans()[0].id).front();
  const Json botHeroes = Ok(HttpMethod::Get, "/api/users/" + bot.id)["best_heroes"];
  ASSERT_GT(botHeroes.Size(), 0u);
  EXPECT_GT(model::PlayerHero::ParseList(botHeroes, generic::DateTime())[0].DPS, generic::Quad::Zero);
}

}  // namespace
}  // namespace orvik::local_server::testing
