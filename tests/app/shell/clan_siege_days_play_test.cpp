// A clan's week of boss sieges as its leader plays it in the game beside two members who call the
// server as their own games would: one member summons a clan boss and leaves the clan while it stands,
// the other fights on for the clan; the server's clock crosses a day's end and the week's end with
// the game restarted between them. What the summon cost is spent once, the boss stays the clan's, the
// one who left strikes it no more, and no refusal stops the leader's game.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/shell/game_runtime.h"
#include "app/shell/other_player.h"
#include "app/shell/play_session.h"
#include "generic/json/json.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/server/database.h"
#include "local_server/server/local_server.h"
#include "local_server/server/route_table.h"
#include "model/players/player_records.h"
#include "model/players/user_profile.h"
#include "net/session/online_controller.h"
#include "net/sync/validation_controller.h"
#include "platform/http/http_client.h"

namespace orvik::app {
namespace {

constexpr const char* kClanId = "5a1e0c2d-7b3f-4c11-9d2e-00000000c7a1";
// The summoning item that raises one of the week's clan bosses.
constexpr std::int32_t kSummonItem = 57;

class ClanSiegeDays : public testing::PlaySession {
 protected:
  // A member of the clan since two days ago, past his newcomer's day, with an account of his own.
  std::string PutOldMember() {
    auto db = Server();
    local_server::RouteContext context{db, game->ServerClock(), game->Runtime().Server()->Settings()};
    const std::string account = local_server::backend::CreateAccount(context, "");
    auto member =
        db.Prepare("INSERT INTO world_clan_members (player_id, clan_id, rank, since) VALUES (?, ?, ?, ?)");
    member.Bind(1, account)
        .Bind(2, kClanId)
        .Bind(3, static_cast<std::int64_t>(model::ClanRank::Member))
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

}  // namespace
}  // namespace orvik::app
