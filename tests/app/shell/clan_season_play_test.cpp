// Weeks of the clans' side of the game, each played by several players on one server whose clock
// crosses a day's end and a week's end: one of them plays his own game, which is closed and started
// again in the middle of the week, the others call the server as their own games would. What each
// holds, on the server and in the game after its restart, is what a sound game keeps: nothing lost,
// doubled, paid to the wrong player or clan, left locked, or stopped by a refusal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/shell/other_player.h"
#include "app/shell/play_session.h"
#include "app/shell/portrait_check.h"
#include "app/shell/siege_fight_session.h"
#include "app/shell/stops_counted.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/pvp/pvp_config.h"
#include "config/science/sciences_config.h"
#include "config/titles/title_entry.h"
#include "config/titles/titles_config.h"
#include "features/clans/requests/clan_requests.h"
#include "features/realms/camp_controller.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_executor.h"
#include "local_server/world/calendar.h"
#include "model/chat/chat_controller.h"
#include "model/chat/chat_message.h"
#include "model/clans/science_requests.h"
#include "model/formulas/science_upgrades.h"
#include "model/heroes/hero_data.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/mail/letters.h"
#include "model/mail/mail_controller.h"
#include "model/players/user_profile.h"

namespace orvik::app::testing {
namespace {

using platform::HttpMethod;
constexpr std::int32_t kBottles = 10;
constexpr std::int32_t kCampItem = 78;

class SeasonPlay : public SiegeFightSession {
 protected:
  // A player of the world under his own name, with a fresh account of his own.
  std::string Player(const std::string& name, std::int32_t number) {
    char id[40];
    std::snprintf(id, sizeof id, "5ea50000-0000-4000-8000-%012d", number);
    auto db = Server();
    StorePlayer(db, id, name);
    return id;
  }
  void Give(const std::string& uid, std::int32_t item, std::int64_t amount) {
    auto db = Server();
    db.Prepare(
          "INSERT INTO game_loot (account_uid, kind, item, amount) VALUES (?, 'item', ?, ?)"
          " ON CONFLICT (account_uid, kind, item) DO UPDATE SET amount = excluded.amount")
        .Bind(1, uid)
        .Bind(2, std::to_string(item))
        .Bind(3, amount)
        .Run();
  }
  std::int64_t Held(const std::string& uid, std::int32_t item) {
    auto db = Server();
    auto row =
        db.Prepare("SELECT amount FROM game_loot WHERE account_uid = ? AND kind = 'item' AND item = ?");
    row.Bind(1, uid).Bind(2, std::to_string(item));
    return row.Step() ? row.Int(0) : 0;
  }
  // The clan and rank the server keeps for the player; empty while he is of none.
  std::pair<std::string, std::int64_t> MembershipOf(const std::string& uid) {
    auto db = Server();
    auto row = db.Prepare("SELECT clan_id, rank FROM world_clan_members WHERE player_id = ?");
    row.Bind(1, uid);
    return row.Step() ? std::pair{row.Text(0), row.Int(1)} : std::pair{std::string(), std::int64_t{0}};
  }
  std::int64_t ClanLetters(const std::string& uid, std::int32_t subtype) {
    auto db = Server();
    auto rows = db.Prepare("SELECT body FROM world_letters WHERE recipient = ? AND type = 'clan_changes'");
    rows.Bind(1, uid);
    std::int64_t count = 0;
    while (rows.Step()) count += generic::ParseJson(rows.Text(0))["subtype"].AsInt() == subtype ? 1 : 0;
    return count;
  }
  std::int64_t Count(const std::string& sql, const std::string& key) {
    auto db = Server();
    auto row = db.Prepare(sql);
    row.Bind(1, key);
    return row.Step() ? row.Int(0) : -1;
  }
  void SignIn(OtherPlayer& player, const std::string& uid) {
    auto db = Server();
    player.SignIn(*game, db, uid);
  }
  // Another player as his own game calls the server now: signed in afresh, as a game that has been
  // away a day renews its token.
  OtherPlayer& As(const std::string& uid) {
    auto& player = _others[uid];
    player = std::make_unique<OtherPlayer>();
    SignIn(*player, uid);
    return *player;
  }
  local_server::RouteContext Context(local_server::Database& db) {
    return local_server::RouteContext{db, game->ServerClock(), game->Runtime().Server()->Settings()};
  }
  generic::DateTime NextMidnight() {
    auto db = Server();
    auto context = Context(db);
    return local_server::world::Calendar::DailyReset(context);
  }
  generic::DateTime NextWeek() {
    auto db = Server();
    auto context = Context(db);
    return local_server::world::Calendar::WeeklyReset(context);
  }
  std::int32_t Week() {
    auto db = Server();
    auto context = Context(db);
    return local_server::world::Calendar::Period(context);
  }
  // Moves the server's clock to `when` while the game plays on.
  void ClockTo(generic::DateTime when) {
    game->ServerClock().Set(when);
    Frames(5);
  }
  // Founds a clan open to all, paid in bottles, and answers its id.
  std::string Found(OtherPlayer& founder, const std::string& name, const std::string& tag) {
    const generic::Json reply =
        founder.Ok(HttpMethod::Post, "/api/clans",
                   R"({"currency":10,"name":")" + name + R"(","prefix":")" + tag +
                       R"(","description":"","country":"WOR","privacy":1,"min_level":0,"emblem":"3_2_5_7"})");
    return reply["clan"]["id"].IsString() ? reply["clan"]["id"].AsString() : std::string();
  }
  // The game's own player joins or leaves a clan through his game's requests, as its buttons do.
  void JoinInTheGame(const std::string& clanId) {
    auto* requests = container->Resolve<features::clans::INetworkingClanRequests>();
    container->Resolve<generic::IRoutineExecutor>()->StartRoutine(
        requests->SendJoinClanRequest(clanId, [](generic::DateTime) {}));
    ASSERT_TRUE(Await([&] { return User()->ClanId() == std::optional<std::string>(clanId); }, 20))
        << "his game joined the clan";
    ASSERT_TRUE(Answered());
  }
  void LeaveInTheGame() {
    auto* requests = container->Resolve<features::clans::INetworkingClanRequests>();
    container->Resolve<generic::IRoutineExecutor>()->StartRoutine(requests->SendLeaveClanRequest());
    ASSERT_TRUE(Await([&] { return !User()->ClanId(); }, 20)) << "his game left the clan";
    ASSERT_TRUE(Answered());
  }
  // The lines of a clan's channel of one kind, as the server keeps them.
  std::int64_t ClanLines(const std::string& clanId, const std::string& type) {
    auto db = Server();
    auto rows = db.Prepare("SELECT message FROM chat_messages WHERE chat_id = ?");
    rows.Bind(1, "CL-" + clanId);
    std::int64_t count = 0;
    while (rows.Step()) count += rows.Text(0).find("\"" + type + "\"") != std::string::npos ? 1 : 0;
    return count;
  }
  void KickInTheGame(const std::string& target) {
    auto* requests = container->Resolve<features::clans::INetworkingClanRequests>();
    container->Resolve<generic::IRoutineExecutor>()->StartRoutine(requests->SendKickFromClanRequest(target));
    ASSERT_TRUE(Await([&] { return MembershipOf(target).first.empty(); }, 20)) << "the kick went through";
    ASSERT_TRUE(Answered());
  }
  // The letters of a type the server keeps for the player, taken or not.
  std::int64_t Letters(const std::string& uid, const std::string& type) {
    auto db = Server();
    auto row = db.Prepare("SELECT COUNT(*) FROM world_letters WHERE recipient = ? AND type = ?");
    row.Bind(1, uid).Bind(2, type);
    return row.Step() ? row.Int(0) : -1;
  }
  std::string ClanLetter(const std::vector<std::string>& to, const std::string& text) {
    generic::Json ids = generic::Json::MakeArray();
    for (const std::string& id : to) ids.Push(id);
    generic::Json body = generic::Json::MakeObject();
    body.Set("body", text);
    body.Set("recipients", ids);
    return generic::WriteJson(body);
  }
  model::IUserProfile* User() { return container->Resolve<model::IUserProfile>(); }
  std::optional<model::HeroData> StoredHero(const std::string& uid, std::int32_t heroId) {
    auto db = Server();
    auto record = db.Prepare("SELECT record FROM game_heroes WHERE account_uid = ? AND config_id = ?");
    record.Bind(1, uid).Bind(2, static_cast<std::int64_t>(heroId));
    if (!record.Step()) return std::nullopt;
    return model::HeroData::Parse(generic::ParseJson(record.Text(0)));
  }

