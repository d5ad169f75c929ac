#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>

#include "attack_fixture.h"
#include "game_fixture.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/game/account_deletion/account_deletion.h"
#include "model/networking/ban_data.h"

namespace orvik::local_server::testing {
namespace {

using platform::HttpMethod;

// A deletion asked in a session lets that session play on; every later start is refused with the ban
// record the game reads, the player's data kept, until the day, and as deleted from it.
TEST_F(GameServerTest, ADeletionIsRefusedAtEachStartUntilItsDayAndAsDeletedAfter) {
  Player player = NewPlayer();
  Player other = NewPlayer();
  const std::string session = StartSession(player)["session_id"].AsString();
  ASSERT_EQ(Send(HttpMethod::Delete, "/api/profile", "", Headers(player, session)).status, 200);
  EXPECT_EQ(Send(HttpMethod::Get, "/api/profile", "", Headers(player, session)).status, 200)
      << "the session that asked plays on";

  // Asking again does not put the day off.
  _clock.Advance(generic::TimeSpan::FromHours(12));
  ASSERT_EQ(Send(HttpMethod::Delete, "/api/profile", "", Headers(player, session)).status, 200);
  _clock.Advance(generic::TimeSpan::FromHours(12 * 25));
  // The player comes back a fortnight later: the login is new, the account the same.
  auto relogin = [&] {
    RouteContext context = Direct();
    player.token = backend::IssueToken(context, player.account);
    other.token = backend::IssueToken(context, other.account);
  };
  relogin();
  auto refused = Send(HttpMethod::Post, "/api/session", R"({"meta":{}})", Headers(player));
  ASSERT_EQ(refused.status, 451) << refused.BodyText();
  const generic::Json ban = JsonOf(refused)["error"]["message"];
  EXPECT_EQ(ban["reason"].AsInt(), static_cast<std::int64_t>(model::BanReason::PrepareToDelete));
  EXPECT_EQ(ban["metadata"]["delete_at"].AsString(), "2026-03-15T12:00:00.000Z");
  EXPECT_TRUE(ban.Contains("backend_time"));
  EXPECT_EQ(StartSession(other).IsObject(), true) << "another account is not touched";
  {
    auto kept = Direct().db.Prepare("SELECT 1 FROM game_players WHERE account_uid = ?");
    kept.Bind(1, player.account);
    EXPECT_TRUE(kept.Step()) << "the data stays until the day";
  }

  _clock.Advance(generic::TimeSpan::FromDays(1));
  relogin();
  auto deleted = Send(HttpMethod::Post, "/api/session", R"({"meta":{}})", Headers(player));
  ASSERT_EQ(deleted.status, 451);
  EXPECT_EQ(JsonOf(deleted)["error"]["message"]["reason"].AsInt(),
            static_cast<std::int64_t>(model::BanReason::AccDeleted));

  // The game that asked, its token renewed, plays no more from the day: each of its requests is
  // refused as deleted and changes nothing.
  const StoreSnapshot before = SnapshotOf(Direct().db);
  for (const auto& [method, path, body] :
       {std::tuple{HttpMethod::Get, "/api/profile", ""}, std::tuple{HttpMethod::Post, "/api/clans", "{}"},
        std::tuple{HttpMethod::Delete, "/api/profile", ""}}) {
    auto refusedAfter = Send(method, path, body, Headers(player, session));
    ASSERT_EQ(refusedAfter.status, 451) << path;
    EXPECT_EQ(JsonOf(refusedAfter)["error"]["message"]["reason"].AsInt(),
              static_cast<std::int64_t>(model::BanReason::AccDeleted))
        << path;
  }
  EXPECT_EQ(StoreDifference(before, SnapshotOf(Direct().db)), "");
}

// The deletion is the login's: asked on one realm, it refuses a move to another and a session on every
// realm, the move's and the session's store unchanged, while another login moves and plays on.
TEST_F(GameServerTest, ADeletionAskedOnOneRealmRefusesEveryRealmOfTheLogin) {
  Player player = NewPlayer();
  Player other = NewPlayer();
  auto move = [this](const Player& who, const std::string& session, int realm) {
    return Send(HttpMethod::Put, "/api/account", R"({"active_realm_id":)" + std::to_string(realm) + "}",
                Headers(who, session));
  };
  auto start = [this](const Player& who) {
    return Send(HttpMethod::Post, "/api/session", R"({"meta":{}})", Headers(who));
  };
  // Asked from the home realm: no move, and no session on the second realm.
  std::string session = StartSession(player)["session_id"].AsString();
  ASSERT_EQ(Send(HttpMethod::Delete, "/api/profile", "", Headers(player, session)).status, 200);
  {
    const StoreSnapshot before = SnapshotOf(Direct().db);
    EXPECT_EQ(move(player, session, 2).status, 451);
    EXPECT_EQ(start(player).status, 451);
    EXPECT_EQ(StoreDifference(before, SnapshotOf(Direct().db)), "");
  }

  // Asked from the second realm: no session there, nor back home.
  std::string otherSession = StartSession(other)["session_id"].AsString();
  ASSERT_EQ(move(other, otherSession, 2).status, 200) << "another login moves as before";
  otherSession = StartSession(other)["session_id"].AsString();
  ASSERT_EQ(Send(HttpMethod::Delete, "/api/profile", "", Headers(other, otherSession)).status, 200);
  EXPECT_EQ(Send(HttpMethod::Get, "/api/profile", "", Headers(other, otherSession)).status, 200)
      << "the session that asked plays on";
  const StoreSnapshot before = SnapshotOf(Direct().db);
  EXPECT_EQ(start(other).status, 451);
  EXPECT_EQ(move(other, otherSession, 1).status, 451);
  EXPECT_EQ(start(other).status, 451);
  EXPECT_EQ(StoreDifference(before, SnapshotOf(Direct().db)), "");

  // A deletion kept for a realm's player, as stores kept it before, is its login's too.
  Player earlier = NewPlayer();
  session = StartSession(earlier)["session_id"].AsString();
  ASSERT_EQ(move(earlier, session, 2).status, 200);
  const std::string second = StartSession(earlier)["profile"]["id"].AsString();
  Direct()
      .db.Prepare("INSERT INTO game_account_deletions (account_uid, asked_at, delete_at) VALUES (?, 0, 1)")
      .Bind(1, second)
      .Run();
  auto refused = start(earlier);
  ASSERT_EQ(refused.status, 451);
  EXPECT_EQ(JsonOf(refused)["error"]["message"]["reason"].AsInt(),
            static_cast<std::int64_t>(model::BanReason::AccDeleted));
}

// A store kept before deletions were marked carried out gains the mark at start: its deletion is
// carried out on its day by the next request of anyone, marked so, and read past from then on.
TEST_F(GameServerTest, AStoreFromBeforeTheMarkCarriesOutItsDeletionOnceOnItsDay) {
  Player player = NewPlayer();
  Player other = NewPlayer();
  const std::string session = StartSession(player)["session_id"].AsString();
  ASSERT_EQ(Send(HttpMethod::Delete, "/api/profile", "", Headers(player, session)).status, 200);
  _direct.reset();
  _server.reset();
  {
    Database old(_root / "server" / "server.sqlite");
    old.Exec("ALTER TABLE game_account_deletions RENAME TO kept_deletions");
    old.Exec(
        "CREATE TABLE game_account_deletions (account_uid TEXT PRIMARY KEY, asked_at INTEGER NOT NULL,"
        " delete_at INTEGER NOT NULL)");
    old.Exec(
        "INSERT INTO game_account_deletions SELECT account_uid, asked_at, delete_at FROM kept_deletions");
    old.Exec("DROP TABLE kept_deletions");
  }
  StartServer();
  auto carriedOut = [this, &player]() -> std::optional<std::int64_t> {
    auto mark =
        Direct().db.Prepare("SELECT carried_out_at FROM game_account_deletions WHERE account_uid = ?");
    mark.Bind(1, player.account);
    EXPECT_TRUE(mark.Step());
    if (mark.IsNull(0)) return std::nullopt;
    return mark.Int(0);
  };
  StartSession(other);
  EXPECT_FALSE(carriedOut()) << "not before its day";

  _clock.Advance(generic::TimeSpan::FromDays(game::kDeletionDays) + generic::TimeSpan::FromMinutes(1));
  {
    RouteContext context = Direct();
    other.token = backend::IssueToken(context, other.account);
  }
  StartSession(other);
  const auto first = carriedOut();
  ASSERT_TRUE(first) << "the next request of anyone carries it out";
  EXPECT_EQ(*first, _clock.UtcNow().Ticks());
  _clock.Advance(generic::TimeSpan::FromHours(1));
  StartSession(other);
  EXPECT_EQ(carriedOut(), first) << "and later ones read past it";
}

}  // namespace
}  // namespace orvik::local_server::testing