  // The game's player, his game played once so that the server knows him, then stopped.
  std::string TheGamesPlayer() {
    Launch();
    Stop();
    return AccountUid();
  }

 private:
  std::map<std::string, std::unique_ptr<OtherPlayer>> _others;
};

// Week one: a clan is founded and filled; one member leaves before the day's end and may come back only
// a day after he left, not at midnight; the game's player joins in his game, is promoted across the
// week's end and, his game started again, shows the clan and rank the server keeps. Founding is paid
// once, each join and leave is told to the leader once.
TEST_F(SeasonPlay, WeekOneAClanIsFoundedFilledLeftAndJoinedAgainAcrossTheDaysAndWeeksEnd) {
  const std::string player = TheGamesPlayer();
  const std::string leaderId = Player("Brannoc Vale", 1);
  const std::string rover = Player("Ysolde Marr", 2);
  Give(leaderId, kBottles, 5000);
  ASSERT_NO_FATAL_FAILURE(Launch());
  // An hour before the day's end, in the middle of the week.
  const generic::DateTime midnight = NextMidnight();
  ASSERT_NO_FATAL_FAILURE(Stop());
  serverNow = midnight - generic::TimeSpan::FromHours(1);
  ASSERT_NO_FATAL_FAILURE(Launch());
  StopsCounted stops(container->Resolve<framework::INotifier<model::INetworkingEvent>>());

  const std::string clan = Found(As(leaderId), "Vale Wardens", "VALE");
  ASSERT_FALSE(clan.empty());
  const std::int64_t paid = 5000 - Held(leaderId, kBottles);
  EXPECT_GT(paid, 0) << "the founding is paid";
  As(rover).Ok(HttpMethod::Post, "/api/clans/" + clan + "/users", "{}");
  ASSERT_NO_FATAL_FAILURE(JoinInTheGame(clan));
  As(rover).Ok(HttpMethod::Delete, "/api/clans/" + clan + "/users/" + rover);
  EXPECT_EQ(MembershipOf(rover).first, "");

  // Past midnight the one who left waits still: a day from his leaving, not the calendar's day.
  ClockTo(midnight + generic::TimeSpan::FromMinutes(5));
  EXPECT_EQ(As(rover).Send(HttpMethod::Post, "/api/clans/" + clan + "/users", "{}").status, 403);
  ClockTo(midnight + generic::TimeSpan::FromHours(24));
  As(rover).Ok(HttpMethod::Post, "/api/clans/" + clan + "/users", "{}");
  EXPECT_EQ(MembershipOf(rover).first, clan);
  ASSERT_TRUE(Answered());
  EXPECT_EQ(stops.count, 0) << stops.told;
  stops.End();
  ASSERT_NO_FATAL_FAILURE(Stop());

  // The game, started again before the week's end, shows him a member; the leader makes him an elder
  // across the week's end.
  ASSERT_NO_FATAL_FAILURE(Launch());
  const generic::DateTime weekEnd = NextWeek();
  EXPECT_EQ(User()->ClanId(), std::optional<std::string>(clan));
  EXPECT_EQ(User()->ClanData().Rank, model::ClanRank::Member);
  ClockTo(weekEnd + generic::TimeSpan::FromMinutes(1));
  As(leaderId).Ok(HttpMethod::Put, "/api/clans/" + clan + "/users/" + player, R"({"role":4})");
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(User()->ClanId(), std::optional<std::string>(clan));
  EXPECT_EQ(User()->ClanData().Rank, model::ClanRank::Elder) << "his game shows the rank the server keeps";
  // His clan's chat holds each change of the week once, as the server keeps its lines.
  auto* chat = container->Resolve<model::IChatController>();
  ASSERT_TRUE(Await([&] { return chat->Initialized() && chat->CanReadChat(model::ChatType::Clan); }, 20));
  bool read = false;
  chat->GetHistory(model::ChatType::Clan, [&](bool) { read = true; });
  auto lines = [&](model::ChatMessageType type) {
    std::int64_t count = 0;
    const auto& messages = chat->GetMessages(model::ChatType::Clan);
    for (std::size_t i = 0; i < messages.Count(); ++i) count += messages.At(i).Type == type ? 1 : 0;
    return count;
  };
  EXPECT_TRUE(Await([&] { return read && lines(model::ChatMessageType::JoinedClan) >= 3; }, 20));
  ASSERT_TRUE(Settled());
  EXPECT_EQ(lines(model::ChatMessageType::JoinedClan), ClanLines(clan, "joinedclan"));
  EXPECT_EQ(lines(model::ChatMessageType::JoinedClan), 3) << "his and the rover's two joins";
  EXPECT_EQ(lines(model::ChatMessageType::LeftClan), 1);
  EXPECT_EQ(lines(model::ChatMessageType::ChangedRole), 1);
  std::map<std::string, int> seen;
  const auto& messages = chat->GetMessages(model::ChatType::Clan);
  for (std::size_t i = 0; i < messages.Count(); ++i) ++seen[messages.At(i).Id.ToString()];
  for (const auto& [id, count] : seen) EXPECT_EQ(count, 1) << "line " << id << " is shown once";
  ASSERT_NO_FATAL_FAILURE(Stop());

  EXPECT_EQ(5000 - Held(leaderId, kBottles), paid) << "the founding was paid once";
  EXPECT_EQ(MembershipOf(player), (std::pair<std::string, std::int64_t>{clan, 4}));
  EXPECT_EQ(MembershipOf(leaderId), (std::pair<std::string, std::int64_t>{clan, 1}));
  EXPECT_EQ(ClanLetters(leaderId, 3), 3) << "each join is told to the leader once";
  EXPECT_EQ(ClanLetters(leaderId, 6), 1) << "the leave is told to the leader once";
  EXPECT_EQ(ClanLetters(player, 4), 1) << "his rank's letter";
}

// Week two: the game's player lends a hero to his clan's camp, his game is started again with the hero
// shown lent; he leaves the clan and takes the hero back, waits out the day's lock across the week's
// end, joins another clan and lends another hero there. Each lend takes one camp item, each camp lists
// only what is lent to it, and his game shows the heroes as the server keeps them.
TEST_F(SeasonPlay, WeekTwoALentHeroComesBackWithItsLenderWhoMovesToAnotherClanAndLendsThere) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::vector<std::int32_t> heroes = CardHeroes(2);
  ASSERT_EQ(heroes.size(), 2u);
  ASSERT_NO_FATAL_FAILURE(Stop());
  const std::string player = AccountUid();
  ASSERT_NO_FATAL_FAILURE(GiveBattleCards(heroes, 5));
  ASSERT_NO_FATAL_FAILURE(GrantItem(kCampItem, 2));
  const std::string firstLeader = Player("Odric Fenn", 11);
  const std::string secondLeader = Player("Maelis Dunmore", 12);
  Give(firstLeader, kBottles, 5000);
  Give(secondLeader, kBottles, 5000);

  ASSERT_NO_FATAL_FAILURE(Launch());
  const generic::DateTime weekEnd = NextWeek();
  ASSERT_NO_FATAL_FAILURE(Stop());
  serverNow = weekEnd - generic::TimeSpan::FromDays(3);
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::string ashen = Found(As(firstLeader), "Ashen Guard", "ASHN");
  const std::string iron = Found(As(secondLeader), "Iron Covenant", "IRON");
  ASSERT_FALSE(ashen.empty());
  ASSERT_FALSE(iron.empty());
  ASSERT_NO_FATAL_FAILURE(JoinInTheGame(ashen));
  // Past his newcomer's day he lends his first hero.
  ClockTo(serverNow + generic::TimeSpan::FromHours(26));
  auto* camp = Game()->Resolve<features::realms::ICampController>();
  camp->Send({heroes[0]});
  ASSERT_TRUE(Await([&] { return container->Resolve<model::IHeroesProfile>()->IsHeroShared(heroes[0]); }, 20))
      << "the hero is lent";
  ASSERT_TRUE(Answered());
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Started again, his game shows the hero lent; he leaves, and the hero is his again.
  ASSERT_NO_FATAL_FAILURE(Launch());
  auto* heroesProfile = container->Resolve<model::IHeroesProfile>();
  EXPECT_TRUE(heroesProfile->IsHeroShared(heroes[0])) << "the restarted game shows the hero lent";
  StopsCounted stops(container->Resolve<framework::INotifier<model::INetworkingEvent>>());
  ASSERT_NO_FATAL_FAILURE(LeaveInTheGame());
  EXPECT_TRUE(Await([&] { return !heroesProfile->IsHeroShared(heroes[0]); }, 10))
      << "his game shows the hero back with him";
  camp = Game()->Resolve<features::realms::ICampController>();
  EXPECT_TRUE(camp->Cards().empty()) << "his game shows no camp of the clan he left";
  // A day on, across the week's end, he joins the other clan and lends his second hero there.
  ClockTo(weekEnd + generic::TimeSpan::FromHours(2));
  ASSERT_NO_FATAL_FAILURE(JoinInTheGame(iron));
  ClockTo(weekEnd + generic::TimeSpan::FromHours(27));
  camp = Game()->Resolve<features::realms::ICampController>();
  camp->Send({heroes[1]});
  ASSERT_TRUE(Await([&] { return heroesProfile->IsHeroShared(heroes[1]); }, 20)) << "the second hero is lent";
  ASSERT_TRUE(Answered());
  ASSERT_EQ(camp->Cards().size(), 1u) << "his game's camp is his new clan's alone";
  EXPECT_TRUE(camp->HasSharedCard(camp->Cards()[0].Card.Id));
  EXPECT_EQ(stops.count, 0) << stops.told;
  stops.End();
  EXPECT_EQ(
      As(firstLeader).Ok(HttpMethod::Get, "/api/clans/" + ashen + "/clan_hero_shares")["hero_shares"].Size(),
      0u)
      << "the clan he left keeps none of his heroes";
  const generic::Json ironCamp =
      As(secondLeader).Ok(HttpMethod::Get, "/api/clans/" + iron + "/clan_hero_shares");
  ASSERT_EQ(ironCamp["hero_shares"].Size(), 1u);
  EXPECT_EQ(ironCamp["hero_shares"][0]["hero"]["config_id"].AsInt(), heroes[1]);
  EXPECT_EQ(ironCamp["hero_shares"][0]["hero"]["user"]["id"].AsString(), player);
  ASSERT_NO_FATAL_FAILURE(Stop());

  ASSERT_NO_FATAL_FAILURE(Launch());
  heroesProfile = container->Resolve<model::IHeroesProfile>();
  EXPECT_FALSE(heroesProfile->IsHeroShared(heroes[0]));
  EXPECT_TRUE(heroesProfile->IsHeroShared(heroes[1]));
  EXPECT_EQ(User()->ClanId(), std::optional<std::string>(iron));
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(Held(player, kCampItem), 0) << "each lend took one camp item";
  ASSERT_TRUE(StoredHero(player, heroes[0]).has_value());
  EXPECT_FALSE(StoredHero(player, heroes[0])->Shared);
  EXPECT_TRUE(StoredHero(player, heroes[1])->Shared);
  EXPECT_EQ(MembershipOf(player).first, iron);
}

// Week three: a clan ends. Its founder hands the lead to the game's player and leaves; the new leader
// sends the last other member away from his game and, his game started again after the day's end,
// leaves the clan he is alone in. Each change is one line of the clan's channel and one letter to whom
// it concerns; the ended clan is found no more, and its name is free for a clan founded after it.
TEST_F(SeasonPlay, WeekThreeAClanWhoseLeadIsHandedOnEndsWithItsLastMemberAndFreesItsName) {
  const std::string player = TheGamesPlayer();
  const std::string founder = Player("Corvin Ashe", 21);
  const std::string member = Player("Liesl Harrow", 22);
  const std::string later = Player("Piet Oswin", 23);
  Give(founder, kBottles, 5000);
  Give(later, kBottles, 5000);
  ASSERT_NO_FATAL_FAILURE(Launch());
  // The midnight the week ends at, which ends a day as well.
  const generic::DateTime midnight = NextWeek();
  ASSERT_NO_FATAL_FAILURE(Stop());
  serverNow = midnight - generic::TimeSpan::FromHours(30);
  ASSERT_NO_FATAL_FAILURE(Launch());
  StopsCounted stops(container->Resolve<framework::INotifier<model::INetworkingEvent>>());
  const std::string clan = Found(As(founder), "Harrow Watch", "HRWW");
  ASSERT_FALSE(clan.empty());
  ASSERT_NO_FATAL_FAILURE(JoinInTheGame(clan));
  As(member).Ok(HttpMethod::Post, "/api/clans/" + clan + "/users", "{}");
  ClockTo(serverNow + generic::TimeSpan::FromHours(2));
  As(founder).Ok(HttpMethod::Put, "/api/clans/" + clan + "/users/" + player, R"({"role":2})");
  As(founder).Ok(HttpMethod::Put, "/api/clans/" + clan + "/users/" + player, R"({"role":1})");
  EXPECT_EQ(MembershipOf(founder).second, 2) << "the former leader stays on as an admin";
  As(founder).Ok(HttpMethod::Delete, "/api/clans/" + clan + "/users/" + founder);
  ASSERT_TRUE(Answered());
  EXPECT_EQ(stops.count, 0) << stops.told;
  stops.End();
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Started again, his game shows him the leader; he sends the member away.
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(User()->ClanId(), std::optional<std::string>(clan));
  EXPECT_EQ(User()->ClanData().Rank, model::ClanRank::Leader) << "his game shows the lead handed to him";
  ASSERT_NO_FATAL_FAILURE(KickInTheGame(member));
  ASSERT_NO_FATAL_FAILURE(Stop());

  // After the day's end he leaves the clan he is alone in; it ends.
  serverNow = midnight + generic::TimeSpan::FromHours(1);
  ASSERT_NO_FATAL_FAILURE(Launch());
  StopsCounted after(container->Resolve<framework::INotifier<model::INetworkingEvent>>());
  ASSERT_NO_FATAL_FAILURE(LeaveInTheGame());
  EXPECT_EQ(As(later).Send(HttpMethod::Get, "/api/clans/" + clan).status, 404) << "the ended clan is gone";
  const generic::Json found = As(later).Ok(HttpMethod::Get, "/api/clans?name=Harrow");
  std::string listed = generic::WriteJson(found);
  EXPECT_EQ(listed.find(clan), std::string::npos) << "the search lists no ended clan: " << listed;
  const std::string heir = Found(As(later), "Harrow Watch", "HRWW");
  EXPECT_FALSE(heir.empty()) << "the ended clan's name and tag are free";
  EXPECT_EQ(after.count, 0) << after.told;
  after.End();
  ASSERT_NO_FATAL_FAILURE(Stop());

  EXPECT_EQ(MembershipOf(player).first, "");
  EXPECT_EQ(MembershipOf(member).first, "");
  EXPECT_EQ(ClanLines(clan, "joinedclan"), 2);
  EXPECT_EQ(ClanLines(clan, "changedrole"), 2);
  EXPECT_EQ(ClanLines(clan, "leftclan"), 1) << "the founder's leaving; the last member's tells no one";
  EXPECT_EQ(ClanLines(clan, "kickedfromclan"), 1);
  EXPECT_EQ(ClanLetters(player, 4), 2) << "his two ranks' letters";
  EXPECT_EQ(ClanLetters(member, 5), 1) << "the kick's letter";
  EXPECT_EQ(ClanLetters(player, 6), 1) << "the founder's leaving, told to the new leader";
  EXPECT_EQ(ClanLetters(founder, 3), 2) << "each join, told to the founder while he led";
}

// Week four: the clan's science. Its members put points into a science, each paying in bottles at the
// server's price and then waiting out his cooldown, which one skips twice, once before midnight and once
// after at the new day's first price; a member leaves and the clan keeps what he gave. The game's
// player, his game started again, shows the science's points the server keeps.
TEST_F(SeasonPlay, WeekFourTheClansScienceKeepsEachUpgradeOnceAndItsCooldownSkipsArePricedByTheirDay) {
  const std::string player = TheGamesPlayer();
  const std::string leaderId = Player("Gerda Lunn", 31);
  const std::string scholar = Player("Osric Pell", 32);
  Give(leaderId, kBottles, 100000);
  Give(scholar, kBottles, 100000);
  ASSERT_NO_FATAL_FAILURE(Launch());
  // The midnight the week ends at, which ends a day as well.
  const generic::DateTime midnight = NextWeek();
  // The first tree's science that needs none before it and takes the most points.
  const auto* sciences = Find<config::ISciencesConfig>();
  std::shared_ptr<const config::ScienceEntry> science;
  for (const auto& level : sciences->ScienceTrees().begin()->second->Levels)
    for (std::int32_t id : level)
      if (auto entry = sciences->GetEntry(id);
          entry && std::ranges::all_of(entry->RequiredSciences, [](std::int32_t need) { return need < 1; }) &&
          (!science || entry->MaxProgress > science->MaxProgress))
        science = entry;
  ASSERT_NE(science, nullptr);
  const std::int64_t base = sciences->CooldownResetPriceBase();
  const std::int64_t factor = sciences->CooldownResetPriceFactor();
  ASSERT_NO_FATAL_FAILURE(Stop());
  serverNow = midnight - generic::TimeSpan::FromHours(3);
  ASSERT_NO_FATAL_FAILURE(Launch());
  StopsCounted stops(container->Resolve<framework::INotifier<model::INetworkingEvent>>());
  const std::string clan = Found(As(leaderId), "Lunn Scholars", "LUNN");
  ASSERT_FALSE(clan.empty());
  ASSERT_NO_FATAL_FAILURE(JoinInTheGame(clan));
  As(scholar).Ok(HttpMethod::Post, "/api/clans/" + clan + "/users", "{}");

  // An upgrade paid in bottles at the first tier the member's offers hold; the points it brought.
  const std::string path = "/api/clans/" + clan + "/sciences/" + std::to_string(science->ID) + "/upgrade";
  auto upgrade = [&](const std::string& uid) -> std::int64_t {
    for (int tier = 0; tier < 3; ++tier) {
      const std::int64_t before = Held(uid, kBottles);
      const platform::HttpResult result =
          As(uid).Send(HttpMethod::Post, path, R"({"tier":)" + std::to_string(tier) + R"(,"currency":10})");
      if (result.status != 200) continue;
      EXPECT_EQ(before - Held(uid, kBottles), static_cast<std::int64_t>(model::ScienceUpgrades::GetPrice(
                                                  *science, config::LootType::Bottle, 1)))
          << "the upgrade is paid once, at the server's price";
      return model::ScienceUpgrades::BasePoints[static_cast<std::size_t>(tier)];
    }
    ADD_FAILURE() << "no tier of the offers is taken";
    return 0;
  };
  std::int64_t points = upgrade(leaderId);
  points += upgrade(scholar);
  const std::string skip = "/api/clans/" + clan + "/sciences/skip";
  EXPECT_EQ(As(scholar).Send(HttpMethod::Post, path, R"({"tier":0,"currency":10})").status, 403)
      << "the scholar cools down";
  std::int64_t held = Held(scholar, kBottles);
  As(scholar).Ok(HttpMethod::Post, skip, "{}");
  EXPECT_EQ(held - Held(scholar, kBottles), base) << "the day's first skip";
  points += upgrade(scholar);
  // His cooldown run out, he upgrades minutes before midnight; after it the skip is the day's first.
  ClockTo(midnight - generic::TimeSpan::FromMinutes(10));
  points += upgrade(scholar);
  ClockTo(midnight + generic::TimeSpan::FromMinutes(10));
  held = Held(scholar, kBottles);
  As(scholar).Ok(HttpMethod::Post, skip, "{}");
  EXPECT_EQ(held - Held(scholar, kBottles), base)
      << "the new day's first skip: " << factor << " more is not due";
  points += upgrade(scholar);
  // The scholar leaves; the clan keeps his points.
  As(scholar).Ok(HttpMethod::Delete, "/api/clans/" + clan + "/users/" + scholar);
  ASSERT_TRUE(Answered());
  EXPECT_EQ(stops.count, 0) << stops.told;
  stops.End();
  ASSERT_NO_FATAL_FAILURE(Stop());

  ASSERT_NO_FATAL_FAILURE(Launch());
  auto* requests = container->Resolve<model::IScienceRequests>();
  container->Resolve<generic::IRoutineExecutor>()->StartRoutine(requests->Request(0));
  EXPECT_TRUE(Await([&] { return requests->GetSciencePoints(science->ID) == points; }, 20))
      << "his game shows the science's points: " << requests->GetSciencePoints(science->ID) << " of "
      << points;
  const generic::Json listed = As(leaderId).Ok(HttpMethod::Get, "/api/clans/" + clan + "/sciences");
  std::int64_t kept = -1;
  for (const generic::Json& row : listed["sciences"].AsArray())
    if (row["science_id"].AsInt() == science->ID) kept = row["science_points"].AsInt();
  EXPECT_EQ(kept, points);
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(Count("SELECT science_points FROM world_clans WHERE id = ?", clan), points)
      << "the clan's science counts each upgrade once";
  EXPECT_EQ(MembershipOf(player).first, clan);
}

// Week five: the royal hunt. The clan is given a lair; its members feed it once a realm day each day,
// one a minute before midnight being refused for the day another fed it and feeding it after; its leader
// summons its boss once. The clan then ends, its members leaving one by one: the lair goes back to the
// world's clans with its boss's siege ended, and what each fed was paid once.
TEST_F(SeasonPlay, WeekFiveALairIsFedOnceADayItsBossSummonedOnceAndItGoesBackWhenItsClanEnds) {
  const std::string player = TheGamesPlayer();
  const std::string leaderId = Player("Hild Maren", 41);
  const std::string feeder = Player("Tobin Wrey", 42);
  Give(leaderId, kBottles, 100000);
  Give(feeder, kBottles, 100000);
  ASSERT_NO_FATAL_FAILURE(Launch());
  // The midnight the week ends at, which ends a day as well.
  const generic::DateTime midnight = NextWeek();
  ASSERT_NO_FATAL_FAILURE(Stop());
  serverNow = midnight - generic::TimeSpan::FromHours(26);
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::string clan = Found(As(leaderId), "Maren Hunt", "MARN");
  ASSERT_FALSE(clan.empty());
  ASSERT_NO_FATAL_FAILURE(JoinInTheGame(clan));
  As(feeder).Ok(HttpMethod::Post, "/api/clans/" + clan + "/users", "{}");
  As(leaderId).Ok(HttpMethod::Get, "/api/royal_hunt/lairs");
  ASSERT_NO_FATAL_FAILURE(Stop());
  std::string lair;
  {
    auto db = Server();
    auto first = db.Prepare("SELECT id FROM royal_hunt_lairs ORDER BY config_id LIMIT 1");
    ASSERT_TRUE(first.Step()) << "the realm has its lairs";
    lair = first.Text(0);
    db.Prepare("UPDATE royal_hunt_lairs SET owner = ? WHERE id = ?").Bind(1, clan).Bind(2, lair).Run();
  }
  const std::string path = "/api/royal_hunt/lairs/" + lair;
  auto exp = [&] { return As(leaderId).Ok(HttpMethod::Get, path)["lair"]["exp"].AsInt(); };

  serverNow = midnight - generic::TimeSpan::FromMinutes(20);
  ASSERT_NO_FATAL_FAILURE(Launch());
  StopsCounted stops(container->Resolve<framework::INotifier<model::INetworkingEvent>>());
  const std::int64_t before = exp();
  const std::int64_t leadersBottles = Held(leaderId, kBottles);
  As(leaderId).Ok(HttpMethod::Post, path + "/upgrade", R"({"currency":10})");
  const std::int64_t step = exp() - before;
  EXPECT_GT(step, 0) << "the feeding brings experience";
  const std::int64_t price = leadersBottles - Held(leaderId, kBottles);
  EXPECT_GT(price, 0);
  ClockTo(midnight - generic::TimeSpan::FromMinutes(1));
  EXPECT_EQ(As(feeder).Send(HttpMethod::Post, path + "/upgrade", R"({"currency":10})").status, 409)
      << "the lair was fed today";
  EXPECT_EQ(Held(feeder, kBottles), 100000) << "the refused feeding spent nothing";
  ClockTo(midnight + generic::TimeSpan::FromMinutes(1));
  As(feeder).Ok(HttpMethod::Post, path + "/upgrade", R"({"currency":10})");
  EXPECT_EQ(exp(), before + 2 * step);
  EXPECT_EQ(100000 - Held(feeder, kBottles), price);
  ASSERT_TRUE(Answered());
  EXPECT_EQ(stops.count, 0) << stops.told;
  stops.End();
  ASSERT_NO_FATAL_FAILURE(Stop());

  // The game started again; the leader summons the lair's boss, once.
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(User()->ClanId(), std::optional<std::string>(clan));
  const generic::Json summoned = As(leaderId).Ok(HttpMethod::Post, path + "/summon_boss", "{}");
  const std::string siege = summoned["lair"]["current_boss"]["siege"]["id"].IsString()
                                ? summoned["lair"]["current_boss"]["siege"]["id"].AsString()
                                : std::string();
  EXPECT_FALSE(siege.empty()) << generic::WriteJson(summoned);
  EXPECT_EQ(As(leaderId).Send(HttpMethod::Post, path + "/summon_boss", "{}").status, 403)
      << "the boss stands under siege already";

  // The clan ends: the feeder is sent away, the game's player leaves, and the leader last.
  As(leaderId).Ok(HttpMethod::Delete, "/api/clans/" + clan + "/users/" + feeder);
  ASSERT_NO_FATAL_FAILURE(LeaveInTheGame());
  As(leaderId).Ok(HttpMethod::Delete, "/api/clans/" + clan + "/users/" + leaderId);
  const generic::Json after = As(feeder).Ok(HttpMethod::Get, path);
  EXPECT_NE(after["lair"]["owner_id"].AsString(), clan) << "the ended clan holds the lair no more";
  EXPECT_FALSE(after["lair"].Contains("current_boss")) << "a stranger to the lair sees none of its boss";
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(Count("SELECT COUNT(*) FROM royal_hunt_lairs WHERE owner = ?", clan), 0);
  EXPECT_EQ(Held(leaderId, kBottles), leadersBottles - price) << "the leader paid his feeding once";
  EXPECT_EQ(Held(feeder, kBottles), 100000 - price) << "the feeder paid his once";
}

// Week six: the realm. A member sends a party of units to an outpost and calls it back on its way,
// sends it again minutes before midnight, may not leave the clan while it marches, and leaves once it
// has fought there after midnight: what stood of it comes home by letter. Each sending takes one
// horseshoe, and no unit comes home twice, called back or sent home; the game's player, his game
// started again, is still of the clan the other left.
TEST_F(SeasonPlay,
       WeekSixAPartyCalledBackAndAPartyThatFoughtBringTheirUnitsBackOnceAndHoldItsOwnerInTheClan) {
  const std::string player = TheGamesPlayer();
  const std::string leaderId = Player("Rowan Tace", 51);
  const std::string marcher = Player("Edda Vorn", 52);
  constexpr std::int32_t kUnit = 80;
  Give(leaderId, kBottles, 5000);
  Give(marcher, kUnit, 20);
  Give(marcher, kCampItem, 3);
  ASSERT_NO_FATAL_FAILURE(Launch());
  // The midnight the week ends at, which ends a day as well.
  const generic::DateTime midnight = NextWeek();
  ASSERT_NO_FATAL_FAILURE(Stop());
  serverNow = midnight - generic::TimeSpan::FromMinutes(30);
  ASSERT_NO_FATAL_FAILURE(Launch());
  StopsCounted stops(container->Resolve<framework::INotifier<model::INetworkingEvent>>());
  const std::string clan = Found(As(leaderId), "Tace Riders", "TACE");
  ASSERT_FALSE(clan.empty());
  ASSERT_NO_FATAL_FAILURE(JoinInTheGame(clan));
  As(marcher).Ok(HttpMethod::Post, "/api/clans/" + clan + "/users", "{}");

  const generic::Json entities = As(marcher).Ok(HttpMethod::Get, "/api/realms");
  ASSERT_TRUE(entities["realms"].IsArray() && entities["realms"].Size() > 0) << generic::WriteJson(entities);
  const std::string realm = std::to_string(entities["realms"][0]["id"].AsInt());
  const generic::Json list = As(marcher).Ok(HttpMethod::Get, "/api/realms/" + realm + "/entities");
  std::string outpost;
  for (const generic::Json& entity : list["entities"].AsArray())
    if (outpost.empty() && entity["guarded_by"].IsArray() && entity["guarded_by"].Size() > 0)
      outpost = entity["guarded_by"][0]["id"].AsString();
  ASSERT_FALSE(outpost.empty()) << generic::WriteJson(list);
  const std::string parties = "/api/realms/" + realm + "/entities/" + outpost + "/parties";
  const std::string body = R"({"data":"[[80,10]]"})";

  const generic::Json sent = As(marcher).Ok(HttpMethod::Post, parties, body);
  const std::string first = sent["party"]["id"].AsString();
  EXPECT_EQ(Held(marcher, kUnit), 10);
  const generic::Json recalled = As(marcher).Ok(HttpMethod::Delete, parties + "/" + first);
  EXPECT_EQ(recalled["loot"]["80"].AsInt(), 10) << generic::WriteJson(recalled);
  EXPECT_EQ(Held(marcher, kUnit), 20) << "the party called back brings its units home";
  ClockTo(midnight - generic::TimeSpan::FromMinutes(5));
  As(marcher).Ok(HttpMethod::Post, parties, body);
  EXPECT_EQ(As(marcher).Send(HttpMethod::Delete, "/api/clans/" + clan + "/users/" + marcher).status, 403)
      << "a member whose party marches for the clan stays till it stands";
  EXPECT_EQ(MembershipOf(marcher).first, clan);
  ASSERT_TRUE(Answered());
  EXPECT_EQ(stops.count, 0) << stops.told;
  stops.End();
  ASSERT_NO_FATAL_FAILURE(Stop());
  // After midnight, the game started again: the party stands, and its owner leaves the clan.
  serverNow = midnight + generic::TimeSpan::FromMinutes(3);
  ASSERT_NO_FATAL_FAILURE(Launch());
  StopsCounted after(container->Resolve<framework::INotifier<model::INetworkingEvent>>());
  EXPECT_EQ(User()->ClanId(), std::optional<std::string>(clan));
  As(marcher).Ok(HttpMethod::Delete, "/api/clans/" + clan + "/users/" + marcher);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM realm_parties WHERE account = ?", marcher), 0)
      << "no party of his stands for the clan he left";
  // The party fought the outpost's guard on its arrival; what stood of it came home by letter, which
  // gives its units once however often it is taken.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM realm_battles WHERE entity = ?", outpost), 1) << "the party fought";
  std::vector<std::string> letters;
  {
    auto db = Server();
    auto rows =
        db.Prepare("SELECT id FROM world_letters WHERE recipient = ? AND type = 'realm' AND state <> 4");
    rows.Bind(1, marcher);
    while (rows.Step()) letters.push_back(rows.Text(0));
  }
  EXPECT_LE(letters.size(), 1u) << "one letter at most brings his units home";
  generic::Json ids = generic::Json::MakeArray();
  for (const std::string& id : letters) ids.Push(id);
  generic::Json take = generic::Json::MakeObject();
  take.Set("ids", ids);
  As(marcher).Ok(HttpMethod::Delete, "/api/profile/messages/destroy_many", generic::WriteJson(take));
  const std::int64_t home = Held(marcher, kUnit);
  As(marcher).Ok(HttpMethod::Delete, "/api/profile/messages/destroy_many", generic::WriteJson(take));
  EXPECT_EQ(Held(marcher, kUnit), home) << "a letter taken twice gives once";
  EXPECT_GE(home, 10);
  EXPECT_LE(home, 20) << "no unit came home twice";
  EXPECT_EQ(Held(marcher, kCampItem), 1) << "each sending took one horseshoe";
  ASSERT_TRUE(Answered());
  EXPECT_EQ(after.count, 0) << after.told;
  after.End();
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(User()->ClanId(), std::optional<std::string>(clan));
  ASSERT_NO_FATAL_FAILURE(Stop());
}

// Week seven: the clan's mail. The leader writes to his members; one of them leaves once the arena's
// fight he closed his game in has run out, and a letter naming him is refused whole and delivers to none, and
// the same letter to those still of the clan comes to each once. The game's player, his game closed across
// midnight, finds it once in his mail.
TEST_F(SeasonPlay, WeekSevenAClanLetterReachesEachMemberStillOfTheClanOnceAndNoneWhenItNamesOneWhoLeft) {
  const std::string player = TheGamesPlayer();
  const std::string leaderId = Player("Wynn Carrow", 61);
  const std::string stayer = Player("Ilse Brand", 62);
  const std::string leaver = Player("Dunstan Roe", 63);
  Give(leaderId, kBottles, 5000);
  ASSERT_NO_FATAL_FAILURE(Launch());
  // The midnight the week ends at, which ends a day as well.
  const generic::DateTime midnight = NextWeek();
  ASSERT_NO_FATAL_FAILURE(Stop());
  serverNow = midnight - generic::TimeSpan::FromHours(2);
  ASSERT_NO_FATAL_FAILURE(Launch());
  StopsCounted stops(container->Resolve<framework::INotifier<model::INetworkingEvent>>());
  const std::string clan = Found(As(leaderId), "Carrow Post", "CRRW");
  ASSERT_FALSE(clan.empty());
  ASSERT_NO_FATAL_FAILURE(JoinInTheGame(clan));
  As(stayer).Ok(HttpMethod::Post, "/api/clans/" + clan + "/users", "{}");
  As(leaver).Ok(HttpMethod::Post, "/api/clans/" + clan + "/users", "{}");
  // The leaver begins a fight of the clan's arena with a damage hero of his and closes his game in it:
  // he may not leave while it runs, and once its time and its report's are over it counts lost, once.
  std::int32_t damageHero = 0;
  for (const auto& entry : Find<config::IHeroesConfig>()->GetAllHeroes())
    if (damageHero == 0 && entry->IsEnabled && entry->Type == config::HeroType::DPS) damageHero = entry->ID;
  ASSERT_NE(damageHero, 0);
  {
    model::HeroData hero;
    hero.ConfigId = damageHero;
    hero.State = model::HeroState::Active;
    hero.Level = 50;
    auto db = Server();
    db.Prepare("INSERT INTO game_heroes (account_uid, config_id, record) VALUES (?, ?, ?)")
        .Bind(1, leaver)
        .Bind(2, static_cast<std::int64_t>(damageHero))
        .Bind(3, generic::WriteJson(hero.ToJson()))
        .Run();
  }
  As(leaver).Ok(HttpMethod::Post, "/api/pvp/arena/start", "{}");
  EXPECT_EQ(As(leaver).Send(HttpMethod::Delete, "/api/clans/" + clan + "/users/" + leaver).status, 403)
      << "a member in the arena's fight stays till it ends";
  ClockTo(game->ServerClock().UtcNow() +
          generic::TimeSpan::FromSeconds(static_cast<double>(Find<config::IPVPConfig>()->Timer()) + 180));
  As(leaver).Ok(HttpMethod::Delete, "/api/clans/" + clan + "/users/" + leaver);
  EXPECT_EQ(Count("SELECT open FROM arena_members WHERE account_uid = ?", leaver), 0) << "the fight is over";
  EXPECT_EQ(Count("SELECT fights FROM arena_members WHERE account_uid = ?", leaver), 1);
  EXPECT_EQ(As(leaver).Send(HttpMethod::Post, "/api/pvp/arena/start", "{}").status, 403)
      << "the clanless fight in no clan's arena";
  ASSERT_TRUE(Answered());
  EXPECT_EQ(stops.count, 0) << stops.told;
  stops.End();
  ASSERT_NO_FATAL_FAILURE(Stop());

  // While the game's player is away, across midnight, the leader writes.
  serverNow = midnight + generic::TimeSpan::FromMinutes(30);
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::string path = "/api/clans/" + clan + "/clan_messages";
  EXPECT_EQ(As(leaderId)
                .Send(HttpMethod::Post, path, ClanLetter({player, stayer, leaver}, "Muster at dawn"))
                .status,
            409)
      << "a letter naming one who left is refused";
  EXPECT_EQ(Letters(player, "clan_mail") + Letters(stayer, "clan_mail") + Letters(leaver, "clan_mail"), 0)
      << "the refused letter reached no one";
  As(leaderId).Ok(HttpMethod::Post, path, ClanLetter({player, stayer, player}, "Muster at dawn"));
  ASSERT_NO_FATAL_FAILURE(Stop());

  // His game, started again, holds the letter once.
  ASSERT_NO_FATAL_FAILURE(Launch());
  StopsCounted after(container->Resolve<framework::INotifier<model::INetworkingEvent>>());
  auto* mail = container->Resolve<model::IMailController>();
  ASSERT_TRUE(TapUntil([&] { screens->OpenPanelByView(model::ViewType::MailView); },
                       [&] { return ViewActive(model::ViewType::MailView) && mail->MailRequestedOnce(); },
                       10))
      << "the mail opens";
  auto clanMail = [&] {
    return std::ranges::count_if(
        mail->IncomeLetters(), [](const auto& letter) { return letter->Type == model::MailType::ClanMail; });
  };
  EXPECT_TRUE(Await([&] { return clanMail() == 1; }, 20)) << "the clan's letter is in his mail once";
  ASSERT_TRUE(Settled());
  EXPECT_EQ(clanMail(), 1);
  EXPECT_EQ(after.count, 0) << after.told;
  after.End();
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(Letters(player, "clan_mail"), 1);
  EXPECT_EQ(Letters(stayer, "clan_mail"), 1);
  EXPECT_EQ(Letters(leaver, "clan_mail"), 0);
}

// Week eight: titles. The realm's king clan's leader awards a title to the game's player; another
// player sees it on his profile. A second title given him takes the first away, so that he holds one;
// once the second's time is over, across the week's end, his profile shows none, and the game started
// again on the new week stops at no refusal.
TEST_F(SeasonPlay, WeekEightATitleIsHeldByOnePlayerOnceAndGoesWhenItsTimeIsOver) {
  const std::string player = TheGamesPlayer();
  const std::string kingId = Player("Aelfric Dorn", 71);
  const std::string onlooker = Player("Mira Galt", 72);
  Give(kingId, kBottles, 5000);
  ASSERT_NO_FATAL_FAILURE(Launch());
  const generic::DateTime weekEnd = NextWeek();
  const auto* titles = Find<config::ITitlesConfig>();
  ASSERT_NE(titles, nullptr);
  std::vector<std::shared_ptr<const config::TitleEntry>> awardable;
  for (const auto& [id, entry] : titles->Titles())
    if (entry->Duration > 0 && entry->Duration < 7 && entry->LockTime < 20) awardable.push_back(entry);
  ASSERT_GE(awardable.size(), 2u) << "the shipped titles give two of a few days";
  const std::string clan = Found(As(kingId), "Dorn Crown", "DORN");
  ASSERT_FALSE(clan.empty());
  ASSERT_NO_FATAL_FAILURE(JoinInTheGame(clan));
  const std::string realm =
      std::to_string(As(kingId).Ok(HttpMethod::Get, "/api/realms")["realms"][0]["id"].AsInt());
  As(kingId).Ok(HttpMethod::Get, "/api/realms/" + realm + "/entities");
  ASSERT_NO_FATAL_FAILURE(Stop());
  // The clan has reigned for three weeks.
  ASSERT_NO_FATAL_FAILURE(PutThroneClaim(clan, serverNow - generic::TimeSpan::FromDays(21)));
  serverNow = weekEnd -
              generic::TimeSpan::FromDays(std::max(awardable[0]->Duration, awardable[1]->Duration)) -
              generic::TimeSpan::FromHours(3);
  ASSERT_NO_FATAL_FAILURE(Launch());
  StopsCounted stops(container->Resolve<framework::INotifier<model::INetworkingEvent>>());
  auto award = [&](std::int32_t id) {
    return As(kingId).Send(HttpMethod::Post, "/api/realm/titles",
                           R"({"config_id":)" + std::to_string(id) + R"(,"user_id":")" + player + R"("})");
  };
  auto shown = [&]() -> std::int64_t {
    const generic::Json profile = As(onlooker).Ok(HttpMethod::Get, "/api/users/" + player);
    return profile.Contains("realm_title") ? profile["realm_title"]["config_id"].AsInt() : 0;
  };
  const platform::HttpResult first = award(awardable[0]->ID);
  ASSERT_EQ(first.status, 200) << first.BodyText();
  EXPECT_EQ(shown(), awardable[0]->ID);
  ASSERT_EQ(award(awardable[1]->ID).status, 200);
  EXPECT_EQ(shown(), awardable[1]->ID) << "the second title takes the first's place";
  EXPECT_EQ(Count("SELECT COUNT(*) FROM realm_titles WHERE user_id = ?", player), 1) << "he holds one title";
  EXPECT_EQ(award(awardable[1]->ID).status, 409) << "a title held is not given again";
  ASSERT_TRUE(Answered());
  EXPECT_EQ(stops.count, 0) << stops.told;
  stops.End();
  ASSERT_NO_FATAL_FAILURE(Stop());

  // The week's end passes, and the title's time with it.
  serverNow = weekEnd + generic::TimeSpan::FromHours(1);
  ASSERT_NO_FATAL_FAILURE(Launch());
  StopsCounted after(container->Resolve<framework::INotifier<model::INetworkingEvent>>());
  EXPECT_EQ(shown(), 0) << "no title is shown past its time";
  EXPECT_EQ(User()->ClanId(), std::optional<std::string>(clan));
  ASSERT_TRUE(Answered());
  EXPECT_EQ(after.count, 0) << after.told;
  after.End();
  ASSERT_NO_FATAL_FAILURE(Stop());
}

// Week nine: a clan's boss siege. The leader summons a boss with his horn days before the week's end
// and calls the clan to it; the game's player and another member join; the other is sent away and may
// join it no more, nor join the clan's next call. Past the week's end the siege is over and no one may
// join it. The horn is spent once, and each joined once. The leader's labyrinth boss is joined by his
// clan mate while he is of the clan, and given up with the new week's run, its end told to each once.
TEST_F(SeasonPlay, WeekNineAClanBossIsJoinedByItsClanAloneAndSpendsItsSummonersHornOnce) {
  constexpr std::int32_t kClanBossHorn = 57;
  const std::string player = TheGamesPlayer();
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(200));
  const std::string leaderId = Player("Sigrun Holt", 81);
  const std::string sentAway = Player("Bram Ketter", 82);
  Give(leaderId, kBottles, 5000);
  Give(leaderId, kClanBossHorn, 1);
  // Into the weeks of the shipped siege schedule.
  AwayFor(generic::TimeSpan::FromDays(120));
  ASSERT_NO_FATAL_FAILURE(Launch());
  const generic::DateTime weekEnd = NextWeek();
  ASSERT_NO_FATAL_FAILURE(Stop());
  serverNow = weekEnd - generic::TimeSpan::FromDays(3);
  ASSERT_NO_FATAL_FAILURE(Launch());
  StopsCounted stops(container->Resolve<framework::INotifier<model::INetworkingEvent>>());
  const std::string clan = Found(As(leaderId), "Holt Shields", "HOLT");
  ASSERT_FALSE(clan.empty());
  ASSERT_NO_FATAL_FAILURE(JoinInTheGame(clan));
  As(sentAway).Ok(HttpMethod::Post, "/api/clans/" + clan + "/users", "{}");
  ClockTo(serverNow + generic::TimeSpan::FromHours(25));
  const generic::Json summoned =
      As(leaderId).Ok(HttpMethod::Post, "/api/boss_sieges/sieges/summon", R"({"loot_id":57,"count":1})");
  ASSERT_EQ(summoned["status"].AsInt(), 200) << generic::WriteJson(summoned);
  ASSERT_EQ(summoned["sieges"].Size(), 1u);
  const std::string siege = "/api/boss_sieges/sieges/" + summoned["sieges"][0]["id"].AsString();
  As(leaderId).Ok(HttpMethod::Put, siege + "/share", "{}");
  As(leaderId).Ok(HttpMethod::Put, siege + "/share", "{}");
  EXPECT_EQ(ClanLines(clan, "bosssiege"), 1) << "the call stands once in the clan's chat";
  EXPECT_EQ(As(leaderId)
                .Send(HttpMethod::Post, "/api/boss_sieges/sieges/summon", R"({"loot_id":57,"count":1})")
                .status,
            409)
      << "a second summoning finds no horn";
  EXPECT_EQ(Held(leaderId, kClanBossHorn), 0) << "the horn is spent once";
  const generic::Json joined = As(sentAway).Ok(HttpMethod::Post, siege + "/join", "{}");
  EXPECT_EQ(joined["status"].AsInt(), 200) << generic::WriteJson(joined);
  // The leader's labyrinth, open to him by his heroes: he goes down to a floor's boss and calls it, and
  // his clan mate joins it.
  {
    auto db = Server();
    for (const auto& entry : Find<config::IHeroesConfig>()->GetAllHeroes()) {
      model::HeroData hero;
      hero.ConfigId = entry->ID;
      hero.State = model::HeroState::Active;
      hero.Level = 50;
      db.Prepare("INSERT OR IGNORE INTO game_heroes (account_uid, config_id, record) VALUES (?, ?, ?)")
          .Bind(1, leaderId)
          .Bind(2, static_cast<std::int64_t>(entry->ID))
          .Bind(3, generic::WriteJson(hero.ToJson()))
          .Run();
    }
  }
  As(leaderId).Ok(HttpMethod::Post, "/api/profile/labyrinth/start", "{}");
  std::int64_t state = 1;
  for (int floor = 0; floor < 12 && (state == 1 || state == 3); ++floor) {
    const generic::Json chosen =
        As(leaderId).Ok(HttpMethod::Post, "/api/profile/labyrinth/select", R"({"index":0})");
    state = chosen["labyrinth"]["state"].AsInt();
    if (state == 3) {
      As(leaderId).Ok(HttpMethod::Post, "/api/profile/labyrinth/consume", "{}");
      state = 1;
    }
  }
  ASSERT_TRUE(state == 2 || (state >= 4 && state <= 10)) << "a floor's boss is reached: " << state;
  const generic::Json called =
      As(leaderId).Ok(HttpMethod::Post, "/api/profile/labyrinth/summon", R"({"loot_id":0})");
  ASSERT_TRUE(called["labyrinth"]["current_boss"]["id"].IsString()) << generic::WriteJson(called);
  const std::string maze = "/api/labyrinth/sieges/" + called["labyrinth"]["current_boss"]["id"].AsString();
  EXPECT_EQ(As(sentAway).Ok(HttpMethod::Post, maze + "/join", "{}")["status"].AsInt(), 200)
      << "his clan mate joins the leader's labyrinth boss";

  As(leaderId).Ok(HttpMethod::Delete, "/api/clans/" + clan + "/users/" + sentAway);
  EXPECT_NE(As(sentAway).Ok(HttpMethod::Post, maze + "/attack", "{}")["result"]["status"].AsInt(), 200)
      << "one sent away fights his old leader's labyrinth boss no more";
  EXPECT_NE(As(sentAway).Ok(HttpMethod::Post, siege + "/attack", "{}")["result"]["status"].AsInt(), 200)
      << "one sent away fights his old clan's boss no more";
  ASSERT_TRUE(Answered());
  EXPECT_EQ(stops.count, 0) << stops.told;
  stops.End();
  ASSERT_NO_FATAL_FAILURE(Stop());

  // The game started again joins the boss from its siege list; past the week's end it is over.
  ASSERT_NO_FATAL_FAILURE(Launch());
  StopsCounted after(container->Resolve<framework::INotifier<model::INetworkingEvent>>());
  EXPECT_EQ(User()->ClanId(), std::optional<std::string>(clan));
  ClockTo(weekEnd + generic::TimeSpan::FromHours(2));
  const generic::Json late = As(leaderId).Ok(HttpMethod::Get, siege);
  // The new week's labyrinth gives up last week's boss; its end is told to each who joined it, once,
  // however often the run is read.
  As(leaderId).Ok(HttpMethod::Get, "/api/profile/labyrinth");
  const generic::Json fresh = As(leaderId).Ok(HttpMethod::Post, "/api/profile/labyrinth/start", "{}");
  EXPECT_EQ(fresh["labyrinth"]["level"].AsInt(), 1) << generic::WriteJson(fresh);
  As(leaderId).Ok(HttpMethod::Get, "/api/profile/labyrinth");
  EXPECT_EQ(Letters(leaderId, "labyrinth"), 1) << "the boss's end, told the runner once";
  EXPECT_EQ(Letters(sentAway, "labyrinth"), 1) << "and the one who joined it, once";
  ASSERT_TRUE(Answered());
  EXPECT_EQ(after.count, 0) << after.told;
  after.End();
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(Held(leaderId, kClanBossHorn), 0);
  EXPECT_EQ(MembershipOf(sentAway).first, "");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM siege_members WHERE player = ?", sentAway), 2)
      << "he joined the boss and the labyrinth's boss once each " << generic::WriteJson(late);
}

// Week ten: a member sent away while his game is closed. He lent a hero to the camp; the leader kicks
// him across the week's end, and his game, started again, shows him clanless with his hero his own;
// he may join another clan only a day after the kick, then does, and lends there.
TEST_F(SeasonPlay, WeekTenAMemberKickedWhileAwayComesBackClanlessWithHisHeroAndJoinsAnotherADayLater) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::vector<std::int32_t> heroes = CardHeroes(1);
  ASSERT_EQ(heroes.size(), 1u);
  const generic::DateTime weekEnd = NextWeek();
  ASSERT_NO_FATAL_FAILURE(Stop());
  const std::string player = AccountUid();
  ASSERT_NO_FATAL_FAILURE(GiveBattleCards(heroes, 5));
  ASSERT_NO_FATAL_FAILURE(GrantItem(kCampItem, 2));
  const std::string leaderId = Player("Ulla Fenwick", 91);
  const std::string otherLeader = Player("Caspar Lowe", 92);
  Give(leaderId, kBottles, 5000);
  Give(otherLeader, kBottles, 5000);
  serverNow = weekEnd - generic::TimeSpan::FromHours(30);
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::string clan = Found(As(leaderId), "Fenwick Band", "FNWK");
  const std::string other = Found(As(otherLeader), "Lowe Company", "LOWE");
  ASSERT_FALSE(clan.empty());
  ASSERT_FALSE(other.empty());
  ASSERT_NO_FATAL_FAILURE(JoinInTheGame(clan));
  ClockTo(serverNow + generic::TimeSpan::FromHours(25));
  Game()->Resolve<features::realms::ICampController>()->Send({heroes[0]});
  ASSERT_TRUE(
      Await([&] { return container->Resolve<model::IHeroesProfile>()->IsHeroShared(heroes[0]); }, 20));
  ASSERT_TRUE(Answered());
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Across the week's end, his game closed, he is sent away.
  serverNow = weekEnd + generic::TimeSpan::FromMinutes(10);
  ASSERT_NO_FATAL_FAILURE(Launch());
  As(leaderId).Ok(HttpMethod::Delete, "/api/clans/" + clan + "/users/" + player);
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch());
  StopsCounted stops(container->Resolve<framework::INotifier<model::INetworkingEvent>>());
  EXPECT_FALSE(User()->ClanId().has_value()) << "his game shows him clanless";
  auto* heroesProfile = container->Resolve<model::IHeroesProfile>();
  EXPECT_FALSE(heroesProfile->IsHeroShared(heroes[0])) << "his game shows his hero his own";
  auto* requests = container->Resolve<features::clans::INetworkingClanRequests>();
  std::optional<generic::DateTime> lockedUntil;
  container->Resolve<generic::IRoutineExecutor>()->StartRoutine(
      requests->SendJoinClanRequest(other, [&](generic::DateTime until) { lockedUntil = until; }));
  EXPECT_TRUE(Await([&] { return lockedUntil.has_value(); }, 20)) << "the join waits a day from the kick";
  ASSERT_TRUE(Settled());
  EXPECT_FALSE(User()->ClanId().has_value());
  ClockTo(weekEnd + generic::TimeSpan::FromHours(25));
  ASSERT_NO_FATAL_FAILURE(JoinInTheGame(other));
  ASSERT_TRUE(Answered());
  // His mail holds the kick's letter once.
  auto* mail = container->Resolve<model::IMailController>();
  ASSERT_TRUE(TapUntil([&] { screens->OpenPanelByView(model::ViewType::MailView); },
                       [&] { return ViewActive(model::ViewType::MailView) && mail->MailRequestedOnce(); },
                       10))
      << "the mail opens";
  auto kicks = [&] {
    return std::ranges::count_if(mail->IncomeLetters(), [](const auto& letter) {
      return letter->Type == model::MailType::ClanChanges && letter->Subtype == 5;
    });
  };
  EXPECT_TRUE(Await([&] { return kicks() == 1; }, 20)) << "the kick's letter is in his mail";
  ASSERT_TRUE(Settled());
  EXPECT_EQ(kicks(), 1);
  EXPECT_EQ(stops.count, 0) << "no refusal stopped his game: " << stops.told;
  stops.End();
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(Held(player, kCampItem), 1) << "the one lend took one camp item";
  ASSERT_TRUE(StoredHero(player, heroes[0]).has_value());
  EXPECT_FALSE(StoredHero(player, heroes[0])->Shared);
  EXPECT_EQ(MembershipOf(player).first, other);
  EXPECT_EQ(ClanLetters(player, 5), 1) << "the kick's letter, once";
}

}  // namespace
}  // namespace orvik::app::testing
